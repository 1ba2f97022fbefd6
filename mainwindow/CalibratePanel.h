#pragma once

#include <QWidget>
#include <memory>

class FrmMain;

namespace Ui {
class CalibratePanel;
}

// The "Calibrate" tab, a workshop panel that the window keeps hidden: raw counts, the
// calibration counts, the scale, the battery and the version stamp of a blank logger.
class CalibratePanel : public QWidget {
    Q_OBJECT

public:
    CalibratePanel(FrmMain& window, QWidget* parent);
    ~CalibratePanel() override;

    // The channel tab set and the battery frame while the tab is current.
    void ShowTab(bool show);

private:
    [[maybe_unused]] FrmMain& window_;  // the shared state of the window
    std::unique_ptr<Ui::CalibratePanel> ui_;
};
