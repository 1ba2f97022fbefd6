/*
 * Lets the user choose a file name and a record range, then serves as the progress display of the
 * download. Setup and GetTime fill the edit mode, and while the logger records, a timer polls its
 * record count and moves the offered range along. OnOK checks the choice and closes with Accepted;
 * PrepareLoading then switches to progress mode, in which the noexcept handlers update the bar and
 * the phase. The record times are worked out from the shared startTime_, dBegin, storeTime_ and
 * recordCount_, so these must change together.
 */
#include "frmLoad.h"

#include "ControlTag.h"
#include "FormMetrics.h"
#include "FrmMain.h"
#include "ImlTool.h"
#include "InputFilter.h"
#include "LeadingNumber.h"
#include "LoadDialogRange.h"
#include "LoggerPanel.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "mdlForm.h"
#include "mdlFormWidgets.h"
#include "mdlMain.h"
#include "pq71Logger.h"
#include "ui_frmLoad.h"

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

using mdlForm::FilterKind;

namespace {

// These texts are both state and display: they are compared with the dialog's tag and also appear
// in the window title. A phase that is neither of the two is shown as recovering.
const QString PhaseLoading = QStringLiteral("Loading");
const QString PhaseCalculating = QStringLiteral("Calculating");
constexpr int FullHeightTwips = 4380;
constexpr int EditHeightTwips = 2850;
constexpr int DropDownHeight = 140;
constexpr int FileNameLimit = 20;
constexpr int AnimationMs = 250;
// Just under a second, because pollCountdown_ treats each tick as one second.
constexpr int PollMs = 999;
constexpr int AnimationSteps = 20;
constexpr int BlinkSteps = 4;
// Room beside a box's text for its frame.
constexpr int TextMargin = 16;
const QColor LockedBox(224, 224, 224);
const QColor ReadOnlyBox(224, 224, 224);
// A logger model without a picture in the image list.
constexpr long ErrElementNotFound = 35601;

void SetBase(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

// Leaves a flag set for the lifetime of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    // Also runs when an exception leaves the scope, so a failed exchange cannot leave the flag
    // set. It clears to false rather than to the former value, so scopes on the same flag must not
    // be nested.
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

frmLoad::frmLoad(FrmMain& window)
    : QDialog(&window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      window_(window),
      ui_(std::make_unique<Ui::frmLoad>()),
      tmrPic_(this),
      tmrDelay_(this)
{
    ui_->setupUi(this);
    setFont(FormFont());
    tmrPic_.setObjectName(QStringLiteral("tmrPic"));
    tmrPic_.setInterval(AnimationMs);
    tmrDelay_.setObjectName(QStringLiteral("tmrDelay"));
    // Measured while the progress frame still counts in the layout; the frame is hidden at the end
    // of the constructor.
    fullHeight_ = qMax(TwipsToPixels(FullHeightTwips), sizeHint().height());
    mdlForm::SetDropDownHeight(ui_->cmbFile, DropDownHeight);
    QPalette mark = ui_->shp1->palette();
    mark.setColor(QPalette::Window, Qt::red);
    ui_->shp1->setPalette(mark);
    ui_->imgCom->setPixmap(ImlTool::Image(QStringLiteral("Connect")).pixmap(32, 32));
    // Must follow setFont, because the width is measured in the dialog's current font.
    const int timeWidth = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000  00:00:00")) + TextMargin;
    for (QLineEdit* time : {ui_->txtTimeStart, ui_->txtTimeStop}) {
        SetBase(time, ReadOnlyBox);
        time->setMinimumWidth(timeWidth);
    }
    ui_->labProgress->adjustSize();
    ConnectControls();
    ui_->fmeProgress->hide();
    ui_->shp1->hide();
}

frmLoad::~frmLoad() = default;

void frmLoad::ConnectControls()
{
    InputFilter::Install(ui_->cmbFile, FilterKind::NameCombo, FileNameLimit).SelectAllOnFocus().CleanNameOnFocusLost();
    for (QLineEdit* box : {ui_->txtStart, ui_->txtStop}) {
        InputFilter::Install(box, FilterKind::UnsignedInt).SelectAllOnFocus();
        // Qt calls the filter installed last first, so this dialog sees the step keys and the
        // focus loss before any filter that InputFilter put on the box.
        box->installEventFilter(this);
        // textChanged also fires for changes made by the program, so each setText on these boxes
        // renews the time beside them.
        connect(box, &QLineEdit::textChanged, this, [this, box] { ShowRecordTime(box); });
    }
    for (QLineEdit* time : {ui_->txtTimeStart, ui_->txtTimeStop})
        InputFilter::Install(time, FilterKind::ReadOnly).SelectAllOnFocus();
    connect(ui_->cmdOK, &QPushButton::clicked, this, &frmLoad::OnOK);
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &frmLoad::OnCancel);
    connect(ui_->cmdAbort, &QPushButton::clicked, this, &frmLoad::OnAbort);
    connect(&tmrPic_, &QTimer::timeout, this, &frmLoad::OnAnimationTick);
    connect(&tmrDelay_, &QTimer::timeout, this, &frmLoad::OnPollTick);
}

// ---- phase ----

QString frmLoad::LoadPhase() const
{
    return TagOf(this);
}

void frmLoad::setLoadPhase(const QString& phase)
{
    SetTag(this, phase);
}

QString frmLoad::FileName() const
{
    return ui_->cmbFile->currentText();
}

QString frmLoad::StartText() const
{
    return ui_->txtStart->text();
}

QString frmLoad::StopText() const
{
    return ui_->txtStop->text();
}

// The OK button's enabled state is the mode flag. Anything that disables the button also changes
// how reject() treats Esc and a close request.
bool frmLoad::InEditMode() const
{
    return ui_->cmdOK->isEnabled();
}

// ---- edit mode ----

void frmLoad::Setup(bool bRecover)
{
    setWindowTitle(QStringLiteral("PQ71 : ") + (bRecover ? QStringLiteral("Recover Data") : QStringLiteral("Load Data")));
    portText_ = QStringLiteral("COM") + QString::number(window_.Port().CommPort());
    // Kept for OnOK, which looks for an existing file in the same folder that was listed here.
    loadFolder_ = window_.LoggerTab().LoadFolder();

    QStringList names;
    const QDir folder(loadFolder_);
    // A QDir made from an empty path means the current directory, whose files must not be offered.
    if (!loadFolder_.isEmpty()) {
        for (QString name : folder.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            // Drops ".csv", so "Run1.csv" is listed as "Run1"; OnOK adds the ending again for its
            // check.
            name.chop(4);
            names << name;
        }
    }
    ui_->cmbFile->clear();
    ui_->cmbFile->addItems(names);
    // Filling an empty combo box selects its first entry; this and the next line make the user
    // start with no name.
    ui_->cmbFile->setCurrentIndex(-1);
    ui_->cmbFile->setEditText(QString());
    // From here on the changes that PrepareLoading made for an earlier load are undone.
    ui_->cmbFile->lineEdit()->setReadOnly(false);

    choiceMade_ = false;
    ui_->fmeRecord->setEnabled(true);
    ui_->shp1->hide();
    ui_->fmeProgress->hide();
    // Taken after the progress frame is hidden, so that sizeHint() no longer includes it.
    setFixedHeight(qMax(TwipsToPixels(EditHeightTwips), sizeHint().height()));
    unsetCursor();
}

// Needs ktObj set, and dBegin and dEnd already holding the logger's record span, since they are
// read here but not filled. The poll timer is stopped first, so that no poll mixes with these
// exchanges.
void frmLoad::GetTime()
{
    pq71Logger& logger = *ktObj;
    tmrDelay_.stop();
    const bool recording = logger.ReadRecordEnabled();
    if (recording) logger.ReadConfigMain();
    const DateValue firstClock = logger.RTC();

    startTime_ = logger.StartTime();
    storeTime_ = logger.StoreTime();
    rolled_ = logger.Rolled();
    capacity_ = double(logger.FullRecord());
    // While a rolled logger is still recording, one record less is offered: a full count of 1000
    // gives 999. PollRecordCount works with the same reduced capacity_.
    if (logger.ReadRecordEnabled() && rolled_) capacity_ -= 1;
    recordCount_ = rolled_ ? capacity_ : std::nearbyint(dEnd);

    DateValue first = LoadDialogRange::RecordTime(startTime_, dBegin, 1, storeTime_);
    ui_->labRecStart->setText(mdlMain::FormatDateTimeText(first, 2));
    ui_->labRecCount->setText(LoadDialogRange::NumberText(recordCount_));
    ui_->txtTimeStop->setText(LoadDialogRange::TimeText(LoadDialogRange::RecordTime(startTime_, dBegin, recordCount_, storeTime_)));
    ui_->labRecStop->setText(ui_->txtTimeStop->text());
    tmrDelay_.setInterval(PollMs);

    // Set twice, so that the time texts follow even when a box already held the value.
    ui_->txtStart->setText(QStringLiteral("2"));
    ui_->txtStart->setText(QStringLiteral("1"));
    ui_->txtStop->setText(QStringLiteral("1"));
    ui_->txtStop->setText(LoadDialogRange::NumberText(recordCount_));

    if (logger.ReadRecordEnabled()) {
        const DateValue secondClock = logger.RTC();
        // The seconds that passed on the logger's own clock during this method; date values count
        // in days, hence the factor. With 3 seconds and a store interval above 1, the first two
        // ticks only count down and the third one polls.
        pollCountdown_ = int((secondClock - firstClock) * DateValues::SecondsPerDay);
    }
    SetLoadEditMode(true);
    // Only now: the poll must not start an exchange inside the ones above.
    if (recording) tmrDelay_.start();
}

void frmLoad::SetLoadEditMode(bool on)
{
    SetBase(ui_->cmbFile, on ? palette().color(QPalette::Base) : LockedBox);
    ui_->fmeRecord->setEnabled(on);
    ui_->cmdOK->setEnabled(on);
    ui_->cmdCancel->setEnabled(on);
    ui_->fmeProgress->setEnabled(!on);
    ui_->cmdOK->setDefault(on);
}

void frmLoad::CloseLoadDialog()
{
    SetLoadEditMode(true);
    ui_->cmbFile->setFocus();
    hide();
}

void frmLoad::ShowRecordTime(QLineEdit* box)
{
    QLineEdit* time = box == ui_->txtStart ? ui_->txtTimeStart : ui_->txtTimeStop;
    time->setText(LoadDialogRange::RecordTimeText(box->text(), recordCount_, startTime_, dBegin, storeTime_));
}

bool frmLoad::StepRecordNumber(QLineEdit* box, const QKeyEvent& key)
{
    // Arrow keys of the numeric pad carry the keypad modifier, so it is masked out. Combinations
    // with Ctrl or Alt are left to the box.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) return false;
    LoadDialogRange::StepKey step;
    switch (key.key()) {
    case Qt::Key_Up:
        step = LoadDialogRange::StepKey::Up;
        break;
    case Qt::Key_Down:
        step = LoadDialogRange::StepKey::Down;
        break;
    case Qt::Key_PageUp:
        step = LoadDialogRange::StepKey::PageUp;
        break;
    case Qt::Key_PageDown:
        step = LoadDialogRange::StepKey::PageDown;
        break;
    default:
        return false;
    }
    // StepText gets both range ends and the record count as well as the key, because the new
    // number depends on the other box too.
    box->setText(LoadDialogRange::StepText(box->text(), step, mods == Qt::ShiftModifier, box == ui_->txtStart,
                                     ui_->txtStart->text(), ui_->txtStop->text(), recordCount_));
    return true;
}

void frmLoad::LeaveRecordBox(QLineEdit* box)
{
    if (box == ui_->txtStart)
        box->setText(LoadDialogRange::LeaveStartText(box->text(), ui_->txtStop->text()));
    else
        box->setText(LoadDialogRange::LeaveStopText(box->text(), ui_->txtStart->text(), recordCount_));
}

bool frmLoad::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == ui_->txtStart || box == ui_->txtStop)) {
        const bool stepKey = [&] {
            if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
            const int k = static_cast<QKeyEvent*>(event)->key();
            return k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown;
        }();
        if (event->type() == QEvent::KeyPress && StepRecordNumber(box, *static_cast<QKeyEvent*>(event))) return true;
        // The release of a step key selects the new number, since the setText on the key press
        // dropped the selection. A focus loss, by contrast, is passed on after the clamp, so the
        // line edit still handles it itself.
        if (event->type() == QEvent::KeyRelease && stepKey) {
            box->selectAll();
            return true;
        }
        if (event->type() == QEvent::FocusOut) LeaveRecordBox(box);
    }
    return QDialog::eventFilter(watched, event);
}

