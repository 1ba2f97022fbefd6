// Writes the seed corpus of the fuzz targets with the program's own writers:
//   make_seeds OUTPUT_FOLDER   (tests/fuzz/corpus)
#include "DataFileWriter.h"
#include "LoggerModel.h"
#include "ModuleError.h"
#include "PhoneBookFile.h"
#include "SettingsFile.h"
#include "ScriptedStream.h"
#include "ConfigFile.h"
#include "ktFileData.h"
#include "mdlMain.h"
#include "mscPort.h"
#include "pq71Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// Values climb in quarters from -1.0 to 3.0 and start again every 17 records, so record index 5
// holds 0.25. Times advance one minute per record, in step with the store time of 60 given in the
// facts.
void writeDataFile(const QString& path, int records, bool recovery)
{
    // Some platforms, Windows among them, refuse to delete a read-only file, so owner write is set
    // before the old seed is removed.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(path);
    ktFileData::RecordTimes times;
    ktFileData::RecordValues values(1);
    const DateValue start = mdlMain::ParseDateTimeText(QStringLiteral("5/3/2008 14:07:09"));
    for (int i = 0; i < records; ++i) {
        times.push_back(start + i * 60 * mdlMain::OneSecond);
        values[0].push_back(static_cast<float>(i % 17) * 0.25f - 1.0f);
    }
    DataFileWriter::Facts facts;
    facts.loggerName = QStringLiteral("Station 12");
    facts.storeTime = 60;
    facts.channelName = QStringLiteral("Pi1");
    facts.recovery = recovery;
    DataFileWriter::Write(path, facts, times, values);
    // The owner needs write access afterwards as well: main reopens two_groups.csv to cut it
    // short.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// QFile creates no folders, so the target's folder has to exist before this is called; main makes
// them ahead of the writers that use it. An existing seed is replaced.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// Configuration files as the manager saves them: each record mode, averaging on and off,
// the shortest and longest store times, and a name holding a bare line feed (lines end
// only in CR LF).
void writeConfigSeeds(const QDir& out)
{
    // This writer makes its own folder, unlike the others, which rely on main.
    out.mkpath(QStringLiteral("fuzz_configfile"));
    const QString folder = out.filePath(QStringLiteral("fuzz_configfile"));
    ConfigFile::Settings settings;
    settings.loggerName = QStringLiteral("PQ71");
    settings.samplingRate = QStringLiteral("60");
    settings.channelName = QStringLiteral("PI1");
    settings.maxScale = QStringLiteral("100.0");
    settings.minScale = QStringLiteral("0.0");
    ConfigFile::WriteConfigFile(folder, QStringLiteral("hourly"), settings);
    // One Settings object is changed step by step, so each later file inherits what is not set
    // again: "longest" and "line_feed" keep mode 1, averaging and the negative scales of
    // "rolling". Moving a block changes the seeds after it.
    settings.recordMode = 1;
    settings.average = true;
    settings.storeSpan = 2;
    settings.samplingRate = QStringLiteral("2");
    settings.maxScale = QStringLiteral("-0.5");
    settings.minScale = QStringLiteral("-9999.9");
    ConfigFile::WriteConfigFile(folder, QStringLiteral("rolling"), settings);
    settings.storeSpan = 18 * 3600;
    settings.samplingRate = QStringLiteral("32400");
    ConfigFile::WriteConfigFile(folder, QStringLiteral("longest"), settings);
    settings.loggerName = QStringLiteral("PQ71\nNorth");
    ConfigFile::WriteConfigFile(folder, QStringLiteral("line_feed"), settings);
}

// The model's own piece boundaries are dropped here; asPieces cuts the joined reply anew for the
// seed.
QByteArray modelReply(LoggerModel& model, const QByteArray& command)
{
    QByteArray bytes;
    for (const auto& piece : model.Answer(command)) bytes += piece.bytes;
    return bytes;
}

// A reply in the fuzz targets' piece form: pieces of at most 63 bytes, the last marked.
QByteArray asPieces(const QByteArray& reply)
{
    // The loop below writes nothing for an empty reply, and the next reply's bytes would then take
    // its place in the seed. The single zero byte keeps the order.
    if (reply.isEmpty()) return QByteArray(1, '\0');
    QByteArray out;
    for (qsizetype at = 0; at < reply.size(); at += 63) {
        const QByteArray piece = reply.mid(at, 63);
        const bool last = at + 63 >= reply.size();
        // The low six bits hold the piece's size, which is why a piece stops at 63 bytes, and 0x40
        // marks the last one. A reply of 100 bytes becomes 0x3F and 63 bytes, then 0x65 and 37
        // bytes. One of exactly 63 gets 0x7F and no empty piece after it.
        out += char(piece.size() | (last ? 0x40 : 0));
        out += piece;
    }
    return out;
}

// Good replies of the model to single commands, for the reply readers.
void writeReplySeeds(const QDir& out)
{
    LoggerModel model;
    const QList<QByteArray> commands = {"#RV\r", "#RT\r", "#RA1\r", "#RA0\r", "#RD\r", "#RC\r",
                                        "#RB\r", "#RS\r", "#RK\r", "#RL\r", "#RI\r", "#RM\r",
                                        "#RE002000470\r", "#RE001200090\r", "#RE004D00020\r",
                                        "#RE030000060\r"};
    for (const QByteArray& command : commands) {
        QByteArray reply = modelReply(model, command);
        // The reply readers get the reply without its closing byte; the transact seed below puts a
        // carriage return back, as that target reads a whole exchange.
        reply.chop(1);
        // The name is the command without its "#" and carriage return, so "#RA1\r" is saved as
        // RA1.
        const QString name = QString::fromLatin1(command.mid(1, command.size() - 2));
        writeFile(out.filePath(QStringLiteral("fuzz_replies/") + name), reply);
        // The leading byte is the mode fuzz_transact reads first: 0x03 sets bEnd and bLen for
        // memory reads, 0x01 sets bEnd alone. Both leave the length and the retry count at 0.
        writeFile(out.filePath(QStringLiteral("fuzz_transact/") + name),
                  QByteArray(1, char(command.startsWith("#RE") ? 0x03 : 0x01)) + asPieces(reply + '\r'));
    }
}

// The model's replies to every exchange of each command family, in the order the
// logger object asks for them.
void writeCommandSeeds(const QDir& out)
{
    // The numbers have to match the switch of runCommand in fuzz_commands.cpp. A new model for
    // each keeps one command's changes out of the next seed.
    for (int which = 0; which < 16; ++which) {
        LoggerModel model;
        QByteArray recorded;
        // The logger gets the whole reply at once while the same bytes are kept in piece form, so
        // the seed follows the order of the logger's own questions.
        ScriptedStream stream([&](const QByteArray& written) -> std::vector<QByteArray> {
            const QByteArray reply = modelReply(model, written);
            recorded += asPieces(reply);
            return {reply};
        });
        mscPort port;
        port.setStream(&stream);
        port.setPortOpen(true);
        pq71Logger logger(&port);
        logger.setTimeout(20);
        try {
            switch (which) {
            case 0: logger.RTC(); break;
            case 1: logger.GetVersion(); break;
            case 2: logger.GetModule(); break;
            case 3: logger.IsReady(); break;
            case 4: logger.ReadRecordEnabled(); break;
            case 5: logger.ReadAi(0); break;
            case 6: logger.ReadBatt(); break;
            case 7: logger.GetNumRing(); break;
            case 8: logger.ReadConfigMain(); break;
            case 9: logger.ReadConfig(); break;
            case 10: logger.ChkPassword(QStringLiteral("secret")); break;
            case 11: logger.GetOffset(0); break;
            case 12: logger.GetRecordCount(); break;
            case 13: logger.GetMaxScale(0); logger.GetMin0Bar(0); break;
            case 14: logger.setStoreTime(60); logger.WriteConfig(); break;
            case 15: logger.ExpandPointer(); break;
            }
        } catch (const ModuleError& e) {
            // A failed command is only reported; its seed is still written with the replies
            // recorded up to then.
            std::fprintf(stderr, "seed %d: %s\n", which, e.what());
        }
        // The target reads two command bytes, so the number is written twice. The recorded replies
        // come from a single run of the command.
        writeFile(out.filePath(QStringLiteral("fuzz_commands/command_%1").arg(which, 2, 10, QLatin1Char('0'))),
                  QByteArray(2, char(which)) + recorded);
    }
}

// The model's replies to the record blocks of a few downloads.
void writeDownloadSeeds(const QDir& out)
{
    // The records and the store time equal those of loggerWith2000Records in fuzz_download.cpp. If
    // the two part, the recorded blocks no longer fit the configuration that target's model
    // reports.
    LoggerModel::State state = LoggerModel::Calibrated();
    state.Record(2000, [](qint64 r) { return static_cast<quint16>(0x0199 + r % 3000); });
    state.SetStoreTime(60);
    // Each pair is the raw bytes a and b, which the target turns into first = 1 + 4a and count = 1
    // + 4b. So {10, 200} loads records 41 to 841, 801 of them, well within the 2000 recorded.
    for (const auto& [a, b] : {std::pair{0, 0}, std::pair{2, 3}, std::pair{10, 200}}) {
        LoggerModel model(state);
        QByteArray recorded;
        ScriptedStream stream([&](const QByteArray& written) -> std::vector<QByteArray> {
            const QByteArray reply = modelReply(model, written);
            // Only record blocks are kept, as the target answers the other commands from its
            // model. The rule is that of isRecordBlock: the digit at index 11 is the bank, and in
            // bank 0 addresses below 1024 are EEPROM. "#RE002000470\r" reads address 32 of bank 0
            // and is left out.
            const bool block = written.startsWith("#RE") && (written[11] != '0' || written.mid(3, 4).toUInt(nullptr, 16) >= 1024);
            if (block) recorded += asPieces(reply);
            return {reply};
        });
        mscPort port;
        port.setStream(&stream);
        port.setPortOpen(true);
        pq71Logger logger(&port);
        try {
            logger.ReadConfig();
            ktFileData::RecordTimes times;
            ktFileData::RecordValues values;
            const qint64 first = 1 + a * 4;
            logger.LoadData(times, values, first, first + b * 4, 0);
        } catch (const ModuleError& e) {
            std::fprintf(stderr, "download seed: %s\n", e.what());
        }
        // The byte 200 does not fit a signed char, but the bits written are the same 0xC8, which
        // the target reads back as 200.
        writeFile(out.filePath(QStringLiteral("fuzz_download/range_%1_%2").arg(a).arg(b)),
                  QByteArray(1, char(a)) + QByteArray(1, char(b)) + recorded);
    }
}

// Settings files as the window writes them, and one written by hand in another order.
void writeSettingsSeeds(const QDir& out)
{
    const QString folder = out.filePath(QStringLiteral("fuzz_settings/"));
    SettingsFile::Write(folder + QStringLiteral("closed"), {});
    SettingsFile::Write(folder + QStringLiteral("modem"),
                        {QStringLiteral("7"), true, QStringLiteral("9600"), QStringLiteral("0812345678")});
    // The last line has no line end, so the reader also meets a file that stops right after a
    // value.
    writeFile(folder + QStringLiteral("reordered"), "DialNumber,021\r\nBaudRate,57600\r\nUseModem,0\r\nLoggerPort,16");
}

// Phone books as the panel saves them.
void writePhoneBookSeeds(const QDir& out)
{
    const QString folder = out.filePath(QStringLiteral("fuzz_phonebook/"));
    // A book with one entry whose name and number are both empty.
    PhoneBookFile::Write(folder + QStringLiteral("empty_row"), PhoneBookFile::Clip({{}}));
    PhoneBookFile::Write(folder + QStringLiteral("two"), QStringLiteral("A\t123\rB\t456"));
    std::vector<PhoneBookFile::Entry> full;
    // The book is filled up to its limit, with numbers padded to four digits: entry 1 gets
    // 08120001.
    for (int i = 1; i <= PhoneBookFile::MaxEntries; ++i)
        full.push_back({QStringLiteral("Station %1").arg(i), QStringLiteral("0812%1").arg(i, 4, 10, QLatin1Char('0'))});
    PhoneBookFile::Write(folder + QStringLiteral("full"), PhoneBookFile::Clip(full));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_seeds OUTPUT_FOLDER\n");
        return 2;
    }
    mdlMain::ReadLocaleSettings();
    mdlMain::SetDelayFactor(0.0);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const char* target : {"fuzz_replies", "fuzz_transact", "fuzz_commands", "fuzz_download"})
        out.mkpath(QString::fromLatin1(target));
    writeReplySeeds(out);
    writeCommandSeeds(out);
    writeDownloadSeeds(out);
    for (const char* target : {"fuzz_settings", "fuzz_phonebook"}) out.mkpath(QString::fromLatin1(target));
    writeSettingsSeeds(out);
    writePhoneBookSeeds(out);
    out.mkpath(QStringLiteral("fuzz_datafile"));
    writeDataFile(out.filePath(QStringLiteral("fuzz_datafile/normal.csv")), 12, false);
    writeDataFile(out.filePath(QStringLiteral("fuzz_datafile/recover.csv")), 5, true);
    // Two records to a line above 65520 records; the seed keeps to a few lines' worth by
    // being cut after its header, which the reader must refuse cleanly.
    writeDataFile(out.filePath(QStringLiteral("fuzz_datafile/two_groups.csv")), 65523, false);
    QFile big(out.filePath(QStringLiteral("fuzz_datafile/two_groups.csv")));
    // ReadWrite keeps the content. WriteOnly alone would empty the file, and resize would then
    // leave 4000 bytes with none of the header.
    big.open(QIODevice::ReadWrite);
    big.resize(4000);
    writeConfigSeeds(out);
    return 0;
}
