#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// Where the serial devices are found (other folders in tests).
struct SerialDeviceRoots {
    QString devices = QStringLiteral("/dev");
    QString byId = QStringLiteral("/dev/serial/by-id");
    // The user's own mapping; "" is the folder "ports" under the program's folder.
    QString ports;
};

// Gives the machine's serial devices their COM numbers 1 to 16, afresh at every call:
// - every entry "COMn" of the ports folder (a symbolic link to a device, or a file whose
//   first line names one) keeps its number n, even while its device is missing;
// - the built-in ports ttyS0 to ttyS3 are COM1 to COM4 when their hardware is there;
// - every other serial device (USB and other adapters, a built-in port whose number is
//   taken) gets the lowest free number: first those with a name in the by-id folder, in
//   the order of those names, then the rest in the order of their device names.
// A device named twice keeps its first number only.
class SerialPortMap {
public:
    static constexpr int MaxNumber = 16;

    using Roots = SerialDeviceRoots;
    // Whether a device (a name in the devices folder, "ttyS0") is a real serial port.
    using RealPortTest = std::function<bool(const QString& name)>;

    struct Port {
        int number = 0;
        QString device;        // the path the port opens
        bool present = false;  // the device is there
        bool operator==(const Port&) const = default;
    };

    // Without a test, Qt's serial port information tells real ports from empty ones.
    explicit SerialPortMap(Roots roots = Roots(), RealPortTest isRealPort = RealPortTest());

    // Every mapped port, by number.
    QList<Port> Ports() const;
    // The device that a COM number opens; "" when the number has none.
    QString DeviceOf(int number) const;

private:
    struct Assignment;
    void AddUserPorts(Assignment& a) const;
    void AddBuiltInPorts(Assignment& a, const RealPortTest& isReal) const;
    void AddAdapters(Assignment& a, const RealPortTest& isReal) const;
    // The by-id names of the devices they link to, by the devices' real paths.
    QHash<QString, QString> ByIdNames() const;
    QString PortsFolder() const;

    Roots roots_;
    RealPortTest isRealPort_;
};
