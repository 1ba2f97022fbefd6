#pragma once

#include "RecordArrays.h"
#include "SysInfo.h"

#include <QCursor>
#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class GraphControls;
class QPushButton;
class ktFileData;
class ktGraph;

namespace Ui {
class pq71FullScreen;
}

// The graph of the data file on show over the whole work area of the main window's
// screen, with an engine of its own on the main window's record arrays and data file
// (shared, not copied). Every way of closing hands the view back through GraphClosed.
class pq71FullScreen : public QDialog {
    Q_OBJECT

public:
    // What the main window lends the window: its hand cursors and images, and the
    // commands that come from elsewhere (the settings dialog, printing).
    struct Host {
        std::optional<QCursor> openHand;
        std::optional<QCursor> closedHand;
        QIcon settingImage;
        QIcon printImage;
        QIcon normalImage;
        // Edits the file's graph settings; true when they changed. Empty: no dialog.
        std::function<bool(ktFileData&)> editGraphSettings;
        // Prints the engine's view of the file. Empty: no printing.
        std::function<void(ktGraph&, ktFileData&, const RecordArrays&)> printGraph;
    };

    static inline const QString Caption = QStringLiteral("PQ71 : Graph");

    // Loads the window fitted to the work area of the owner's screen.
    pq71FullScreen(QWidget* owner, Host host);
    ~pq71FullScreen() override;

    // Draws records aFrom..aTo of the file with its settings on a new engine, which starts
    // a new showing of the window. A failure is reported in a box; the window then hands
    // back the range it was given.
    void CopyGraph(std::shared_ptr<ktFileData> file, const RecordArrays& records, qint32 aFrom, qint32 aTo);

    ktGraph& Graph() { return *graph_; }

    // Commands of the window.
    void ShowRangeEditor(bool bShow);
    void QuickSet();
    void Replot();
    void CancelEdit();
    void OpenGraphSetting();
    void PrintGraph();

signals:
    // The view when the window closed (FrmMain.CopyGraph).
    void GraphClosed(qint32 aFrom, qint32 aTo);

public slots:
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ConnectCommands();
    // What the window showed when it was made: the caption, no readout, the legend's
    // squares. Each showing starts from it.
    void KeepLoadedLook();
    void ShowLoadedLook();
    void LoadGraphData();
    void ApplyGraphSettings();

    std::unique_ptr<Ui::pq71FullScreen> ui_;
    Host host_;
    SysInfo workArea_;
    std::unique_ptr<ktGraph> graph_;
    std::unique_ptr<GraphControls> controls_;
    std::shared_ptr<ktFileData> file_;
    qint32 givenFrom_ = 0;
    qint32 givenTo_ = 0;
    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;
    bool handedBack_ = false;
    QStringList loadedReadout_;
    QList<QPalette> loadedSquares_;
};
