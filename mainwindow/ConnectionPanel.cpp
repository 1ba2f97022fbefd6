#include "ConnectionPanel.h"

#include "FrmMain.h"
#include "ui_ConnectionPanel.h"

ConnectionPanel::ConnectionPanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::ConnectionPanel>())
{
    ui_->setupUi(this);
    connect(ui_->cmdPort_0, &QPushButton::clicked, this, &ConnectionPanel::OpenPort);
    connect(ui_->cmdPort_1, &QPushButton::clicked, this, &ConnectionPanel::ClosePort);
    connect(ui_->cmdPhone, &QPushButton::clicked, this, &ConnectionPanel::TogglePhoneBook);
}

ConnectionPanel::~ConnectionPanel() = default;

void ConnectionPanel::OpenPort()
{
    // Opening the link (the port, then the logger's identity or the modem) comes with
    // the serial link.
}

void ConnectionPanel::ClosePort()
{
    // A modem in use hangs up through the modem timer, which shuts the link down when it
    // is done; that comes with the modem link.
    if (window_.vars.iDialState > 0) return;
    window_.ShutDownLink();
}

void ConnectionPanel::ArrangeControls()
{
    ui_->fmeModem->hide();
    ui_->fmePhone->hide();
}

void ConnectionPanel::RefreshPortList()
{
    // Filled from the system's serial ports with the serial-port list.
}

void ConnectionPanel::ReadSettingsFile()
{
    // The connection settings of the last run come with the settings file.
}

void ConnectionPanel::WriteSettingsFile()
{
    // Written with the settings file.
}

void ConnectionPanel::SetupPhoneGrid()
{
    // Columns and headings come with the phone book.
}

void ConnectionPanel::TogglePhoneBook()
{
    // Opening and closing the phone-book panel comes with the phone book.
}
