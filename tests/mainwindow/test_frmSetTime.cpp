// The clock dialog against a modelled PQ71 on a pty: its two modes, the clock read at
// activation and on the ticks, Set Up and Synchronize with their "#WT" bytes and the
// 2099 bound, a silent logger (one clock read at a time, Exit during a read) and a look.
#include "LoggerCodecs.h"
#include "LoggerModel.h"
#include "LoggerProtocol.h"
#include "PtyLogger.h"
#include "frmSetTime.h"
#include "mdlMain.h"
#include "mscPort.h"
#include "pq71Logger.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using State = LoggerModel::State;

namespace {

class ClockDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlMain::ReadLocaleSettings();  // OneSecond, as start-up sets it
        mdlMain::SetDelayFactor(0.0);
        model.AttachTo(pty);
        port.setDevicePath(pty.DevicePath());
        port.setSettings(LoggerProtocol::DirectLineSettings);
        port.setPortOpen(true);
        logger->setTimeout(100);
    }
    void TearDown() override
    {
        dialog.reset();
        mdlMain::SetDelayFactor(1.0);
    }

    // The dialog shown and active, as Set Real Time shows it.
    void Open(bool ready)
    {
        dialog = std::make_unique<frmSetTime>();
        Reopen(ready);
    }
    // The same dialog set up and shown for another use.
    void Reopen(bool ready)
    {
        dialog->Setup(logger, ready);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    template <class T = QWidget>
    T* Control(const char* name)
    {
        T* control = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QDateTimeEdit* LoggerPicker() { return Control<QDateTimeEdit>("dtpLGTime"); }
    QString Status() { return Control<QStatusBar>("stbSub")->currentMessage(); }

    int SentCount(const QByteArray& prefix)
    {
        int n = 0;
        for (const QByteArray& c : pty.Commands()) n += c.startsWith(prefix) ? 1 : 0;
        return n;
    }

    static void Wait(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }

    LoggerModel model;
    PtyLogger pty;
    mscPort port;
    std::shared_ptr<pq71Logger> logger = std::make_shared<pq71Logger>(&port);
    std::unique_ptr<frmSetTime> dialog;
};

}  // namespace

TEST_F(ClockDialog, TheModeShowsInTheCaptionAndTheButtons)
{
    struct Case {
        bool ready;
        const char* caption;
    };
    for (const Case& c : {Case{true, " PQ71 : Set Real Time Clock"}, Case{false, " PQ71 : Show Real Time Clock"}}) {
        SCOPED_TRACE(c.caption);
        Open(c.ready);
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        EXPECT_EQ(Control("cmdSync")->isVisible(), c.ready);
        EXPECT_EQ(Control("cmdSetUp")->isVisible(), c.ready);
        EXPECT_TRUE(Control("cmdExit")->isVisible());
        // Activation read the logger's clock: 15/03/2008 12:00:00.
        EXPECT_EQ(LoggerPicker()->dateTime(), QDateTime(QDate(2008, 3, 15), QTime(12, 0, 0)));
        EXPECT_EQ(SentCount("#RT"), 1);
        dialog.reset();
        pty.ClearLog();
    }
}

TEST_F(ClockDialog, ShowModeTakesNoKeyButLeftAndRight)
{
    Open(false);
    const QDateTime shown = LoggerPicker()->dateTime();
    LoggerPicker()->setFocus();
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_5, Qt::Key_Return})
        QTest::keyClick(LoggerPicker(), key);
    EXPECT_EQ(LoggerPicker()->dateTime(), shown);
    EXPECT_EQ(SentCount("#WT"), 0);
}

TEST_F(ClockDialog, TheComputersClockCannotBeChangedFromTheKeyboard)
{
    Open(true);
    auto* picker = Control<QDateTimeEdit>("dtpComTime");
    dialog->findChild<QTimer*>("tmrScan")->stop();
    picker->setFocus();
    const QDateTime shown = picker->dateTime();
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                        Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_5})
        QTest::keyClick(picker, key);
    EXPECT_EQ(picker->dateTime(), shown);
}

