#include "mscPort.h"

#include "ModuleError.h"

#include <QFileInfo>
#include <QStringList>

#include <grp.h>
#include <poll.h>
#include <sys/stat.h>

namespace {

std::function<QString(int)>& resolver()
{
    static std::function<QString(int)> r;
    return r;
}

// Error numbers of the control, as the serial-port control of the original system used them.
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
    const group* g = ::getgrgid(st.st_gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString();
}

}  // namespace

mscPort::mscPort(QObject* parent) : QObject(parent)
{
    connect(io_, &QIODevice::readyRead, this, &mscPort::DataArrived);
    connect(io_, &QIODevice::aboutToClose, this, &mscPort::PortClosed);
    connect(&serial_, &QSerialPort::errorOccurred, this, &mscPort::onError);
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

QString mscPort::Device() const
{
    if (!devicePath_.isEmpty()) return devicePath_;
    return resolver() ? resolver()(commPort_) : QString();
}

void mscPort::setStream(QIODevice* stream)
{
    if (PortOpen())
        throw ModuleError(8000, SourceName, QStringLiteral("Operation not valid while the port is opened"));
    disconnect(io_, &QIODevice::readyRead, this, &mscPort::DataArrived);
    disconnect(io_, &QIODevice::aboutToClose, this, &mscPort::PortClosed);
    io_ = stream ? stream : &serial_;
    connect(io_, &QIODevice::readyRead, this, &mscPort::DataArrived);
    connect(io_, &QIODevice::aboutToClose, this, &mscPort::PortClosed);
}

void mscPort::setSettings(const QString& settings)
{
    LineSettings parsed;
    if (!parseSettings(settings, parsed))
        throw ModuleError(InvalidPropertyValue, SourceName, QStringLiteral("Invalid property value"));
    settings_ = settings;
    if (PortOpen() && onSerial()) applySettings();
}

void mscPort::applySettings()
{
    LineSettings s;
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

void mscPort::raiseOpenFailure(const QString& device)
{
    QString text;
    switch (serial_.error()) {
    case QSerialPort::PermissionError: {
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
    serial_.clearError();
    throw ModuleError(DeviceNotOpened, SourceName, text);
}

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
    checkHangup();
    RequireOpen();
    return static_cast<int>(io_->bytesAvailable());
}

void mscPort::setInBufferCount(int count)
{
    RequireOpen();
    if (count != 0)
        throw ModuleError(InvalidPropertyValue, SourceName, QStringLiteral("Invalid property value"));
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
    if (onSerial()) serial_.flush();
}

void mscPort::onError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::ResourceError && serial_.isOpen()) {
        serial_.close();
        serial_.clearError();
        emit PortLost();
    }
}

void mscPort::checkHangup()
{
    if (!onSerial() || !serial_.isOpen()) return;
    pollfd p{static_cast<int>(serial_.handle()), POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        serial_.close();
        emit PortLost();
    }
}
