/*
 * Runs a byte link through one pointer, io_, which is either the built-in QSerialPort or a stream
 * given to setStream. Settings text is checked when it is stored and written to the line on
 * opening, or at once when the serial port is already open. A refused open becomes a ModuleError
 * whose text is worked out from the device's access rights and lock file. While the serial port is
 * open, a timer and the port's own error signal both watch for a vanished device; either one
 * closes the port first, so PortClosed is emitted before PortLost.
 */
#include "mscPort.h"

#include "ModuleError.h"

#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <limits>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds the one resolver that all mscPort objects share. As a static inside the function it exists
// from the first call on, and it stays empty until SetPortResolver fills it, so Device() tests it
// before calling.
std::function<QString(int)>& resolver()
{
    static std::function<QString(int)> r;
    return r;
}

// The serial-port control's own error numbers, which callers and the error boxes show.
constexpr long InvalidPropertyValue = 380;
constexpr long InvalidPortNumber = 8002;
constexpr long PortAlreadyOpen = 8005;
constexpr long DeviceNotOpened = 8012;
constexpr long PortNotOpen = 8018;

struct LineSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Reads the four comma-separated fields in order and stops at the first bad one. Fields before
// that are already written to out by then, so a caller must not use out after false. "57600,n,8,1"
// gives 57600 baud, no parity, 8 data bits and one stop bit.
bool parseSettings(const QString& text, LineSettings& out)
{
    const QStringList f = text.split(u',');
    if (f.size() != 4) return false;
    bool ok = false;
    out.baud = f[0].trimmed().toInt(&ok);
    if (!ok || out.baud <= 0) return false;
    const QString parity = f[1].trimmed().toLower();
    if (parity == u"n") out.parity = QSerialPort::NoParity;
    else if (parity == u"e") out.parity = QSerialPort::EvenParity;
    else if (parity == u"o") out.parity = QSerialPort::OddParity;
    else if (parity == u"m") out.parity = QSerialPort::MarkParity;
    else if (parity == u"s") out.parity = QSerialPort::SpaceParity;
    else return false;
    const int bits = f[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8) return false;
    // The DataBits enumerators have the values 5 to 8, so the range check above is what makes this
    // cast valid.
    out.dataBits = static_cast<QSerialPort::DataBits>(bits);
    const QString stop = f[3].trimmed();
    if (stop == u"1") out.stopBits = QSerialPort::OneStop;
    else if (stop == u"1.5") out.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == u"2") out.stopBits = QSerialPort::TwoStop;
    else return false;
    return true;
}

// The group that owns a device, for the hint of a refused open.
QString owningGroup(const QString& device)
{
    struct stat st {};
    if (::stat(QFile::encodeName(device).constData(), &st) != 0) return QString();
    // getgrgid returns storage that a later call may overwrite, so the name is copied into a
    // QString at once.
    const group* g = ::getgrgid(st.st_gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString();
}

// The lock file that the serial port takes for a device ("LCK.." and the device's name
// under /dev, "/" read as "_"), where one is there; "" when none is.
QString lockFileOf(const QString& device)
{
    // "/dev/ttyUSB0" leads to "LCK..ttyUSB0" and "/dev/pts/3" to "LCK..pts_3". A path outside /dev
    // counts by its file name alone.
    QString name = device.startsWith(u"/dev/") ? device.mid(5) : QFileInfo(device).fileName();
    name.replace(u'/', u'_');
    for (const QString& folder : {QStringLiteral("/run/lock"), QStringLiteral("/var/lock")}) {
        const QString path = folder + QStringLiteral("/LCK..") + name;
        if (QFileInfo::exists(path)) return path;
    }
    return QString();
}

// The process named in a lock file (its number on the first line).
struct LockHolder {
    qint64 pid = 0;
    bool running = false;
    QString name;  // from /proc, "" when unknown
};

// Leaves pid at 0 when the file can't be read or holds no usable number; lockedPortText takes that
// as "holder unknown".
LockHolder holderOf(const QString& lockFile)
{
    LockHolder h;
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly)) return h;
    h.pid = file.readLine().trimmed().toLongLong();
    // Checked before the cast to pid_t and before kill, for which 0 and negative numbers mean
    // process groups instead of one process.
    if (h.pid <= 0 || h.pid > std::numeric_limits<pid_t>::max()) {
        h.pid = 0;
        return h;
    }
    // Signal 0 sends nothing and only tests whether the process exists. EPERM also means that it
    // exists, but belongs to a user whom this process may not signal.
    h.running = ::kill(pid_t(h.pid), 0) == 0 || errno == EPERM;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(h.pid));
    if (h.running && comm.open(QIODevice::ReadOnly)) h.name = QString::fromLocal8Bit(comm.readAll().trimmed());
    return h;
}

