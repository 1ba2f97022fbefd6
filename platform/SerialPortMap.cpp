/*
 * Builds the COM number table from scratch at each query, in three passes that fill one shared
 * Assignment. The order of the passes is their precedence: each takes only numbers still free and
 * devices whose real path is not yet recorded. Devices are compared by the path behind their
 * links, so a link and its target count as one. Nothing is kept between calls, so looking up a
 * single number costs a full scan.
 */
#include "SerialPortMap.h"

#include "mdlMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int BuiltInPorts = 4;
constexpr qint64 LongestNamedPath = 4096;

// The number of a ports-folder entry "COMn" (any case), 0 for any other name.
int UserPortNumber(const QString& entryName)
{
    // Two digits at most and no leading zero: "com16" gives 16 and "COM07" gives 0. "COM17"
    // matches too, and the range check at the end turns it into 0.
    static const QRegularExpression pattern(QStringLiteral("^COM([1-9][0-9]?)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(entryName);
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    return n <= SerialPortMap::MaxNumber ? n : 0;
}

// The device a ports-folder entry names: a link's target, or the first line of a file.
QString NamedDevice(const QFileInfo& entry)
{
    // Links come first because isFile() looks through a link and is false once the device is gone,
    // while the target can still be named.
    if (entry.isSymLink()) return entry.symLinkTarget();
    if (!entry.isFile()) return QString();
    QFile file(entry.filePath());
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QString line = QString::fromLocal8Bit(file.readLine(LongestNamedPath)).trimmed();
    if (line.isEmpty()) return QString();
    return entry.dir().absoluteFilePath(line);
}

// The path behind every link, "" when nothing is there.
QString RealPath(const QString& path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() || QFileInfo(real).isDir() ? QString() : real;
}

// Orders device names by their stem, then by their number ("ttyUSB2" before "ttyUSB10").
bool DeviceNameLess(const QString& a, const QString& b)
{
    // The lazy stem leaves the whole run of digits to the second group: "ttyUSB10" splits into
    // "ttyUSB" and 10, where a greedy stem would leave only the 0.
    static const QRegularExpression numbered(QStringLiteral("^(.*?)([0-9]+)$"));
    const QRegularExpressionMatch ma = numbered.match(a);
    const QRegularExpressionMatch mb = numbered.match(b);
    if (ma.hasMatch() && mb.hasMatch() && ma.captured(1) == mb.captured(1))
        return ma.captured(2).toULongLong() < mb.captured(2).toULongLong();
    return a < b;
}

SerialPortMap::RealPortTest QtRealPortTest()
{
    // The port list is read once and copied into the returned test, so one test answers from the
    // same list throughout.
    QSet<QString> names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names.insert(info.portName());
    return [names](const QString& name) { return names.contains(name); };
}

}  // namespace

// The numbers handed out so far and the devices they stand for.
struct SerialPortMap::Assignment {
    std::array<std::optional<Port>, MaxNumber + 1> byNumber;
    QSet<QString> devices;  // real paths

    bool IsFree(int n) const { return !byNumber[n]; }
    int LowestFree() const
    {
        for (int n = 1; n <= MaxNumber; ++n)
            if (IsFree(n)) return n;
        return 0;
    }
    void Take(int n, const QString& device, const QString& realPath)
    {
        // A port that is there opens its real path; a missing one keeps the name it was given and
        // is marked absent.
        byNumber[n] = Port{n, realPath.isEmpty() ? device : realPath, !realPath.isEmpty()};
        if (!realPath.isEmpty()) devices.insert(realPath);
    }
};

SerialPortMap::SerialPortMap(Roots roots, RealPortTest isRealPort)
    : roots_(std::move(roots)), isRealPort_(std::move(isRealPort))
{
}

QString SerialPortMap::PortsFolder() const
{
    if (!roots_.ports.isEmpty()) return roots_.ports;
    return mdlMain::AppPath.isEmpty() ? QString() : mdlMain::AppPath + QStringLiteral("ports");
}

QList<SerialPortMap::Port> SerialPortMap::Ports() const
{
    const RealPortTest isReal = isRealPort_ ? isRealPort_ : QtRealPortTest();
    Assignment a;
    // If the entry COM1 names ttyUSB0 and the only other real port is ttyS0, this pass takes COM1,
    // the next skips ttyS0 because its number is gone, and the last gives ttyS0 the lowest free
    // number, COM2.
    AddUserPorts(a);
    AddBuiltInPorts(a, isReal);
    AddAdapters(a, isReal);
    QList<Port> ports;
    for (const std::optional<Port>& p : a.byNumber)
        if (p) ports.append(*p);
    return ports;
}

QString SerialPortMap::DeviceOf(int number) const
{
    for (const Port& p : Ports())
        if (p.number == number) return p.device;
    return QString();
}

void SerialPortMap::AddUserPorts(Assignment& a) const
{
    const QString folder = PortsFolder();
    if (folder.isEmpty()) return;
    // System is needed to list device nodes and links whose target is gone. The name order decides
    // which of "COM3" and "com3" wins.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const int n = UserPortNumber(entry.fileName());
        if (n == 0 || !a.IsFree(n)) continue;
        const QString device = NamedDevice(entry);
        if (device.isEmpty()) continue;
        const QString real = RealPath(device);
        if (!real.isEmpty() && a.devices.contains(real)) continue;
        a.Take(n, device, real);
    }
}

