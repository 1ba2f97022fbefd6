/*
 * Checks the About box: its version line, texts, size, links, modal showing and the work area it
 * holds. The version line is tested as a static function with fixed dates and locales, the rest on
 * the box the main window owns. For those tests the fixture installs its own opener in
 * DesktopLinks, so a click is recorded in a list instead of starting a browser or mail program,
 * and a queue of answers decides whether each attempt succeeds. The opener outlives a single test,
 * so the former one is put back at the end.
 */
#include "MainWindowFixture.h"

#include "DesktopLinks.h"
#include "frmAbout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <deque>
#include <vector>

namespace {

struct VersionCase {
    int major, minor, revision;
    QDate fileDate;
    QLocale locale;
    const char* line;
};

class VersionLine : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionLine, VersionAndTheDateOfTheProgramFile)
{
    const VersionCase& c = GetParam();
    // An invalid date becomes a null QDateTime, for which the line ends after the version with no
    // brackets. The time of day never shows in the text.
    const QDateTime date = c.fileDate.isValid() ? QDateTime(c.fileDate, QTime(14, 30)) : QDateTime();
    EXPECT_EQ(frmAbout::VersionLine(c.major, c.minor, c.revision, date, c.locale), QString::fromUtf8(c.line));
}

const QLocale english(QLocale::English, QLocale::UnitedKingdom);

// The German row shows that only the month name follows the locale; the word Version and the order
// of the date stay.
INSTANTIATE_TEST_SUITE_P(Table, VersionLine, ::testing::Values(
    VersionCase{2, 3, 4, QDate(2010, 3, 5), english, "Version 2.3.4 ( 5 March 2010 )"},
    VersionCase{1, 0, 12, QDate(2024, 12, 25), english, "Version 1.0.12 ( 25 December 2024 )"},
    VersionCase{2, 3, 4, QDate(2010, 3, 5), QLocale(QLocale::German, QLocale::Germany),
                "Version 2.3.4 ( 5 M\u00e4rz 2010 )"},
    VersionCase{2, 3, 4, QDate(), english, "Version 2.3.4"}));

class AboutBox : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the window has to exist before its About box can be
        // taken.
        MainWindowTest::SetUp();
        about = &window->AboutBox();
        previous = DesktopLinks::Install([this](const QUrl& url) {
            opened.push_back(url);
            // With no answers queued each opening succeeds, so only the failure test needs to fill
            // the queue.
            if (answers.empty()) return true;
            const bool answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void TearDown() override
    {
        // The installed opener captures this fixture, so it must be gone before the fixture is
        // destroyed.
        DesktopLinks::Install(previous);
        MainWindowTest::TearDown();
    }

    QLabel* Label(const char* name) { return about->findChild<QLabel*>(QString::fromLatin1(name)); }
    void Click(const char* link)
    {
        about->show();
        QTest::mouseClick(Label(link), Qt::LeftButton);
    }

    frmAbout* about = nullptr;
    DesktopLinks::Opener previous;
    std::vector<QUrl> opened;
    std::deque<bool> answers;
};

TEST_F(AboutBox, LoadsHiddenWithItsCaptionLinesAndSize)
{
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), " PQ71 : About");
    // The sizes are written in units of 15 to a pixel: 4995 / 15 = 333 wide and 4005 / 15 = 267
    // high.
    EXPECT_EQ(about->size(), QSize(4995 / 15, 4005 / 15));
    EXPECT_EQ(Label("labAbout_0")->text(), "PQ71, Pressure Datalogger");
    EXPECT_EQ(Label("labAbout_5")->text(), "Website : ");
    EXPECT_EQ(Label("labAbout_6")->text(), "Email : ");
    EXPECT_EQ(Label("labURL")->toolTip(), "http://" + Label("labURL")->text() + "/");
    EXPECT_EQ(Label("labMail")->toolTip(), "mailto:" + Label("labMail")->text());
    for (const char* name : {"labAbout_2", "labAbout_3", "labAbout_4"}) EXPECT_FALSE(Label(name)->text().isEmpty());
}

TEST_F(AboutBox, ShowsTheProjectVersionAndTheDateOfThisProgram)
{
    // The running program is the test itself, so the expected date is read from its own file, not
    // fixed in the text.
    const QDate fileDate = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    EXPECT_EQ(Label("labAbout_1")->text(),
              QStringLiteral(PQ71_VERSION_TEXT) + " ( " + QLocale().toString(fileDate, "d MMMM yyyy") + " )");
}

TEST_F(AboutBox, ClosingOnlyHidesTheBox)
{
    about->show();
    about->close();
    EXPECT_FALSE(about->isVisible());
    // The same object is still there after the close, so it can be shown again without being
    // rebuilt.
    EXPECT_EQ(&window->AboutBox(), about);
    about->show();
    EXPECT_TRUE(about->isVisible());
    about->hide();
}

TEST_F(AboutBox, TheMenuShowsItModallyUntilOkEnterOrEscape)
{
    // 0 stands for a click on OK; the others are sent as keys.
    for (int key : {0, int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        bool shownModal = false;
        // Has to be queued before the trigger: the menu entry returns only when the modal box has
        // closed, so the check and the closing must run from inside its event loop.
        QTimer::singleShot(0, about, [&] {
            shownModal = about->isVisible() && about->isModal();
            if (key == 0)
                about->findChild<QPushButton*>("cmdOK")->click();
            else
                QTest::keyClick(about, Qt::Key(key));
        });
        Entry("smuAbout")->trigger();
        EXPECT_TRUE(shownModal) << key;
        EXPECT_FALSE(about->isVisible()) << key;
    }
}

TEST_F(AboutBox, EveryClickOnALinkOpensItsAddress)
{
    Click("labURL");
    Click("labURL");
    Click("labMail");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], QUrl(Label("labURL")->toolTip()));
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_EQ(opened[2].scheme(), "mailto");
    EXPECT_EQ(opened[2].path(), Label("labMail")->text());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(AboutBox, AFailedOpeningIsTriedOnceMore)
{
    // The second attempt succeeds, so the user sees no message. When both fail, as below, there is
    // no third attempt and one box names the address.
    answers = {false, true};
    Click("labURL");
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(boxes.Boxes().empty());

    opened.clear();
    answers = {false, false};
    Click("labMail");
    EXPECT_EQ(opened.size(), 2u);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].text.contains(Label("labMail")->toolTip()));
}

TEST_F(AboutBox, HoldsTheDesktopWorkArea)
{
    const SysInfo* area = about->findChild<SysInfo*>("sysArea");
    ASSERT_NE(area, nullptr);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(area->WorkArea(), available);
    // A work area 1920 pixels wide is reported as 1920 * 15 = 28800, while WorkArea() itself stays
    // in pixels.
    EXPECT_EQ(area->WorkAreaWidth(), available.width() * 15);
    EXPECT_EQ(area->WorkAreaHeight(), available.height() * 15);
    EXPECT_EQ(area->WorkAreaLeft(), available.left() * 15);
}

}  // namespace