// Why a device that the user may open could not be opened: its lock.
QString lockedPortText(const QString& device)
{
    const QString lockFile = lockFileOf(device);
    if (lockFile.isEmpty())
        return QStringLiteral("The port %1 is in use or locked: its lock file under /run/lock could not be taken.")
            .arg(device);
    const LockHolder holder = holderOf(lockFile);
    if (holder.pid == 0)
        return QStringLiteral("The port %1 is in use or locked: its lock file %2 could not be taken.")
            .arg(device, lockFile);
    if (holder.running)
        return QStringLiteral("The port %1 is in use: its lock file %2 is held by process %3%4.")
            .arg(device, lockFile)
            .arg(holder.pid)
            .arg(holder.name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(holder.name));
    return QStringLiteral("The port %1 is locked: its lock file %2 was left by process %3, which no longer "
                          "runs; remove that file.")
        .arg(device, lockFile)
        .arg(holder.pid);
}

// True when this process (its effective user and groups) may read and write the device.
bool mayOpen(const QString& device)
{
    // AT_EACCESS tests the effective ids, which also decide a real open; without it the real ids
    // would be tested.
    return ::faccessat(AT_FDCWD, QFile::encodeName(device).constData(), R_OK | W_OK, AT_EACCESS) == 0;
}

}  // namespace

mscPort::mscPort(QObject* parent) : QObject(parent)
{
    // io_ already points at serial_ here through its member initializer. These two connections
    // follow io_ and are moved by setStream.
    connect(io_, &QIODevice::readyRead, this, &mscPort::DataArrived);
    connect(io_, &QIODevice::aboutToClose, this, &mscPort::PortClosed);
    connect(&serial_, &QSerialPort::errorOccurred, this, &mscPort::onError);
    // Tied to serial_ and not to io_, so each way of closing the serial port stops the timer, and
    // setStream leaves the connection alone.
    connect(&serial_, &QIODevice::aboutToClose, &lineCheck_, &QTimer::stop);
    connect(&lineCheck_, &QTimer::timeout, this, &mscPort::checkHangup);
    lineCheck_.setInterval(LineCheckMs);
}

mscPort::~mscPort() = default;

void mscPort::setCommPort(int number)
{
    if (PortOpen())
        throw ModuleError(8000, SourceName, QStringLiteral("Operation not valid while the port is opened"));
    if (number < 1 || number > 16)
        throw ModuleError(InvalidPortNumber, SourceName, QStringLiteral("Invalid Port Number"));
    commPort_ = number;
}

void mscPort::setDevicePath(const QString& path)
{
    devicePath_ = path;
}

void mscPort::SetPortResolver(std::function<QString(int)> r)
{
    resolver() = std::move(r);
}

// A direct path wins over the port number. An empty result, from a missing resolver or an unknown
// number, makes setPortOpen raise InvalidPortNumber.
QString mscPort::Device() const
{
    if (!devicePath_.isEmpty()) return devicePath_;
    return resolver() ? resolver()(commPort_) : QString();
}

void mscPort::setStream(QIODevice* stream)
{
    if (PortOpen())
        throw ModuleError(8000, SourceName, QStringLiteral("Operation not valid while the port is opened"));
    // The old device must be disconnected while io_ still points at it; otherwise its signals
    // would go on being passed through after the change. A null stream goes back to the serial
    // port.
    disconnect(io_, &QIODevice::readyRead, this, &mscPort::DataArrived);
    disconnect(io_, &QIODevice::aboutToClose, this, &mscPort::PortClosed);
    io_ = stream ? stream : &serial_;
    connect(io_, &QIODevice::readyRead, this, &mscPort::DataArrived);
    connect(io_, &QIODevice::aboutToClose, this, &mscPort::PortClosed);
}

void mscPort::setSettings(const QString& settings)
{
    // Parsing into a local first means that a bad text raises the error with settings_ and the
    // line unchanged.
    LineSettings parsed;
    if (!parseSettings(settings, parsed))
        throw ModuleError(InvalidPropertyValue, SourceName, QStringLiteral("Invalid property value"));
    settings_ = settings;
    if (PortOpen() && onSerial()) applySettings();
}

