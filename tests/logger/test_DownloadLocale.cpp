// pq71_download run under locales that write their own digits: the data file keeps Latin
// digits and the logger's years, byte for byte.
#include "LoggerModel.h"
#include "PtyLogger.h"
#include "ToolRecords.h"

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
            // Ten records, a minute apart, so the range options have records to leave out.
            s.Record(10, ToolRecordCount);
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
    // LC_ALL overrides the other locale variables, so one inherited from the caller would
    // otherwise win. Only the tool's environment changes; the test itself stays in its own locale.
    for (const char* name : {"LANG", "LC_ALL", "LC_TIME", "LC_NUMERIC"}) env.insert(name, GetParam());
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(PQ71_DOWNLOAD_TOOL),
               {"--port", pty.DevicePath(), "--out", out, "--from", "2", "--to", "4"});
    ASSERT_TRUE(tool.waitForFinished(60000)) << "the tool did not finish";
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();

    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The digits of these scripts take two or three bytes in UTF-8, so a single one breaks the
    // comparison.
    EXPECT_EQ(file.readAll(), ToolFileOfRecords2To4);
}

// The test name keeps the first five characters, such as ar_EG, because the hyphen and dot of
// .UTF-8 are not allowed in it.
INSTANTIATE_TEST_SUITE_P(OwnDigits, DownloadUnderLocale,
                         ::testing::Values("ar_EG.UTF-8", "fa_IR.UTF-8", "my_MM.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5); });
