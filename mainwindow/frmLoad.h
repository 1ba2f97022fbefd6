#pragma once

#include "DateValue.h"

#include <QDialog>
#include <QString>
#include <QTimer>
#include <memory>

class FrmMain;
class QKeyEvent;
class QLineEdit;
class pq71Logger;

namespace Ui {
class frmLoad;
}

// The dialog of Load Data and Recover Data. Edit mode (modal): the target file in the
// load folder and the record range, with the times of the range and of the records
// offered, following new records while the logger records. Progress mode (modeless):
// the phase and the port, a progress bar with the percentage in the caption, the
// running bits and Abort.
class frmLoad : public QDialog {
    Q_OBJECT

public:
    explicit frmLoad(FrmMain& window);
    ~frmLoad() override;

    // ---- what the caller sets and reads ----
    bool bSet = false;                  // OK was pressed
    std::shared_ptr<pq71Logger> ktObj;  // the logger read; released when the dialog unloads
    double dBegin = 1;                  // logger record shown as the dialog's record 1
    double dEnd = 0;                    // the last record number offered
    qint32 Max = 100;                   // progress value of 100 %
    qint32 Min = 0;                     // progress value of 0 %

    // Sets the progress; a failure is shown in a box, never raised.
    void setValue(qint32 lVal);
    // Progress mode.
    void PrepareLoading();
    // Edit mode for Load Data (false) or Recover Data (true).
    void Setup(bool bRecover);
    // Reads the logger and fills the range and its times; then edit mode. A failed
    // exchange reaches the caller.
    void GetTime();
    // The head line of the phase in LoadPhase.
    void updateProgress();

    // The phase: "Loading", "Recovering" or "Calculating" (the window's tag).
    QString LoadPhase() const;
    void setLoadPhase(const QString& phase);

    // The choice after OK: file name without ".csv", the range's texts.
    QString FileName() const;
    QString StartText() const;
    QString StopText() const;
    // The records offered.
    double RecordCount() const { return recordCount_; }

    // The logger's picture, from the image list by the logger's model word.
    void ShowLoggerPicture(const QString& moduleType);

    // The running bits (tmrPic) and the record-count poll (tmrDelay).
    QTimer& AnimationTimer() { return tmrPic_; }
    QTimer& RecordPollTimer() { return tmrDelay_; }

    // The logger's progress signals during a download; they never throw, since a
    // failure here would end the download.
    void OnPrepareProgress(qint32 lNum) noexcept;
    void OnProgressUpDate(qint32 lRecordPos) noexcept;
    void OnLoadStageChanged(const QString& stage) noexcept;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape and the window manager's close: Cancel in edit mode, the Abort question in
    // progress mode, nothing while calculating.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectControls();
    void SetLoadEditMode(bool on);
    void CloseLoadDialog();
    bool StepRecordNumber(QLineEdit* box, const QKeyEvent& key);
    void LeaveRecordBox(QLineEdit* box);
    void ShowRecordTime(QLineEdit* box);
    void OnOK();
    void OnCancel();
    void OnAbort();
    void OnAnimationTick();
    void OnPollTick();
    void PollRecordCount();
    bool InEditMode() const;

    FrmMain& window_;
    std::unique_ptr<Ui::frmLoad> ui_;
    QTimer tmrPic_;
    QTimer tmrDelay_;
    int pollCountdown_ = 0;  // tmrDelay's tag: whole seconds to the next poll

    QString loadFolder_;
    QString portText_;
    int fullHeight_ = 0;
    DateValue startTime_ = 0.0;
    long storeTime_ = 0;
    bool rolled_ = false;
    double capacity_ = 0;
    double recordCount_ = 0;
    int stepCounter_ = 0;
    // The poll is waiting for the logger; OK or Cancel pressed meanwhile ends it.
    bool polling_ = false;
    bool choiceMade_ = false;
};
