#include "ConnectionPanel.h"

#include "ControlTag.h"
#include "FrmMain.h"
#include "InputFilter.h"
#include "LeadingNumber.h"
#include "ListSerialPorts.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "mdlFormWidgets.h"
#include "pq71Logger.h"
#include "ui_ConnectionPanel.h"

#include <QAction>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>
#include <exception>

namespace {

constexpr int FirstPortNumber = 1;
constexpr int LastPortNumber = 16;
// What follows the baud rate in the port's settings: no parity, 8 data bits, 1 stop bit.
const QString& LineSettings = LoggerProtocol::LineFraming;
const QString ClosedTag = QStringLiteral("0");
const QString OpenTag = QStringLiteral("1");
// The tag of a modem hang-up that the modem timer carries out.
const QString HangUpTag = QStringLiteral("0.1");
constexpr double HangUpTagValue = 0.1;
const QString OurModel = QStringLiteral("PQ71");
const QString SourceName = QStringLiteral("FrmMain");
// How often a lost port's report looks again whether the exchange that noticed it ended.
constexpr int LostPortRecheckMs = 50;

// The number a text stands for, taken to the nearest whole number (halves to even).
double WholeNumberOf(const QString& text)
{
    return std::nearbyint(LeadingNumber(text));
}

// The port number the box keeps for a text.
int PortNumberOf(const QString& text)
{
    const double number = WholeNumberOf(text);
    if (number <= 0) return FirstPortNumber;
    return number > LastPortNumber ? LastPortNumber : static_cast<int>(number);
}

}  // namespace

ConnectionPanel::ConnectionPanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::ConnectionPanel>())
{
    ui_->setupUi(this);
    InputFilter::Install(ui_->cmbPort, mdlForm::FilterKind::UnsignedInt);
    ui_->cmbPort->installEventFilter(this);
    ConnectControls();
    SetUpPhoneControls();
    SetUpModem();
}

ConnectionPanel::~ConnectionPanel() = default;

void ConnectionPanel::ConnectControls()
{
    connect(ui_->cmdPort_0, &QPushButton::clicked, this, &ConnectionPanel::OpenPort);
    connect(ui_->cmdPort_1, &QPushButton::clicked, this, &ConnectionPanel::ClosePort);
    connect(ui_->cmdPhone, &QPushButton::clicked, this, &ConnectionPanel::TogglePhoneBook);
    connect(ui_->cmbPort, &QComboBox::editTextChanged, this, &ConnectionPanel::PortBoxChanged);
    connect(ui_->cmbPort, &QComboBox::activated, this, &ConnectionPanel::PortBoxChanged);
    connect(ui_->chkModem, &QCheckBox::toggled, this, &ConnectionPanel::ModemTicked);
    // Whether the link was up is taken when the loss is noticed: the modem's clean-up marks
    // the port closed before the report runs. Reported once the code that noticed the loss
    // has unwound.
    connect(&window_.Port(), &mscPort::PortLost, this,
            [this] { lostWhileLinked_ = window_.Port().Tag() != ClosedTag; });
    connect(&window_.Port(), &mscPort::PortLost, this, &ConnectionPanel::ReportLostPort, Qt::QueuedConnection);
}

// ---- the port box ----