void mscPort::applySettings()
{
    LineSettings s;
    // The result can be ignored because settings_ holds either its valid default or a text that
    // setSettings has already parsed.
    parseSettings(settings_, s);
    serial_.setBaudRate(s.baud);
    serial_.setParity(s.parity);
    serial_.setDataBits(s.dataBits);
    serial_.setStopBits(s.stopBits);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
}

bool mscPort::PortOpen() const
{
    return io_->isOpen();
}

// Called right after a failed open, while serial_ still holds the error that selects the text.
void mscPort::raiseOpenFailure(const QString& device)
{
    QString text;
    switch (serial_.error()) {
    case QSerialPort::PermissionError: {
        // The serial port reports a lock it cannot take as a missing right too.
        if (mayOpen(device)) {
            text = lockedPortText(device);
            break;
        }
        const QString group = owningGroup(device);
        text = QStringLiteral("Permission denied for %1: the user must belong to the group "
                              "that owns it (%2).")
                   .arg(device, group.isEmpty() ? QStringLiteral("usually \"dialout\"")
                                                : QStringLiteral("\"%1\"").arg(group));
        break;
    }
    case QSerialPort::DeviceNotFoundError:
        text = QStringLiteral("The device %1 does not exist.").arg(device);
        break;
    default:
        text = QStringLiteral("The device %1 could not be opened: %2").arg(device, serial_.errorString());
        break;
    }
    // Comes after the switch, since clearing resets the error code and string that the texts are
    // made from.
    serial_.clearError();
    throw ModuleError(DeviceNotOpened, SourceName, text);
}

// Closing a closed port does nothing, while opening an open one raises PortAlreadyOpen. A stream
// is only opened; the settings, the buffer clearing and the hang-up timer belong to the serial
// port.
void mscPort::setPortOpen(bool open)
{
    if (!open) {
        if (io_->isOpen()) io_->close();
        return;
    }
    if (io_->isOpen())
        throw ModuleError(PortAlreadyOpen, SourceName, QStringLiteral("Port already open"));
    if (!onSerial()) {
        if (!io_->open(QIODevice::ReadWrite))
            throw ModuleError(DeviceNotOpened, SourceName, QStringLiteral("The device could not be opened"));
        return;
    }
    const QString device = Device();
    if (device.isEmpty())
        throw ModuleError(InvalidPortNumber, SourceName, QStringLiteral("Invalid Port Number"));
    serial_.setPortName(device);
    if (!serial_.open(QIODevice::ReadWrite)) raiseOpenFailure(device);
    applySettings();
    // Needs an open port. It discards what the buffers hold, so reading starts with bytes that
    // come in after the settings are in force.
    serial_.clear();
    lineCheck_.start();
}

void mscPort::RequireOpen() const
{
    if (!io_->isOpen())
        throw ModuleError(PortNotOpen, SourceName, QStringLiteral("Operation valid only when the port is open"));
}

int mscPort::InBufferCount()
{
    // Looks for a hang-up first, so a vanished device raises PortNotOpen instead of reporting a
    // count. PortClosed and PortLost can therefore be emitted from inside this call.
    checkHangup();
    RequireOpen();
    return static_cast<int>(io_->bytesAvailable());
}

void mscPort::setInBufferCount(int count)
{
    RequireOpen();
    if (count != 0)
        throw ModuleError(InvalidPropertyValue, SourceName, QStringLiteral("Invalid property value"));
    // readAll empties the buffer on the program's side; for the serial port, clear also drops
    // input still held by the driver.
    io_->readAll();
    if (onSerial()) serial_.clear(QSerialPort::Input);
}

QByteArray mscPort::Input()
{
    RequireOpen();
    return io_->readAll();
}

void mscPort::Output(const QByteArray& bytes)
{
    RequireOpen();
    io_->write(bytes);
    // write may only fill QSerialPort's buffer; flush hands the bytes on without waiting for the
    // event loop.
    if (onSerial()) serial_.flush();
}

void mscPort::onError(QSerialPort::SerialPortError error)
{
    // Acts only on a lost device while the port is open. Other codes are ignored here, among them
    // those of a failed open, which raiseOpenFailure reports.
    if (error == QSerialPort::ResourceError && serial_.isOpen()) {
        serial_.close();
        serial_.clearError();
        emit PortLost();
    }
}

void mscPort::checkHangup()
{
    if (!onSerial() || !serial_.isOpen()) return;
    // The zero timeout makes poll return at once. POLLHUP, POLLERR and POLLNVAL are reported
    // without being asked for, and waiting input alone (POLLIN) does not close the port.
    pollfd p{static_cast<int>(serial_.handle()), POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        serial_.close();
        emit PortLost();
    }
}
