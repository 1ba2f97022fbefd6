#pragma once

#include <QWidget>
#include <memory>

class FrmMain;

namespace Ui {
class ConnectionPanel;
}

// The "Connection" tab: the serial port, the modem with its phone book, and the Open and
// Close buttons of the link.
class ConnectionPanel : public QWidget {
    Q_OBJECT

public:
    ConnectionPanel(FrmMain& window, QWidget* parent);
    ~ConnectionPanel() override;

    Ui::ConnectionPanel& ui() { return *ui_; }

    // The clicks of "Open Port" (cmdPort_0) and "Close Port" (cmdPort_1).
    void OpenPort();
    void ClosePort();

    // Load and close steps of the window that belong to this tab.
    void ArrangeControls();
    void RefreshPortList();
    void ReadSettingsFile();
    void WriteSettingsFile();
    void SetupPhoneGrid();
    void TogglePhoneBook();

private:
    FrmMain& window_;
    std::unique_ptr<Ui::ConnectionPanel> ui_;
};