void frmLoad::OnOK()
{
    // A poll that waits for the logger ends first, and changes nothing after the choice.
    choiceMade_ = true;
    tmrDelay_.stop();
    // OK is the default button, so Enter can lead here while the name box still has the focus and
    // its clean-up on focus loss has not run.
    const QString name = mdlForm::CleanedText(ui_->cmbFile).trimmed();
    ui_->cmbFile->setEditText(name);
    if (name.isEmpty()) {
        choiceMade_ = false;
        MessageBox::Show(QStringLiteral("No available file ."), MessageBox::Icon::Critical);
        return;
    }
    // Both clamps run, as when the boxes lose the focus; then the range must be offered.
    LeaveRecordBox(ui_->txtStart);
    LeaveRecordBox(ui_->txtStop);
    if (!LoadDialogRange::IsRangeOffered(ui_->txtStart->text(), ui_->txtStop->text(), recordCount_)) {
        choiceMade_ = false;
        MessageBox::Show(QStringLiteral("The record range must lie within 1 and %1 .").arg(LoadDialogRange::NumberText(recordCount_)),
                         MessageBox::Icon::Critical);
        ui_->txtStart->setFocus();
        return;
    }
    if (QFileInfo::exists(QDir(loadFolder_).filePath(name + QStringLiteral(".csv")))) {
        const MessageBox::Answer answer = MessageBox::Show(
            QStringLiteral("This folder already contains a file named '") + name +
                QStringLiteral(".csv'.\r\n\r\nWould you like to replace the existing file?"),
            MessageBox::Icon::Exclamation, MessageBox::Buttons::YesNo,
            MessageBox::ProgramTitle() + QStringLiteral(", File Already Exist"), 2);
        // Anything but a clear Yes keeps the dialog open and the existing file untouched.
        if (answer != MessageBox::Answer::Yes) {
            choiceMade_ = false;
            return;
        }
    }
    bSet = true;
    // Leaving edit mode also makes a later Esc or close request count as an abort instead of a
    // cancel.
    SetLoadEditMode(false);
    done(QDialog::Accepted);
}