TEST_F(ClockDialog, EscapeInTheLoggerPickerClosesTheDialogInBothModes)
{
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        Open(ready);
        LoggerPicker()->setFocus();
        QTest::keyClick(LoggerPicker(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    }
}

// The dialog is kept between uses: a use closed from the logger picker, or after a failed
// reading, leaves nothing behind for the next one.
TEST_F(ClockDialog, TheNextUseStartsAfresh)
{
    Open(true);
    model.Silence("#RT");
    dialog->findChild<QTimer*>("tmrScan")->setInterval(20);
    Wait(300);
    ASSERT_FALSE(Status().isEmpty());
    LoggerPicker()->setFocus();
    QTest::keyClick(LoggerPicker(), Qt::Key_Escape);
    // A reading in progress returns first.
    for (int i = 0; i < 100 && dialog->isVisible(); ++i) Wait(10);
    ASSERT_FALSE(dialog->isVisible());
    ASSERT_FALSE(Status().isEmpty());
    model.ClearFaults();

    Reopen(false);
    EXPECT_TRUE(Status().isEmpty()) << Status().toStdString();
    const QDateTime activated = LoggerPicker()->dateTime();
    dialog->findChild<QTimer*>("tmrScan")->setInterval(20);
    Wait(200);
    EXPECT_GT(LoggerPicker()->dateTime(), activated) << "the logger's clock advances";
}

TEST_F(ClockDialog, SetUpWritesThePickedMomentPlusOneSecond)
{
    struct Case {
        const char* name;
        QDateTime picked;
        QByteArray clock;  // ss mm hh DD MM YY
    };
    const Case cases[] = {
        {"a moment", QDateTime(QDate(2008, 3, 5), QTime(10, 0, 0)), "010010050308"},
        {"the end of a day", QDateTime(QDate(2008, 2, 28), QTime(23, 59, 59)), "000000290208"},
        // Past 2099 the year would read 00, a clock never set: held at the last moment.
        {"the last moment", QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)), "595923311299"},
    };
    // The same bytes whatever the locale's digits and calendar text.
    const QLocale saved;
    for (const char* locale : {"en_US", "ar_EG", "fa_IR"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        Open(true);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            pty.ClearLog();
            LoggerPicker()->setDateTime(c.picked);
            Control<QPushButton>("cmdSetUp")->click();
            EXPECT_EQ(model.Snapshot().clock, c.clock);
            EXPECT_EQ(SentCount("#WT" + c.clock), 1);
            EXPECT_TRUE(LoggerPicker()->isEnabled());
            EXPECT_TRUE(Status().isEmpty()) << Status().toStdString();
        }
        dialog.reset();
    }
    QLocale::setDefault(saved);
}

TEST_F(ClockDialog, SynchronizeWritesTheComputersTime)
{
    Open(true);
    Control<QPushButton>("cmdSync")->click();
    const QDateTime written = DateValues::ToDateTime(LoggerCodecs::ParseClockText(model.Snapshot().clock));
    EXPECT_LE(std::abs(written.secsTo(QDateTime::currentDateTime().addSecs(1))), 2);
}

// A failed reading shows in the status bar, the logger time reads 01/01/2000 00:00:00,
// and the clock is read again three ticks later.
TEST_F(ClockDialog, AFailedReadingShowsInTheStatusBarAndTheUnsetClock)
{
    Open(true);
    QStringList statuses;
    QObject::connect(Control<QStatusBar>("stbSub"), &QStatusBar::messageChanged,
                     [&](const QString& text) { statuses << text; });
    std::vector<QDateTime> shown;
    QObject::connect(LoggerPicker(), &QDateTimeEdit::dateTimeChanged,
                     [&](const QDateTime& t) { shown.push_back(t); });
    model.Silence("#RT", 2);  // both attempts of the first tick's reading
    dialog->findChild<QTimer*>("tmrScan")->setInterval(20);
    Wait(400);
    EXPECT_TRUE(statuses.contains("Logger not response (Busy / Not Connect)")) << statuses.join(" | ").toStdString();
    EXPECT_NE(std::find(shown.begin(), shown.end(), QDateTime(QDate(2000, 1, 1), QTime(0, 0))), shown.end());
    EXPECT_EQ(SentCount("#RT"), 1 + 2 + 1);
    EXPECT_EQ(LoggerPicker()->date(), QDate(2008, 3, 15));
}

// A silent logger takes longer per reading than a tick: still one reading at a time.
TEST_F(ClockDialog, ASilentLoggerIsReadOnceAtATime)
{
    Open(true);
    model.Silence("#RT");
    dialog->findChild<QTimer*>("tmrScan")->setInterval(20);
    QStringList statuses;
    QObject::connect(Control<QStatusBar>("stbSub"), &QStatusBar::messageChanged,
                     [&](const QString& text) { statuses << text; });
    Wait(1500);
    EXPECT_TRUE(statuses.filter("still waiting").isEmpty()) << statuses.join(" | ").toStdString();
    EXPECT_TRUE(statuses.contains("Logger not response (Busy / Not Connect)")) << statuses.join(" | ").toStdString();
    // Each reading is two silent attempts of 100 ms.
    EXPECT_LE(SentCount("#RT"), 1 + 2 * (1500 / 200 + 1));
}

// Exit while a reading waits for its reply closes the dialog once the reading returned.
TEST_F(ClockDialog, ExitDuringAReadingClosesWhenItReturns)
{
    Open(true);
    model.Silence("#RT");
    const int before = SentCount("#RT");
    dialog->findChild<QTimer*>("tmrScan")->setInterval(20);
    bool visibleAfterExit = false;
    bool clicked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (clicked || SentCount("#RT") == before) return;
        clicked = true;
        Control<QPushButton>("cmdExit")->click();
        visibleAfterExit = dialog->isVisible();
    });
    watch.start(2);
    Wait(700);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(visibleAfterExit);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->pq71Obj, nullptr);
}

TEST_F(ClockDialog, Renders)
{
    Open(true);
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    const QString path = QStringLiteral(PQ71_RENDER_DIR "/clock_dialog.png");
    EXPECT_TRUE(dialog->grab().save(path)) << path.toStdString();
}
