/*
 * Closes the real main window in different states and checks the exit question, what is shut down
 * before the program ends, and how the window opens its help document. The exit procedure is
 * replaced by one that counts its calls and notes the state it finds, so the test goes on after an
 * exit. Answers to message boxes are queued before the step that shows the box, because close()
 * returns only after the question is answered. Timers set beforehand act while close() waits. The
 * help tests replace the desktop opener in the same way and record the addresses it is given.
 */
#include "MainWindowFixture.h"

#include "DesktopLinks.h"
#include "PtyLogger.h"
#include "frmPass.h"
#include "ktFileData.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <vector>

namespace {

using MessageBox::Answer;

// The window with a logger link up on a pseudo-terminal; the program's end records what
// it found.
class Closing : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window->SetExitProcedure([this] {
            ++exits;
            portOpenAtExit = window->Port().PortOpen();
            // Noted here and not after close(), since the order matters: port and timers must
            // already be down when the exit procedure is called.
            timersActiveAtExit = window->ModemTimer().isActive() || window->ReadValueTimer().isActive();
            closingAtExit = window->vars.bClosing;
        });
    }

    // Writes the link state straight into the window instead of going through a connection. Dial
    // state 0 stands for a link that is up, with the logger panels shown; above 0 the link state
    // is 0 and the panels stay hidden.
    void OpenLink(int dialState = 0)
    {
        window->Port().setDevicePath(logger.DevicePath());
        window->Port().setPortOpen(true);
        window->Port().setTag(QStringLiteral("1"));
        window->vars.iDialState = dialState;
        window->vars.iLinkState = dialState > 0 ? 0 : 1;
        window->ShowLoggerPanels(dialState == 0);
        window->ShowConnectionState(true);
    }

    void UseModem() { Control<QCheckBox>("chkModem")->setChecked(true); }

    void ExpectExitQuestion(const MessageBox::Request& box)
    {
        EXPECT_EQ(box.text, "Do you want to exit ?");
        EXPECT_EQ(box.caption, "Tovak PQ71, Exit Program");
        EXPECT_EQ(box.icon, MessageBox::Icon::Question);
        EXPECT_EQ(box.buttons, MessageBox::Buttons::YesNo);
        // Button 2 of Yes and No is No, so pressing Enter without reading does not end the
        // program.
        EXPECT_EQ(box.defaultButton, 2);
    }

    PtyLogger logger;
    // These start with the opposite of what the tests expect, so a test whose exit procedure never
    // ran cannot pass on them.
    bool portOpenAtExit = true;
    bool timersActiveAtExit = true;
    bool closingAtExit = false;
};

TEST_F(Closing, NoLeavesEverythingAsItWas)
{
    OpenLink();
    boxes.Queue(Answer::No);
    window->close();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectExitQuestion(boxes.Boxes()[0]);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Port().PortOpen());
    EXPECT_FALSE(window->vars.bClosing);
    EXPECT_TRUE(Control("cmdPort_1")->isEnabled());
}

TEST_F(Closing, DefaultAnswerIsNo)
{
    // No answer is queued, so the box returns its default, and the program goes on.
    window->close();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(exits, 0);
}

TEST_F(Closing, YesClosesTheLinkStopsTheTimersAndEndsTheProgram)
{
    OpenLink();
    window->ReadValueTimer().start(1000);
    window->ModemTimer().start();
    boxes.Queue(Answer::Yes);
    // Leaves through the menu entry, which must ask the same question as the close box and take
    // the same way out.
    Entry("smuExit")->trigger();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectExitQuestion(boxes.Boxes()[0]);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(portOpenAtExit);
    EXPECT_FALSE(timersActiveAtExit);
    EXPECT_TRUE(closingAtExit);
    EXPECT_EQ(window->Port().Tag(), "0");
    EXPECT_EQ(window->Logger(), nullptr);
    EXPECT_EQ(window->FileData(), nullptr);
    EXPECT_EQ(window->Graph(), nullptr);
}

TEST_F(Closing, YesUnloadsThePasswordDialog)
{
    window->PasswordDialog();
    // Makes sure the dialog exists before closing. Otherwise finding none afterwards would prove
    // nothing.
    ASSERT_NE(window->findChild<frmPass*>(), nullptr);
    boxes.Queue(Answer::Yes);
    window->close();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(window->findChild<frmPass*>(), nullptr);
}

TEST_F(Closing, YesClosesTheDataFileOnShow)
{
    auto file = std::make_shared<ktFileData>();
    file->OpenNew(dataFolder.filePath(QStringLiteral("shown.csv")));
    ASSERT_TRUE(file->IsOpen());
    // The test keeps its own shared pointer, so the file can still be asked whether it is open
    // after the window has let go of it.
    window->FileData() = file;
    boxes.Queue(Answer::Yes);
    window->close();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(file->IsOpen());
}