void frmLoad::OnCancel()
{
    choiceMade_ = true;
    tmrDelay_.stop();
    bSet = false;
    SetLoadEditMode(true);
    ui_->cmbFile->setFocus();
    done(QDialog::Rejected);
}

void frmLoad::OnAbort()
{
    if (MessageBox::Show(QStringLiteral("Are you sure to abort data loading ?"), MessageBox::Icon::Exclamation,
                         MessageBox::Buttons::YesNo, QStringLiteral("Abort Load"), 2) != MessageBox::Answer::Yes)
        return;
    // ktObj is tested after the answer, because events go on being handled while the question is
    // open. The abort is only a request set on the logger object; the dialog closes without
    // waiting for it.
    if (ktObj) ktObj->setAbortLoad(true);
    CloseLoadDialog();
}

// Esc and closeEvent both end up here. In edit mode this is Cancel; during a transfer it asks
// about aborting; while calculating, or with Abort disabled, nothing happens and the window stays.
void frmLoad::reject()
{
    if (InEditMode())
        OnCancel();
    else if (ui_->cmdAbort->isEnabled() && LoadPhase() != PhaseCalculating)
        OnAbort();
}

void frmLoad::closeEvent(QCloseEvent* event)
{
    event->ignore();
    reject();
}

// ---- progress mode ----