void ConnectionPanel::RefreshPortList()
{
    QComboBox* box = ui_->cmbPort;
    const bool hadText = !box->currentText().isEmpty();
    {
        // Emptying the list empties the box; filling it leaves the box empty.
        const QSignalBlocker quiet(box);
        box->clear();
        try {
            const QString names = mdlMain::ListSerialPorts().join(u',').toUpper() + u',';
            for (int n = FirstPortNumber; n <= LastPortNumber; ++n)
                if (names.contains(QStringLiteral("COM%1,").arg(n))) box->addItem(QString::number(n));
        } catch (...) {
            // No port list: the box offers none.
        }
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    if (hadText) PortBoxChanged();
}

void ConnectionPanel::PortBoxChanged()
{
    QComboBox* box = ui_->cmbPort;
    const QString text = box->currentText();
    if (!text.isEmpty()) {
        const QString number = QString::number(PortNumberOf(text));
        // Rewriting the box runs this handling once more, with a text that stays.
        if (number != text) box->setEditText(number);
    }
    const bool hasNumber = !box->currentText().isEmpty();
    ui_->cmdPort_0->setEnabled(hasNumber);
    if (auto* connectButton = window_.findChild<QAction*>(QStringLiteral("tbrConnect")))
        connectButton->setEnabled(hasNumber);
}

void ConnectionPanel::RefreshPortBox()
{
    const QString number = ui_->cmbPort->currentText();
    RefreshPortList();
    ui_->cmbPort->setEditText(number);
    mdlForm::SelectAllText(ui_->cmbPort);
}

bool ConnectionPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->cmbPort && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        RefreshPortBox();
        return true;
    }
    if (watched == ui_->gridPhone && event->type() == QEvent::KeyPress && PhoneGridKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ConnectionPanel::ModemTicked(bool ticked)
{
    ui_->fmeModem->setVisible(ticked);
    ui_->cmdPort_0->setText(ticked ? QStringLiteral("Connect") : QStringLiteral("Open Port"));
    ui_->cmdPort_1->setText(ticked ? QStringLiteral("Disconnect") : QStringLiteral("Close Port"));
}

// ---- Open ----

void ConnectionPanel::ShowTab(bool show)
{
    ui_->fmeCM->setVisible(show);
    if (show)
        window_.SetDefaultButton(ui_->cmdPort_0);
    else if (window_.DefaultButton() == ui_->cmdPort_0)
        window_.SetDefaultButton(nullptr);
    ui_->cmdPort_1->setVisible(show);
}

void ConnectionPanel::ShowConnectionState(bool bOpen)
{
    for (QWidget* control : {static_cast<QWidget*>(ui_->cmbPort), static_cast<QWidget*>(ui_->cmdPort_0),
                             static_cast<QWidget*>(ui_->chkModem), static_cast<QWidget*>(ui_->fmeModem),
                             static_cast<QWidget*>(ui_->cmbBaud), static_cast<QWidget*>(ui_->txtPhone),
                             static_cast<QWidget*>(ui_->cmdPhone), static_cast<QWidget*>(ui_->chk57600)})
        control->setEnabled(!bOpen);
    ui_->cmdPort_1->setEnabled(bOpen);
}

bool ConnectionPanel::CanClosePort() const
{
    return ui_->cmdPort_1->isEnabled();
}

bool ConnectionPanel::UsesModem() const
{
    return ui_->chkModem->isChecked();
}

void ConnectionPanel::ClickPortButton(int index)
{
    (index == 0 ? ui_->cmdPort_0 : ui_->cmdPort_1)->click();
}

void ConnectionPanel::OpenPort()
{
    // Open waits for the logger with window events running: a second click, the menu or
    // the toolbar must not start another Open inside this one.
    if (opening_ || !ui_->cmdPort_0->isEnabled()) return;
    const QScopedValueRollback<bool> opening(opening_, true);
    try {
        OpenLink();
    } catch (const std::exception& e) {
        CloseLink(FailureDescription(e));
    }
}

void ConnectionPanel::OpenLink()
{
    window_.setCursor(Qt::WaitCursor);
    mscPort& port = window_.Port();
    if (port.PortOpen()) port.setPortOpen(false);
    // The box holds 1 to 16 or nothing; whatever else it holds the port refuses.
    port.setCommPort(static_cast<int>(qBound(0.0, WholeNumberOf(ui_->cmbPort->currentText()), 99.0)));
    const QString baud = ui_->chkModem->isChecked() ? ui_->cmbBaud->currentText() : TagOf(ui_->chk57600);
    port.setSettings(baud + LineSettings);
    port.setPortOpen(true);
    linkDevice_ = port.Device();
    port.setTag(OpenTag);
    if (ui_->chkModem->isChecked())
        StartModem();
    else
        IdentifyLogger();
    window_.ShowConnectionState(true);
    window_.unsetCursor();
}

void ConnectionPanel::IdentifyLogger()
{
    const std::shared_ptr<pq71Logger> logger = window_.Logger();
    if (!logger) throw ModuleError(ErrorNumber::ObjectBase, SourceName, QStringLiteral("No logger object"));
    QString module;
    {
        const FrmMain::LoggerExchange exchange(window_);
        module = logger->GetModule();
    }
    if (!module.startsWith(OurModel))
        throw ModuleError(ErrorNumber::OtherModel, SourceName,
                          QStringLiteral("This Module is not PQ71\r\n\r\n(") + module + u')');
    window_.ShowLoggerPanels(true);
    window_.vars.iLinkState = 1;
    window_.SelectTab(FrmMain::TabLogger);
}

// ---- Close ----

void ConnectionPanel::ClosePort()
{
    if (opening_ || !ui_->cmdPort_1->isEnabled()) return;
    CloseLink(std::nullopt);
}

void ConnectionPanel::CloseLink(const std::optional<QString>& failure)
{
    if (!failure && ui_->chkModem->isChecked() && !LetModemClose()) return;
    // A loss noticed before this close needs no box of its own.
    lostWhileLinked_ = false;
    if (failure) {
        window_.unsetCursor();
        ShowFailure(*failure);
    }
    window_.ShutDownLink();
    window_.unsetCursor();
}

bool ConnectionPanel::LetModemClose()
{
    FrmMain::LinkVariables& vars = window_.vars;
    mscPort& port = window_.Port();
    const double tag = LeadingNumber(port.Tag());
    if (vars.iDialState <= 0) return !(vars.iLinkState > 0 && tag == HangUpTagValue);
    if (tag == HangUpTagValue) return false;
    if (tag > 0 && !vars.bClosing && !ConfirmModemDisconnect()) return false;
    window_.setCursor(Qt::BusyCursor);
    if (!window_.ModemTimer().isActive()) return true;
    // The modem timer hangs up, cleans up and closes the link again.
    port.setTag(HangUpTag);
    vars.iDialState = 0;
    return false;
}

bool ConnectionPanel::ConfirmModemDisconnect()
{
    const std::shared_ptr<pq71Logger>& logger = window_.Logger();
    const QString model = logger ? logger->ModuleType().left(4) : QString();
    const QString text = QStringLiteral("If you disconnect now, you will can't communicate with ") + model +
                         QStringLiteral(" Module until you reconnect them .\r\n\r\nDo you wish to continue ?");
    return MessageBox::Show(text, MessageBox::Icon::Exclamation, MessageBox::Buttons::YesNo,
                            MessageBox::ProgramTitle() + QStringLiteral(", Disconnecting"),
                            2) == MessageBox::Answer::Yes;
}

QString ConnectionPanel::FailureText(const QString& openCaption, const QString& description)
{
    return openCaption + QStringLiteral(" Failed, ") + description + QStringLiteral(" .");
}

void ConnectionPanel::ShowFailure(const QString& description)
{
    MessageBox::Show(FailureText(ui_->cmdPort_0->text(), description), MessageBox::Icon::Critical,
                     MessageBox::Buttons::Ok, MessageBox::ProgramTitle() + FailureCaption);
}

// ---- a port that goes away ----

void ConnectionPanel::ReportLostPort()
{
    // The Open or the logger command that was waiting fails on its own and reports that
    // first; the link is closed after it.
    if (opening_ || window_.IsExchangeRunning()) {
        QTimer::singleShot(LostPortRecheckMs, this, &ConnectionPanel::ReportLostPort);
        return;
    }
    const mscPort& port = window_.Port();
    // Shut down before the loss, or opened again meanwhile.
    if (port.PortOpen() || !lostWhileLinked_) return;
    lostWhileLinked_ = false;
    const QString text = LostPortText();
    window_.ShutDownLink();
    ShowFailure(text);
}

QString ConnectionPanel::LostPortText() const
{
    return QStringLiteral("The serial port COM%1 (%2) has gone away; check that the device is still plugged in")
        .arg(window_.Port().CommPort())
        .arg(linkDevice_);
}

// ---- layout ----

void ConnectionPanel::ArrangeControls()
{
    ui_->fmeModem->hide();
    ui_->fmePhone->hide();
}
