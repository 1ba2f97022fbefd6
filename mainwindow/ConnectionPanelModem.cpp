// The Connection tab's modem: what the panel shows and routes of the modem dialogue.
#include "ConnectionPanel.h"

#include "DialNumber.h"
#include "FrmMain.h"
#include "ModemDialer.h"
#include "ModuleError.h"
#include "pq71Logger.h"
#include "ui_ConnectionPanel.h"

#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The logger's reply timeout over a plain and over a GSM modem link.
constexpr long PlainModemTimeoutMs = 2500;
constexpr long GsmModemTimeoutMs = 4500;
constexpr int PlainModemLink = 2;

}  // namespace

void ConnectionPanel::SetUpModem()
{
    FrmMain::LinkVariables& vars = window_.vars;
    dialer_ = new ModemDialer({window_.Port(), window_.ModemTimer(), vars.iDialState, vars.iLinkState,
                               [this] { return window_.IsExchangeRunning(); }},
                              this);
    connect(dialer_, &ModemDialer::CaptionChanged, ui_->labCMStat, &QLabel::setText);
    connect(dialer_, &ModemDialer::StatusChanged, ui_->labCMStatus, &QLabel::setText);
    connect(dialer_, &ModemDialer::LinkConnected, this, &ConnectionPanel::ModemConnected);
    connect(dialer_, &ModemDialer::Finished, this, &ConnectionPanel::ModemFinished);
    connect(dialer_, &ModemDialer::CarrierLost, this, &ConnectionPanel::ReportLostCarrier);
    // At once, so that no tick talks to a port that has gone; the report follows.
    connect(&window_.Port(), &mscPort::PortLost, this, &ConnectionPanel::StopModem);
}

ModemDialer& ConnectionPanel::Dialer()
{
    return *dialer_;
}

void ConnectionPanel::StartModem()
{
    if (DialNumber::Digits(ui_->txtPhone->text()).isEmpty())
        throw ModuleError(ErrorNumber::IncompleteInput, QStringLiteral("FrmMain"),
                          QStringLiteral("There is no phone number to dial"));
    ToggleModemDialling();
}

void ConnectionPanel::ToggleModemDialling()
{
    // The tabs are locked while the modem dials; Close stays within reach.
    ShowDialling(true);
    window_.setCursor(Qt::WaitCursor);
    if (IsPhoneBookOpen()) TogglePhoneBook();
    ui_->labCMStat->setVisible(true);
    ui_->labCMStatus->setVisible(true);
    dialer_->Start(ui_->txtPhone->text());
}

void ConnectionPanel::ShowDialling(bool dialling)
{
    window_.Tabs().tabBar()->setEnabled(!dialling);
}

void ConnectionPanel::ModemConnected()
{
    window_.unsetCursor();
    ui_->fmeModem->setEnabled(false);
    ShowDialling(false);
    window_.ShowLoggerPanels(true);
    window_.LoggerMenu().menuAction()->setEnabled(true);
    if (const auto& logger = window_.Logger())
        logger->setTimeout(window_.vars.iLinkState == PlainModemLink ? PlainModemTimeoutMs : GsmModemTimeoutMs);
    window_.SelectTab(FrmMain::TabLogger);
}

void ConnectionPanel::ModemFinished()
{
    ui_->fmeModem->setEnabled(true);
    ShowDialling(false);
    // The modem's use has ended (tag "0", timer stopped): the link shuts down without a
    // question. A port lost under the modem (its tick may notice the loss and end the use
    // at once) is still reported after it.
    window_.ShutDownLink();
    window_.unsetCursor();
}

void ConnectionPanel::StopModem()
{
    if (!dialer_->InUse()) return;
    dialer_->Stop();
    ShowDialling(false);
}

void ConnectionPanel::ReportLostCarrier(const QString& reply)
{
    ShowFailure(QStringLiteral("The modem lost the call to the logger (%1)").arg(reply));
}
