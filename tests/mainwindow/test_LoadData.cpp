// Load Data and Recover Data through the real window against a modelled logger on a
// pseudo-terminal: the dialog's range and the file's bytes, a rolled memory, the whole
// memory recovered, Abort and the retry question, an existing read-only file replaced
// only by a complete new one, and the report.
#include "MainWindowFixture.h"

#include "DataFileWriter.h"
#include "LoggerModel.h"
#include "LoggerPanel.h"
#include "PtyLogger.h"
#include "FileBytes.h"
#include "UnprivilegedUser.h"
#include "frmLoad.h"
#include "ktFileData.h"
#include "mdlForm.h"
#include "pq71Logger.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>

using State = LoggerModel::State;
using Answer = MessageBox::Answer;

namespace {

constexpr int StoreSeconds = 2;
// The modelled logger's channel: counts at 0 and 10 bar, scale 0 to 10.
constexpr int CountAt0Bar = 0x0199;
constexpr int CountAt10Bar = 0x0E66;
constexpr uid_t Nobody = 65534;

quint16 Raw(qint64 r)
{
    return quint16(CountAt0Bar + r % 3000);
}

float Value(quint16 raw)
{
    const float fraction = float(int(raw) - CountAt0Bar) / float(CountAt10Bar - CountAt0Bar);
    return float(std::nearbyint(double(10.0f * fraction) * 100.0) / 100.0);
}

class LoadData : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        model.AttachTo(pty);
        OpenPortOn(pty.DevicePath());
        window->Port().setTag(QStringLiteral("1"));
        window->Logger()->setTimeout(1000);
        window->vars.iLinkState = 1;
        window->ShowLoggerPanels(true);
        window->ShowConnectionState(true);
        window->SelectTab(FrmMain::TabLogger);
        window->EnableLoggerCommands(true);
    }

    void TearDown() override
    {
        if (window->Port().PortOpen()) window->Port().setPortOpen(false);
        mdlMain::SetDelayFactor(1.0);
        MainWindowTest::TearDown();
    }

    frmLoad& dialog() { return window->LoadDialog(); }
    template <class T>
    T* Part(const char* name)
    {
        return dialog().findChild<T*>(QString::fromLatin1(name));
    }
    QString Path(const QString& name) { return QDir(dataFolder.path()).filePath(name + QStringLiteral(".csv")); }

    // Acts on the dialog once it is in edit mode, from inside its modal loop.
    void WhenChoosing(std::function<void()> act)
    {
        auto* poll = new QTimer(window.get());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, window.get(), [this, poll, act] {
            if (!dialog().isVisible() || !Part<QPushButton>("cmdOK")->isEnabled()) return;
            poll->stop();
            poll->deleteLater();
            act();
        });
        poll->start();
    }

    void Choose(const QString& name, const QString& start = QString(), const QString& stop = QString())
    {
        WhenChoosing([=, this] {
            offered = {Part<QLineEdit>("txtStart")->text(), Part<QLineEdit>("txtStop")->text(),
                       Part<QLineEdit>("txtTimeStart")->text(), Part<QLineEdit>("txtTimeStop")->text()};
            Part<QComboBox>("cmbFile")->setEditText(name);
            if (!start.isEmpty()) Part<QLineEdit>("txtStart")->setText(start);
            if (!stop.isEmpty()) Part<QLineEdit>("txtStop")->setText(stop);
            Part<QPushButton>("cmdOK")->click();
        });
    }

    void Run(const char* entry) { Entry(entry)->trigger(); }

    // The file a download of these records writes, built apart from the window.
    QByteArray ExpectedFile(qint64 firstRecord, qint64 count, DateValue firstTime, bool recovery = false)
    {
        RecordTimes times;
        RecordValues values(1);
        for (qint64 i = 0; i < count; ++i) {
            times.push_back(DateValues::AddSeconds(firstTime, double(i * StoreSeconds)));
            values[0].push_back(Value(Raw(firstRecord + i)));
        }
        const pq71Logger& logger = *window->Logger();
        DataFileWriter::Facts facts;
        facts.loggerName = logger.Name();
        facts.storeTime = StoreSeconds;
        facts.scaleTop = logger.ChMax(0);
        facts.scaleBottom = logger.ChMin(0);
        facts.channelName = logger.ChName(0);
        facts.recovery = recovery;
        const QString path = expected.filePath(QStringLiteral("expected.csv"));
        QFile::remove(path);
        DataFileWriter::Write(path, facts, times, values);
        return ReadBytes(path);
    }

    const MessageBox::Request* BoxStartingWith(const QString& start)
    {
        for (const MessageBox::Request& r : boxes.Boxes())
            if (r.text.startsWith(start)) return &r;
        return nullptr;
    }

    static DateValue StartTime() { return mdlMain::ParseDateTimeText(QStringLiteral("15/3/2008 12:00:00")); }

    struct Offered {
        QString start, stop, startTime, stopTime;
    } offered;
    LoggerModel model;
    PtyLogger pty;
    QTemporaryDir expected;
};

