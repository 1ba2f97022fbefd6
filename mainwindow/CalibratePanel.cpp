/*
 * Turns the panel's buttons into exchanges with the logger on channel 0 and shows what comes back
 * in its boxes. The command methods hand Run one lambda that talks to the logger and one that
 * shows a failure; Run decides whether to start and sets and clears the busy mark around them.
 * ReadAd keeps its count in lastAdCount_, and WriteCount sends that count alone, so a successful
 * ReadAd has to come first. The count and scale writes stop recording, write, then read the value
 * back for display.
 */
#include "CalibratePanel.h"

#include "ChannelScale.h"
#include "ControlTag.h"
#include "FrmMain.h"
#include "InputFilter.h"
#include "LeadingNumber.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "mdlForm.h"
#include "mdlFormWidgets.h"
#include "pq71Logger.h"
#include "ui_CalibratePanel.h"

#include <QLineEdit>

#include <cmath>

using mdlForm::FilterKind;

namespace {

const QString Reading = QStringLiteral("Reading");
const QString Writing = QStringLiteral("Writing");
const QString Failed = QStringLiteral("Error !");
constexpr int LargestCount = 4095;
constexpr int LargestBatteryBox = 1023;
constexpr double FullBatteryCount = 4095.0;
constexpr double FullBatteryVolts = 2.5;

// The text of a single-precision value: its shortest form, "." as the point.
QString singleText(float value)
{
    // Seven significant digits hide the tail that widening to double exposes: 0.1f, about
    // 0.100000001 as a double, gives "0.1", and 10.0f gives "10".
    return QString::number(double(value), 'g', 7);
}

// A box's number, bounded on leaving it.
InputFilter::CleanUp clampWhole(int largest)
{
    // The limit is captured by value because the function outlives this call. With 4095, "5000"
    // becomes "4095", while "12" comes back exactly as typed.
    return [largest](const QString& text) {
        const double value = LeadingNumber(text);
        if (value < 0) return QStringLiteral("0");
        if (value > largest) return QString::number(largest);
        return text;
    };
}

}  // namespace

CalibratePanel::CalibratePanel(FrmMain& window, QWidget* parent)
    : QWidget(parent), window_(window), ui_(std::make_unique<Ui::CalibratePanel>())
{
    // Has to run first: the two calls below use the widgets it creates.
    ui_->setupUi(this);
    InstallFilters();
    ConnectCommands();
}

// Defined here, where Ui::CalibratePanel is complete; the header only declares that type, and
// unique_ptr needs the full one to delete it.
CalibratePanel::~CalibratePanel() = default;

void CalibratePanel::InstallFilters()
{
    InputFilter::Install(ui_->txtCBA2D_0, FilterKind::UnsignedInt)
        .SelectAllOnFocus()
        .CleanOnFocusLost(clampWhole(LargestCount));
    InputFilter::Install(ui_->txtCBBattVal, FilterKind::UnsignedInt).CleanOnFocusLost(clampWhole(LargestBatteryBox));
    for (QLineEdit* scale : {ui_->txtCBMax_0, ui_->txtCBMin_0})
        InputFilter::Install(scale, FilterKind::SignedDecimal)
            .ClampNumberOnFocusLost(ValuePattern, LargestScale, SmallestScale);
    for (QLineEdit* count : {ui_->txtCBrdDigit_0, ui_->txtCBrdDigit_1})
        InputFilter::Install(count, FilterKind::ReadOnly);
    // textChanged also fires when code sets the text, so a new result is selected as soon as it
    // appears.
    for (QLineEdit* shown : {ui_->txtCBCal_0, ui_->txtCBrdDigit_0, ui_->txtCBrdDigit_1})
        connect(shown, &QLineEdit::textChanged, shown, [shown] { mdlForm::SelectAllText(shown); });
}

void CalibratePanel::ConnectCommands()
{
    connect(ui_->cmdCBA2D_0, &QPushButton::clicked, this, &CalibratePanel::ReadAd);
    connect(ui_->cmdCBCal_0, &QPushButton::clicked, this, &CalibratePanel::CheckZeroToTen);
    connect(ui_->cmdCBrdBatt, &QPushButton::clicked, this, &CalibratePanel::ReadBattery);
    // The lambda supplies the index; connected directly, the signal's checked flag would arrive as
    // the index instead.
    connect(ui_->cmdCBrdDigit_0, &QPushButton::clicked, this, [this] { ReadCount(0); });
    connect(ui_->cmdCBrdDigit_1, &QPushButton::clicked, this, [this] { ReadCount(1); });
    connect(ui_->cmdCBwrDigit_0, &QPushButton::clicked, this, [this] { WriteCount(0); });
    connect(ui_->cmdCBwrDigit_1, &QPushButton::clicked, this, [this] { WriteCount(1); });
    connect(ui_->cmdCBwrVersion, &QPushButton::clicked, this, &CalibratePanel::WriteVersion);
    connect(ui_->cmdRdScale_0, &QPushButton::clicked, this, &CalibratePanel::ReadScale);
    connect(ui_->cmdWrScale_0, &QPushButton::clicked, this, &CalibratePanel::WriteScale);
}