void frmLoad::PrepareLoading()
{
    tmrDelay_.stop();
    SetLoadEditMode(false);
    ui_->cmbFile->lineEdit()->setReadOnly(true);
    ui_->fmeRecord->setEnabled(false);
    ui_->shp1->show();
    ui_->cmdAbort->setEnabled(true);
    ui_->fmeProgress->show();
    // Follows the show() above, so that sizeHint() includes the progress frame.
    setFixedHeight(qMax(fullHeight_, sizeHint().height()));
    setCursor(Qt::BusyCursor);
    // Comes last because in the calculating phase it disables Abort again and replaces the busy
    // cursor set above.
    updateProgress();
}

void frmLoad::updateProgress()
{
    ui_->shp1->hide();
    const QString phase = LoadPhase();
    if (phase != PhaseCalculating) {
        ui_->labHead->setText((phase == PhaseLoading ? QStringLiteral("Now loading data from ")
                                                     : QStringLiteral("Now recovering data from ")) +
                              portText_);
        ui_->labProgress->show();
    } else {
        ui_->labHead->setText(QStringLiteral("Now calculating data from ") + portText_);
        ui_->cmdAbort->setEnabled(false);
        ui_->labProgress->hide();
        setCursor(Qt::WaitCursor);
    }
    // Puts the label three tenths of the bar's width left of its parent's edge: a 200 pixel bar
    // gives -600 / 10 = -60.
    ui_->labProgress->move(int(std::nearbyint(ui_->pgbLoad->width() * -3.0)) / 10, ui_->labProgress->y());
}

