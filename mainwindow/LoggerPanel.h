#pragma once

#include <QWidget>
#include <memory>

class FrmMain;

namespace Ui {
class LoggerPanel;
}

// The "Logger" tab: the logger's settings, its command buttons, the live reading and the
// status with the load folder. The command, monitor and load frames show only while a
// logger link is up.
class LoggerPanel : public QWidget {
    Q_OBJECT

public:
    LoggerPanel(FrmMain& window, QWidget* parent);
    ~LoggerPanel() override;

    Ui::LoggerPanel& ui() { return *ui_; }

    // Load step of the window: the height of the sampling-rate list.
    void SizeSamplingList();

private:
    [[maybe_unused]] FrmMain& window_;  // the shared state of the window
    std::unique_ptr<Ui::LoggerPanel> ui_;
};