QString CalibratePanel::BusyMark() const
{
    return TagOf(ui_->fmeCBBatt);
}

QLineEdit* CalibratePanel::CountBox(int index) const
{
    // Indexes 0 and 10 give the 10 bar box, 1 the 0 bar box. ReadCount and WriteCount choose the
    // logger's count by the same test, so change all three together.
    return index % 10 == 0 ? ui_->txtCBrdDigit_0 : ui_->txtCBrdDigit_1;
}

void CalibratePanel::Run(const QString& mark, const Command& command, const Failure& onFailure)
{
    // This copy shares ownership, so the logger object lasts until the command ends.
    const std::shared_ptr<pq71Logger> logger = window_.Logger();
    // A refused command calls neither lambda, so the boxes keep their text.
    if (!logger || !BusyMark().isEmpty() || window_.IsExchangeRunning()) return;
    // Lasts until Run returns: onFailure still runs inside the exchange, while code placed after
    // the Run call runs outside it.
    const FrmMain::LoggerExchange exchange(window_);
    SetTag(ui_->fmeCBBatt, mark);
    try {
        command(*logger);
    } catch (const std::exception& e) {
        // Cleared before onFailure, which may open a message box, so the panel is not left marked
        // busy meanwhile.
        SetTag(ui_->fmeCBBatt, QString());
        onFailure(FailureDescription(e));
        return;
    }
    SetTag(ui_->fmeCBBatt, QString());
}

double CalibratePanel::PressureOf(long raw, int count10Bar, int count0Bar, double max, double min)
{
    // Has to come before the division, since equal counts would make the divisor zero.
    pq71Logger::RequireDistinctCounts(count10Bar, count0Bar);
    // A straight line through the two calibration points. With counts 3000 at 10 bar and 1000 at 0
    // bar and a scale of 0 to 10, raw 2000 gives 0 + 1000 * 10 / 2000 = 5. Raw counts outside the
    // points extrapolate: 500 gives -2.5.
    return min + double(raw - count0Bar) * (max - min) / double(count10Bar - count0Bar);
}

QString CalibratePanel::BatteryText(long count)
{
    // 4095 itself works out at exactly 2.5 but is already shown as above it; 2048 takes the line
    // below and comes to about 1.25.
    if (count >= long(FullBatteryCount)) return QStringLiteral("> 2.5 V");
    return QStringLiteral("= ") + mdlForm::FormatNumber(float(double(count) / FullBatteryCount * FullBatteryVolts),
                                                        ValuePattern)
           + QStringLiteral(" V");
}

void CalibratePanel::ReadAd()
{
    Run(
        Reading,
        [this](pq71Logger& logger) {
            // Dropped before the exchange, so if ReadAi throws, WriteCount finds no count rather
            // than an older one.
            lastAdCount_.reset();
            ui_->txtCBA2D_0->setText(QStringLiteral("Reading..."));
            const long count = logger.ReadAi(0);
            lastAdCount_ = count;
            ui_->txtCBA2D_0->setText(QString::number(count));
        },
        [this](const QString&) { ui_->txtCBA2D_0->setText(Failed); });
}

void CalibratePanel::CheckZeroToTen()
{
    Run(
        Reading,
        [this](pq71Logger& logger) {
            ui_->txtCBCal_0->setText(QStringLiteral("Cal..."));
            // The scale comes from the boxes, not the logger, so a scale can be tried here before
            // it is written; the two counts do come from the logger.
            const double max = LeadingNumber(ui_->txtCBMax_0->text());
            const double min = LeadingNumber(ui_->txtCBMin_0->text());
            const long raw = logger.ReadAi(0);
            const int c10 = logger.GetMax10Bar(0);
            const int c0 = logger.GetMin0Bar(0);
            ui_->txtCBCal_0->setText(mdlForm::FormatDouble(PressureOf(raw, c10, c0, max, min), ValuePattern));
        },
        [this](const QString& description) { ui_->txtCBCal_0->setText(description); });
}

void CalibratePanel::ReadBattery()
{
    Run(
        Reading,
        [this](pq71Logger& logger) {
            ui_->txtCBBattVal->setText(QStringLiteral("Reading..."));
            const long count = logger.ReadBatt();
            ui_->txtCBBattVal->setText(QString::number(count));
            ui_->labCBBattVal->setText(BatteryText(count));
        },
        [this](const QString&) { ui_->txtCBBattVal->setText(Failed); });
}

void CalibratePanel::ReadCount(int index)
{
    QLineEdit* box = CountBox(index);
    Run(
        Writing,
        [box, index](pq71Logger& logger) {
            box->setText(QStringLiteral("Reading..."));
            box->setText(QString::number(index % 10 == 0 ? logger.GetMax10Bar(0) : logger.GetMin0Bar(0)));
        },
        [box](const QString&) { box->setText(Failed); });
}