void frmLoad::setValue(qint32 lVal)
{
    const std::optional<int> percent = LoadDialogRange::Percent(lVal, Min, Max);
    if (!percent) {
        MessageBox::Show(QStringLiteral("Division by zero"), MessageBox::Icon::Critical);
        return;
    }
    // Progress within the same percent ends here, so the title and the bar are not redrawn for
    // every record.
    if (*percent == ui_->pgbLoad->value()) return;
    // A "%" without a digit after it stays as it is, so 42 in the loading phase reads "PQ71 : 42 %
    // Loading Data".
    setWindowTitle(QStringLiteral("PQ71 : %1 % %2 Data").arg(*percent).arg(LoadPhase()));
    ui_->pgbLoad->setValue(qBound(ui_->pgbLoad->minimum(), *percent, ui_->pgbLoad->maximum()));
}

void frmLoad::ShowLoggerPicture(const QString& moduleType)
{
    const QIcon picture = ImlTool::Image(moduleType.toUpper());
    // Thrown before the label is touched, so the former picture stays on show.
    if (picture.isNull()) throw ModuleError(ErrElementNotFound, QStringLiteral("ImageList"), QStringLiteral("Element not found"));
    ui_->imgLogger->setPixmap(picture.pixmap(40, 40));
}

void frmLoad::OnAnimationTick()
{
    if (LoadPhase() != PhaseCalculating) {
        stepCounter_ = stepCounter_ >= AnimationSteps ? 0 : stepCounter_ + 1;
        // Slides the label in from the left: with a 200 pixel bar, step 0 gives -50, step 5 gives
        // 0 and step 20 gives 150, after which it starts again.
        const int left = int(std::nearbyint(ui_->pgbLoad->width() * double(stepCounter_ - 5))) / AnimationSteps;
        ui_->labProgress->move(left, ui_->labProgress->y());
    } else if (stepCounter_ >= BlinkSteps) {
        stepCounter_ = 0;
    } else {
        // Toggling on each tick makes the red mark blink about twice a second from one state to
        // the next and back.
        ui_->shp1->setVisible(!ui_->shp1->isVisible());
    }
}