void FullStop2000(State& s)
{
    s.Record(2000, Raw);
    s.SetStoreTime(StoreSeconds);
    s.ready = false;
}

// Straight after the port opened (no configuration read yet): the counts and the scale
// are read before the records are decoded.
TEST_F(LoadData, AFullStopLoggerIntoANewFile)
{
    model.Change(FullStop2000);
    Choose(QStringLiteral("site"));
    Run("smuLoadData");

    EXPECT_EQ(offered.start, "1");
    EXPECT_EQ(offered.stop, "2000");
    EXPECT_EQ(offered.startTime, "15/03/2008  12:00:00");
    EXPECT_EQ(offered.stopTime, "15/03/2008  13:06:38");
    const QByteArray written = ReadBytes(Path("site"));
    EXPECT_TRUE(written == ExpectedFile(0, 2000, StartTime())) << written.left(400).toStdString();
    // Read-only once written.
    EXPECT_EQ(QFile::permissions(Path("site")) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    const MessageBox::Request* report = BoxStartingWith(QStringLiteral("Load Data Success ."));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->caption, "Tovak PQ71");
    EXPECT_EQ(report->icon, MessageBox::Icon::Information);
    const QStringList lines = report->text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[2], "Load to File = " + mdlForm::ShortenPath(Path("site"), 1, 1));
    EXPECT_EQ(lines[3], "Total Record = 2000");
    EXPECT_TRUE(lines[4].startsWith("Load Time = ") && lines[4].endsWith("  sec")) << lines[4].toStdString();
    EXPECT_EQ(lines[5], "Total Retry = 0");
    // The file went into the listed folder: the list is read again when next shown.
    EXPECT_TRUE(mdlMain::DataFolder.isEmpty());
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(window->Tabs().isEnabled());
    EXPECT_FALSE(window->IsExchangeRunning());
}

// Before the dialog: the model check, one read of the main configuration, then the model
// word for the download.
TEST_F(LoadData, TheMainConfigurationIsReadOnceBeforeTheDialog)
{
    model.Change(FullStop2000);
    Choose(QStringLiteral("site"));
    pty.ClearLog();
    Run("smuLoadData");
    // Up to the dialog's first reading of the record state ("#RC").
    QStringList before;
    for (const QByteArray& c : pty.Commands()) {
        if (c.startsWith("#RC")) break;
        before << QString::fromLatin1(c.left(3));
    }
    EXPECT_EQ(before.count(QStringLiteral("#RI")), 1) << before.join(u' ').toStdString();
    EXPECT_EQ(before.last(), "#RV") << before.join(u' ').toStdString();
}

TEST_F(LoadData, APartOfARolledMemory)
{
    // 131528 records written into 130528: the oldest one held is record 1001.
    model.Change([](State& s) {
        s.RollOver(131528, Raw);
        s.SetStoreTime(StoreSeconds);
        s.ready = false;
    });
    Choose(QStringLiteral("rolled"), QStringLiteral("3"), QStringLiteral("1502"));
    Run("smuLoadData");
    EXPECT_EQ(offered.stop, "130528");
    EXPECT_EQ(offered.startTime, "15/03/2008  12:33:20");
    // Dialog records 3 to 1502 are the logger's records 1003 to 2502.
    EXPECT_TRUE(ReadBytes(Path("rolled")) == ExpectedFile(1002, 1500, DateValues::AddSeconds(StartTime(), 1002.0 * 2)));
    EXPECT_NE(BoxStartingWith(QStringLiteral("Load Data Success .")), nullptr);
}

TEST_F(LoadData, RecoverDataOfTheWholeMemory)
{
    model.Change(FullStop2000);
    Choose(QStringLiteral("recovered"));
    Run("smuRecoverData");
    EXPECT_EQ(offered.stop, "130528");
    ktFileData file;
    ASSERT_TRUE(file.TestFile(Path("recovered")));
    EXPECT_EQ(file.RecordCount(), 130528);
    EXPECT_TRUE(file.Recovery());
    EXPECT_DOUBLE_EQ(file.StartTime(), StartTime());
    file.OpenFile(Path("recovered"));
    QString lines;
    file.GetData(1, file.RecordCount(), lines);
    const QStringList records = lines.split(u'\r');
    ASSERT_GE(records.size(), 2000);
    for (int k : {0, 1, 1999}) {
        const double v = records[k].section(u',', 2, 2).toDouble();
        EXPECT_NEAR(v, Value(Raw(k)), 1e-6) << k;
    }
    const MessageBox::Request* report = BoxStartingWith(QStringLiteral("Recover Data Success ."));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->text.contains("Total Record = 130528"));
}