TEST_F(Closing, IsDeferredWhileALoggerCommandWaitsForItsReply)
{
    {
        // While this object lives, a command counts as under way and a close request is only
        // remembered. The block ends its life, which releases the request.
        FrmMain::LoggerExchange command(*window);
        // The user clicks the close box while the command waits, processing events.
        QTimer::singleShot(50, window.get(), &QWidget::close);
        mdlMain::Delay(0.3f);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(exits, 0);
        EXPECT_TRUE(window->isVisible());
    }
    // Queued after the command has ended and still in time: the remembered close runs from the
    // event loop during qWait, not while the object is destroyed.
    boxes.Queue(Answer::Yes);
    QTest::qWait(50);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    ExpectExitQuestion(boxes.Boxes()[0]);
    EXPECT_EQ(exits, 1);
}

TEST_F(Closing, DeferredCloseWaitsForTheLastOfNestedExchanges)
{
    auto outer = std::make_unique<FrmMain::LoggerExchange>(*window);
    {
        FrmMain::LoggerExchange liveRead(*window);
        window->close();
    }
    // The inner exchange is over but the outer one still runs. Giving the event loop time here
    // shows that the close waits for both.
    QTest::qWait(20);
    EXPECT_TRUE(boxes.Boxes().empty());
    outer.reset();
    boxes.Queue(Answer::No);
    QTest::qWait(20);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Closing, WaitsForTheModemToHangUp)
{
    OpenLink(1);
    UseModem();
    window->ModemTimer().start();
    // The modem timer finishes its hang-up a moment later and shuts the link down.
    QTimer::singleShot(300, window.get(), [this] { window->ShutDownLink(); });
    boxes.Queue(Answer::Yes);
    QElapsedTimer took;
    took.start();
    window->close();
    EXPECT_EQ(exits, 1);
    // close() must have waited for the hang-up at 300 ms. The lower bound leaves room for timer
    // inaccuracy, the upper one shows that it did not sit out the full limit.
    EXPECT_GE(took.elapsed(), 250);
    EXPECT_LT(took.elapsed(), 3000);
    EXPECT_FALSE(portOpenAtExit);
}

TEST_F(Closing, GivesUpOnASilentModemAfterTenSecondsAndClosesThePort)
{
    OpenLink(1);
    UseModem();
    window->ModemTimer().start();
    boxes.Queue(Answer::Yes);
    QElapsedTimer took;
    took.start();
    window->close();
    EXPECT_EQ(exits, 1);
    // Nothing shuts the link down here, so the wait runs to its limit. The exit then goes ahead
    // all the same, with the port closed and the timers stopped.
    EXPECT_GE(took.elapsed(), FrmMain::HangUpWaitMs - 100);
    EXPECT_LT(took.elapsed(), FrmMain::HangUpWaitMs + 2000);
    EXPECT_FALSE(portOpenAtExit);
    EXPECT_FALSE(timersActiveAtExit);
    EXPECT_FALSE(Control("cmdPort_1")->isEnabled());
}

TEST_F(Closing, ASecondCloseDuringTheExitWaitDoesNothing)
{
    OpenLink(1);
    UseModem();
    // The second close arrives at 100 ms, inside the wait that ends at 300 ms. It must neither ask
    // again nor start a second exit.
    QTimer::singleShot(100, window.get(), &QWidget::close);
    QTimer::singleShot(300, window.get(), [this] { window->ShutDownLink(); });
    boxes.Queue(Answer::Yes);
    window->close();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(exits, 1);
}

// ---- the help document ----

class HelpDocument : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The replacement records the address and returns viewerOpens as its result, so no real
        // viewer starts and a test can play one that fails.
        previous = DesktopLinks::Install([this](const QUrl& url) {
            opened.push_back(url);
            return viewerOpens;
        });
    }
    void TearDown() override
    {
        // The lambda holds a pointer to this fixture, so the former opener must be back before the
        // fixture is destroyed.
        DesktopLinks::Install(previous);
        MainWindowTest::TearDown();
    }

    // Writes just a PDF header, as the opener here never reads the content. The file is closed
    // when the QFile goes out of scope on return.
    QString WriteDocument()
    {
        QDir(programFolder.path()).mkpath(QStringLiteral("Help"));
        const QString path = programFolder.filePath(QStringLiteral("Help/PQ71_Document.pdf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        return path;
    }

    DesktopLinks::Opener previous;
    std::vector<QUrl> opened;
    bool viewerOpens = true;
    QTemporaryDir programFolder;
};

TEST_F(HelpDocument, OpensTheDocumentBesideTheProgram)
{
    const QString path = WriteDocument();
    window->OpenHelpDocument(programFolder.path());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(HelpDocument, AMissingDocumentIsReported)
{
    window->OpenHelpDocument(programFolder.path());
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].text.contains("missing"));
    EXPECT_TRUE(boxes.Boxes()[0].text.contains("PQ71_Document.pdf"));
}

TEST_F(HelpDocument, NoViewerIsReported)
{
    WriteDocument();
    viewerOpens = false;
    window->OpenHelpDocument(programFolder.path());
    // The document exists, so the opener is called once. Only its refusal leads to the message.
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].text.contains("PDF viewer"));
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(HelpDocument, TheMenuEntryOpensTheBuiltDocument)
{
    // Uses the document in the program's own folder, which must be there when the tests run. The
    // first five bytes show that it is a PDF before the menu entry is tried.
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/Help/PQ71_Document.pdf");
    QFile document(built);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << built.toStdString();
    EXPECT_TRUE(document.read(5) == "%PDF-");
    Entry("smuDocument")->trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(built));
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