void SerialPortMap::AddBuiltInPorts(Assignment& a, const RealPortTest& isReal) const
{
    for (int i = 0; i < BuiltInPorts; ++i) {
        const QString name = QStringLiteral("ttyS%1").arg(i);
        const QString real = RealPath(QDir(roots_.devices).filePath(name));
        // A ttyS node can exist without hardware behind it, so finding the path is not enough and
        // isReal has the last word. A real port skipped because its number is taken is picked up
        // by AddAdapters.
        if (!a.IsFree(i + 1) || real.isEmpty() || a.devices.contains(real) || !isReal(name))
            continue;
        a.Take(i + 1, real, real);
    }
}

QHash<QString, QString> SerialPortMap::ByIdNames() const
{
    QHash<QString, QString> names;
    const QFileInfoList links =
        QDir(roots_.byId).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::Name);
    for (const QFileInfo& link : links) {
        const QString real = RealPath(link.filePath());
        if (!real.isEmpty() && !names.contains(real)) names.insert(real, link.fileName());
    }
    return names;
}

void SerialPortMap::AddAdapters(Assignment& a, const RealPortTest& isReal) const
{
    struct Adapter {
        QString name;
        QString real;
        QString byId;
    };
    const QHash<QString, QString> byId = ByIdNames();
    QList<Adapter> adapters;
    const QStringList names = QDir(roots_.devices).entryList(
        QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (!isReal(name)) continue;
        const QString real = RealPath(QDir(roots_.devices).filePath(name));
        if (real.isEmpty() || a.devices.contains(real)) continue;
        adapters.append({name, real, byId.value(real)});
    }
    // Adapters with a by-id name go first, so one named there as ttyUSB1 gets a lower number than
    // a nameless ttyUSB0.
    std::sort(adapters.begin(), adapters.end(), [](const Adapter& x, const Adapter& y) {
        if (x.byId.isEmpty() != y.byId.isEmpty()) return !x.byId.isEmpty();
        if (!x.byId.isEmpty()) return x.byId < y.byId;
        return DeviceNameLess(x.name, y.name);
    });
    for (const Adapter& adapter : adapters) {
        const int n = a.LowestFree();
        if (n == 0) break;
        // Checked again because two names in the devices folder can lead to one device, and
        // neither was recorded when the list was gathered.
        if (a.devices.contains(adapter.real)) continue;
        a.Take(n, adapter.real, adapter.real);
    }
}
