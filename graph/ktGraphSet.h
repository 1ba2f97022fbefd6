#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class ktFileData;

namespace Ui {
class ktGraphSet;
}

// The graph settings dialog: a data file's plot colour, records shown, time axis, left
// and right value axes and per line its colour, axis and visibility, edited in place in
// the file's object. Loaded once, shown modally and hidden again.
//
//   if (graphSettings.Edit(file)) { file.SaveConfig(); ... redraw ... }
//
// OK checks every box first and then writes all settings or, after "Set Error !", none.
// Line 0 is always shown: its name stands in place of its check box, and a file that
// stores it hidden opens with it shown.
class ktGraphSet : public QDialog {
    Q_OBJECT

public:
    explicit ktGraphSet(QWidget* parent = nullptr);
    ~ktGraphSet() override;

    Ui::ktGraphSet& ui() { return *ui_; }

    // False after SetConfig, true once OK wrote the settings back.
    bool bChange = false;
    // The record count of the file being edited, the most records shown.
    qint32 Records = 0;

    // Loads the boxes from the file and keeps it until OK or Cancel. A failure shows
    // "Load Error !" and leaves OK disabled.
    void SetConfig(ktFileData& mFile);
    // SetConfig, the dialog shown modally over its owner, and whether OK changed the file.
    bool Edit(ktFileData& mFile);

    // The swatch of palette colour n, keyed "Color" and n in the colour lists.
    const QPixmap& Swatch(int n) const { return imlColor_.at(static_cast<size_t>(n)); }
    // The two status-bar panels (1 and 2).
    QString StatusPanel(int panel) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    struct AxisBoxes {
        QLineEdit* top;
        QLineEdit* bottom;
        QLineEdit* major;
        QLineEdit* minor;
    };
    struct LineRow {
        QWidget* frame;
        QComboBox* color;
        QComboBox* axis;
        QWidget* shown;  // the check box
    };

    void DrawSwatches();
    void FillColorList(QComboBox* list);
    void InstallFilters();
    void LoadFields(ktFileData& file);
    void LoadValueAxis(ktFileData& file, int column);
    void ShowFieldHint(QObject* box);
    void ShowStatus(const QString& caption, const QString& hint);
    void OnOK();

    std::unique_ptr<Ui::ktGraphSet> ui_;
    std::array<AxisBoxes, 2> valueAxes_{};
    std::array<LineRow, 3> lines_{};
    QLabel* panel1_ = nullptr;
    QLabel* panel2_ = nullptr;
    std::array<QPixmap, 16> imlColor_;
    ktFileData* oSetFile_ = nullptr;
};