TEST_F(LoadData, CancelInTheDialogTouchesNoFile)
{
    model.Change(FullStop2000);
    WhenChoosing([this] { Part<QPushButton>("cmdCancel")->click(); });
    Run("smuLoadData");
    ASSERT_NE(BoxStartingWith(QStringLiteral("Cancel load data")), nullptr);
    EXPECT_TRUE(QDir(dataFolder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(window->Tabs().isEnabled());
}

// An old file of the name stays byte for byte when the download ends without records.
class KeptFiles : public LoadData, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeptFiles, WhenTheDownloadEndsWithoutRecords)
{
    model.Change(FullStop2000);
    const QByteArray old = "Tovak,PQ71 Data\r\nVersion,1\r\nold content";
    {
        QFile f(Path("site"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    QFile::setPermissions(Path("site"), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    boxes.Queue(Answer::Yes);  // replace it
    const std::string way = GetParam();
    if (way == "Abort") {
        // Abort, answered Yes, once the first blocks came.
        auto* abort = new QTimer(window.get());
        abort->setInterval(1);
        QObject::connect(abort, &QTimer::timeout, window.get(), [this, abort] {
            int blocks = 0;  // record-memory reads of 512 bytes
            for (const QByteArray& c : pty.Commands()) blocks += c.startsWith("#RE") && c.mid(7, 4) == "0200";
            if (!Part<QPushButton>("cmdAbort")->isEnabled() || !dialog().isVisible() || blocks < 3) return;
            abort->stop();
            boxes.Queue(Answer::Yes);
            Part<QPushButton>("cmdAbort")->click();
        });
        abort->start();
    } else {
        // A block that keeps failing, and No to the retry question.
        model.BadSum("#RE04000200", -1);
        boxes.Queue(Answer::No);
    }
    Choose(QStringLiteral("site"));
    Run("smuLoadData");

    EXPECT_EQ(ReadBytes(Path("site")), old);
    EXPECT_EQ(BoxStartingWith(QStringLiteral("Load Data Success")), nullptr);
    if (way == "RetryNo") {
        const MessageBox::Request* retry = BoxStartingWith(QStringLiteral("Check sum (EEProm) error"));
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->text, "Check sum (EEProm) error\r\n\r\nDo you want to retry ?");
        EXPECT_EQ(retry->caption, "Loading Error");
    }
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(window->Tabs().isEnabled());
    EXPECT_TRUE(window->Logger()->AbortLoad());
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptFiles, ::testing::Values("Abort", "RetryNo"));

TEST_F(LoadData, TheRetryQuestionAnsweredYesReadsTheBlockAgain)
{
    model.Change(FullStop2000);
    model.BadSum("#RE04000200", 3);  // three attempts of the first block fail
    boxes.Queue(Answer::Yes);
    Choose(QStringLiteral("retried"));
    Run("smuLoadData");
    const MessageBox::Request* retry = BoxStartingWith(QStringLiteral("Check sum (EEProm) error"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->defaultButton, 1);
    EXPECT_TRUE(ReadBytes(Path("retried")) == ExpectedFile(0, 2000, StartTime()));
    EXPECT_NE(BoxStartingWith(QStringLiteral("Load Data Success .")), nullptr);
}

TEST_F(LoadData, TheReportCountsTheRepeatedBlocks)
{
    model.Change(FullStop2000);
    model.BadSum("#RE04000200", 2);  // the third attempt is read
    model.BadSum("#RE06000200", 1);
    Choose(QStringLiteral("repeated"));
    Run("smuLoadData");
    EXPECT_EQ(BoxStartingWith(QStringLiteral("Check sum (EEProm) error")), nullptr);
    const MessageBox::Request* report = BoxStartingWith(QStringLiteral("Load Data Success ."));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->text.endsWith("Total Retry = 3")) << report->text.toStdString();
    EXPECT_TRUE(ReadBytes(Path("repeated")) == ExpectedFile(0, 2000, StartTime()));
}

// A user who may write the folder replaces a read-only data file he does not own with
// the complete new one; the file on show, if it was that file, is closed.
TEST_F(LoadData, AnUnprivilegedUserReplacesAReadOnlyFileOnShow)
{
    model.Change(FullStop2000);
    ASSERT_EQ(::chmod(QFile::encodeName(dataFolder.path()).constData(), 0777), 0);
    const QString old = Path("site");
    {
        DataFileWriter::Facts facts;
        facts.loggerName = QStringLiteral("old");
        facts.channelName = QStringLiteral("Pi");
        DataFileWriter::Write(old, facts, RecordTimes{StartTime()}, RecordValues{{1.0f}});
    }
    window->FileData() = std::make_shared<ktFileData>();
    window->FileData()->OpenFile(old);
    window->EnableDataTabs(true);
    mdlMain::DataFileLabel = QStringLiteral("site.csv");

    boxes.Queue(Answer::Yes);
    Choose(QStringLiteral("site"));
    {
        const UnprivilegedUser nobody;
        Run("smuLoadData");
    }
    EXPECT_TRUE(ReadBytes(old) == ExpectedFile(0, 2000, StartTime()));
    ASSERT_NE(BoxStartingWith(QStringLiteral("This folder already contains a file named 'site.csv'.")), nullptr);
    EXPECT_NE(BoxStartingWith(QStringLiteral("Load Data Success .")), nullptr);
    EXPECT_FALSE(window->FileData()->IsOpen());
    EXPECT_FALSE(window->Tabs().isTabEnabled(FrmMain::TabDataTable));
    EXPECT_TRUE(mdlMain::DataFileLabel.isEmpty());
    if (::geteuid() == 0) {
        struct stat st {};
        ::stat(QFile::encodeName(old).constData(), &st);
        EXPECT_EQ(st.st_uid, Nobody);
    }
}

// A user who may not write the folder: the write fails, the box says so, and the old
// file stays byte for byte.
TEST_F(LoadData, AFailedWriteKeepsTheOldFile)
{
    model.Change(FullStop2000);
    const QString old = Path("site");
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(dataFolder.path()).constData(), 0555), 0);
    boxes.Queue(Answer::Yes);
    Choose(QStringLiteral("site"));
    {
        const UnprivilegedUser nobody;
        Run("smuLoadData");
    }
    ::chmod(QFile::encodeName(dataFolder.path()).constData(), 0700);
    EXPECT_EQ(ReadBytes(old), "old");
    EXPECT_EQ(BoxStartingWith(QStringLiteral("Load Data Success")), nullptr);
    const MessageBox::Request& failure = boxes.Boxes().back();
    EXPECT_EQ(failure.caption, "Tovak PQ71, Load Data Failed");
    EXPECT_EQ(failure.icon, MessageBox::Icon::Critical);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(window->Logger()->AbortLoad());
    EXPECT_TRUE(window->Tabs().isEnabled());
}

// Recover Data started inside a live read waits for it like every other command, and
// runs from its start once the read has ended.
TEST_F(LoadData, RecoverDataWaitsForALiveReadInFlight)
{
    model.Change(FullStop2000);
    window->Logger()->ReadConfig();  // the live read needs the channel's counts
    model.Distort("#RA1", [](const QByteArray&, const QByteArray& reply) { return PtyLogger::Reply{{reply, 300}}; },
                  1);
    WhenChoosing([this] { Part<QPushButton>("cmdCancel")->click(); });
    QTimer::singleShot(100, window.get(), [this] {
        ASSERT_TRUE(window->IsLiveReadInFlight());
        Run("smuRecoverData");
        // Held: the window is locked and nothing of the command went out yet.
        EXPECT_FALSE(window->Tabs().isEnabled());
        EXPECT_FALSE(dialog().isVisible());
    });
    pty.ClearLog();
    window->LiveReadTick(false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return BoxStartingWith(QStringLiteral("Cancel recover data")); }, 5000));

    const std::vector<PtyLogger::Received> got = pty.ReceivedCommands();
    auto firstOf = [&](const QByteArray& prefix) {
        for (const PtyLogger::Received& r : got)
            if (r.command.startsWith(prefix)) return &r;
        return static_cast<const PtyLogger::Received*>(nullptr);
    };
    const PtyLogger::Received* read = firstOf("#RA1");
    const PtyLogger::Received* recover = firstOf("#RV");
    ASSERT_NE(read, nullptr);
    ASSERT_NE(recover, nullptr);
    EXPECT_GE(recover->at, read->replyDone);
    EXPECT_TRUE(window->Tabs().isEnabled());
}

TEST_F(LoadData, AnInvalidMemoryPointsToRecoverData)
{
    model.Change([](State& s) {
        FullStop2000(s);
        s.clock = "000000010100";  // the clock was never set
    });
    Run("smuLoadData");
    const MessageBox::Request* hint = BoxStartingWith(QStringLiteral("This module is not available for normal-load data"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text, "This module is not available for normal-load data, you may choose to recover data by use "
                          "menu...\r\nLogger >> Recover Data");
    EXPECT_EQ(hint->icon, MessageBox::Icon::Information);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(window->Tabs().isEnabled());
}

}  // namespace