// An exception leaving a noexcept function ends the program, so the handlers swallow everything. A
// count of 0 or less keeps the former Max.
void frmLoad::OnPrepareProgress(qint32 lNum) noexcept
{
    try {
        updateProgress();
        if (lNum > 0) Max = lNum;
    } catch (...) {
        // The download goes on.
    }
}

void frmLoad::OnProgressUpDate(qint32 lRecordPos) noexcept
{
    try {
        // Positions beyond Max are dropped, so the bar keeps its last value.
        if (lRecordPos <= Max) setValue(lRecordPos);
    } catch (...) {
        // The download goes on.
    }
}

void frmLoad::OnLoadStageChanged(const QString& stage) noexcept
{
    try {
        // Other stages are ignored, so a recovery keeps its own phase text. Only the tag changes
        // here; the headline follows at the next updateProgress.
        if (stage == PhaseCalculating) setLoadPhase(stage);
    } catch (...) {
        // The download goes on.
    }
}

// ---- the record-count poll ----

void frmLoad::OnPollTick()
{
    // polling_ stops a tick that arrives while an earlier poll still waits for the logger from
    // starting a second exchange.
    if (polling_ || choiceMade_ || !ktObj) return;
    pollCountdown_ -= 1;
    // With a store interval of 1 second or less the countdown is passed over and each tick polls.
    if (pollCountdown_ > 0 && storeTime_ > 1) {
        tmrDelay_.setInterval(PollMs);
        return;
    }
    try {
        PollRecordCount();
    } catch (...) {
        // A logger that does not answer ends the tick; the poll goes on.
    }
}

void frmLoad::PollRecordCount()
{
    QElapsedTimer took;
    took.start();
    qint64 n = 0;
    {
        // The inner block clears polling_ and then ends the exchange as soon as the count is in or
        // an exception is thrown, before any box is updated.
        const FrmMain::LoggerExchange exchange(window_);
        const FlagScope waiting(polling_);
        n = ktObj->GetRecordCount();
    }
    // OK or Cancel pressed while the poll waited: the range stays as the user chose it.
    if (choiceMade_ || !isVisible()) return;
    if (!rolled_) rolled_ = ktObj->Rolled();
    if (double(n) > dEnd) {
        dEnd = double(n);
        // The next record is due one store interval later, so the poll rests for about that many
        // ticks.
        pollCountdown_ = int(storeTime_);
        if (rolled_) {
            // The offered window slides with the newest record: dEnd 1500 with capacity 999 gives
            // dBegin 502, and 502 to 1500 are again 999 records.
            dBegin = dEnd - capacity_ + 1;
            ui_->labRecStart->setText(LoadDialogRange::TimeText(LoadDialogRange::RecordTime(startTime_, dBegin, 1, storeTime_)));
        } else if (dEnd >= capacity_) {
            return;
        }
        recordCount_ = rolled_ ? capacity_ : dEnd;
        ui_->labRecCount->setText(LoadDialogRange::NumberText(recordCount_));
        ui_->labRecStop->setText(LoadDialogRange::TimeText(LoadDialogRange::RecordTime(startTime_, dBegin, recordCount_, storeTime_)));
        for (QLineEdit* box : {ui_->txtStart, ui_->txtStop}) {
            // After a roll-over, record 1 stands for a later measurement, so both times move.
            // Otherwise a record keeps its time, and only a box that stands at the last record is
            // renewed.
            if (LeadingNumber(box->text()) == recordCount_ || rolled_) ShowRecordTime(box);
        }
    }
    // The time the poll took is taken off the next wait: after 120 ms the timer gets 879 ms. If
    // the poll used up the whole interval, the result falls below 1 and the former interval stays.
    const qint64 interval = PollMs - std::llround(double(took.nsecsElapsed()) / 1e6);
    if (interval >= 1 && interval <= 65535) tmrDelay_.setInterval(int(interval));
}
