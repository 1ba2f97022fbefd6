// pq71_download run under locales that write their own digits: the data file keeps Latin
// digits and the logger's years, byte for byte.
#include "LoggerModel.h"
#include "PtyLogger.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using State = LoggerModel::State;

namespace {

class DownloadUnderLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        model.Change([](State& s) {
            s.SetStoreTime(60);
            s.Record(10, [](qint64 r) { return quint16(r == 1 ? 0x0199 : r == 2 ? 0x0E66 : r == 3 ? 0x0400 : 0x0800); });
        });
        model.AttachTo(pty);
    }

    QTemporaryDir folder;
    LoggerModel model;
    PtyLogger pty;
};

}  // namespace

TEST_P(DownloadUnderLocale, WritesLatinDigitsAndTheLoggersYears)
{
    const QString out = folder.filePath("records.csv");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LC_TIME", "LC_NUMERIC"}) env.insert(name, GetParam());
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(PQ71_DOWNLOAD_TOOL),
               {"--port", pty.DevicePath(), "--out", out, "--from", "2", "--to", "4"});
    ASSERT_TRUE(tool.waitForFinished(60000)) << "the tool did not finish";
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();

    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              "Tovak,PQ71 Data\r\n"
              "Version,1\r\n"
              "Logger Name,Logger 1,,,Plot Color,15\r\n"
              "Channel,1,,,Record in Graph,3\r\n"
              "Store Time,00:01:00,,,Axis,Grid,Major,Minor,Top,Bottom\r\n"
              "Record Count,3,,,Time,0,5,4,,\r\n"
              "Begin Time,15/3/2008,12:01:00,,Left,0,2,2,10,0\r\n"
              "End Time,15/3/2008,12:03:00,,Right,0,10,2,100,0\r\n"
              "\r\n"
              "Data Name,Unit,Axis,Color,Max,Max Count,Min,Min Count\r\n"
              "Pi1,,1,9,10,1,0,1\r\n"
              "\r\n"
              "Date,Time,Pi1\r\n"
              "15/3/2008,12:01:00,0\r\n"
              "15/3/2008,12:02:00,10\r\n"
              "15/3/2008,12:03:00,1.88");
}

INSTANTIATE_TEST_SUITE_P(OwnDigits, DownloadUnderLocale,
                         ::testing::Values("ar_EG.UTF-8", "fa_IR.UTF-8", "my_MM.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5); });