bool CalibratePanel::StopRecording(pq71Logger& logger)
{
    // True only when this call switched recording off, so the user is not told of a stop that did
    // not happen.
    if (!logger.ReadRecordEnabled()) return false;
    logger.WriteRecordEnabled(false);
    return true;
}

void CalibratePanel::SayRecordingStopped()
{
    MessageBox::Show(QStringLiteral("Recording has been stopped for this write ; start it again on the Logger tab ."),
                     MessageBox::Icon::Information, MessageBox::Buttons::Ok, MessageBox::ProgramTitle());
}

void CalibratePanel::WriteCount(int index)
{
    QLineEdit* box = CountBox(index);
    // Only a count the logger gave: a box that shows a failure or a typed text is no count.
    if (!lastAdCount_) {
        // While a command runs the hint is withheld, as that command may be using the box.
        if (BusyMark().isEmpty() && !window_.IsExchangeRunning())
            box->setText(QStringLiteral("Read A/D first"));
        return;
    }
    const int count = int(*lastAdCount_);  // four hex digits: 0 to 65535
    // Set inside the command, which Run finishes before returning. It stays true if a later step
    // throws, so the user still hears that recording stopped, and stays false if Run refuses.
    bool stopped = false;
    Run(
        Writing,
        [&](pq71Logger& logger) {
            box->setText(QStringLiteral("Writing..."));
            stopped = StopRecording(logger);
            if (index % 10 == 0) {
                logger.LetMax10Bar(0, count);
                // Read back so the box shows what the logger now holds, not what was sent.
                box->setText(QString::number(logger.GetMax10Bar(0)));
            } else {
                logger.LetMin0Bar(0, count);
                box->setText(QString::number(logger.GetMin0Bar(0)));
            }
        },
        [box](const QString&) { box->setText(Failed); });
    // Waits until Run has returned, so the message box does not hold the exchange open.
    if (stopped) SayRecordingStopped();
}

void CalibratePanel::WriteVersion()
{
    Run(
        Writing, [](pq71Logger& logger) { logger.WriteVersion(); },
        [](const QString& description) {
            MessageBox::Show(description + QStringLiteral(", please try again ."), MessageBox::Icon::Critical,
                             MessageBox::Buttons::Ok, MessageBox::ProgramTitle());
        });
}

void CalibratePanel::ReadScale()
{
    Run(
        Reading,
        [this](pq71Logger& logger) {
            ui_->txtCBMax_0->setText(QStringLiteral("Reading..."));
            ui_->txtCBMin_0->setText(QStringLiteral("Reading..."));
            ui_->txtCBMax_0->setText(singleText(logger.GetMaxScale(0)));
            ui_->txtCBMin_0->setText(singleText(logger.GetMinScale(0)));
        },
        [this](const QString&) {
            // Both boxes are marked even if only the minimum failed, so a fresh maximum does not
            // stand beside a minimum that was not read.
            ui_->txtCBMax_0->setText(Failed);
            ui_->txtCBMin_0->setText(Failed);
        });
}

void CalibratePanel::WriteScale()
{
    const QString maxText = ui_->txtCBMax_0->text().trimmed();
    const QString minText = ui_->txtCBMin_0->text().trimmed();
    // Run would refuse as well, but only after the check below had complained about texts such as
    // "Reading..." left by the running command.
    if (!BusyMark().isEmpty() || window_.IsExchangeRunning()) return;
    // The negated comparison also turns away equal values: 10 over 0 passes, 10 over 10 does not.
    if (!mdlForm::IsNumericText(maxText) || !mdlForm::IsNumericText(minText)
        || !(LeadingNumber(maxText) > LeadingNumber(minText))) {
        MessageBox::Show(QStringLiteral("The maximum and minimum scale must be numbers, the maximum above the "
                                        "minimum ."),
                         MessageBox::Icon::Critical, MessageBox::Buttons::Ok, MessageBox::ProgramTitle());
        return;
    }
    float max = float(LeadingNumber(maxText));
    float min = float(LeadingNumber(minText));
    bool stopped = false;
    Run(
        Writing,
        [&](pq71Logger& logger) {
            stopped = StopRecording(logger);
            logger.LetMaxScale(0, max);
            logger.LetMinScale(0, min);
            ui_->txtCBMax_0->setText(singleText(logger.GetMaxScale(0)));
            ui_->txtCBMin_0->setText(singleText(logger.GetMinScale(0)));
        },
        [this](const QString&) {
            ui_->txtCBMax_0->setText(Failed);
            ui_->txtCBMin_0->setText(Failed);
        });
    if (stopped) SayRecordingStopped();
}

void CalibratePanel::ShowTab(bool show)
{
    // Only visibility changes; a running command and its busy mark carry on while the tab is
    // hidden.
    ui_->tabCBAi->setVisible(show);
    ui_->fmeCBBatt->setVisible(show);
}
