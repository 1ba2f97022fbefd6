#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>
#include <functional>

// The serial-port control of the main window: port number, settings text, open state,
// the bytes waiting, input, output and a tag text. Bytes are bytes: nothing here goes
// through a text codec. It sits on a QSerialPort, or on any byte stream handed to it
// (a scripted device in fuzzing).
class mscPort : public QObject {
    Q_OBJECT

public:
    explicit mscPort(QObject* parent = nullptr);
    ~mscPort() override;

    // The COM number; the device it stands for comes from the port resolver.
    int CommPort() const { return commPort_; }
    void setCommPort(int number);
    // A device path given directly; when set it is opened in place of CommPort's device.
    const QString& DevicePath() const { return devicePath_; }
    void setDevicePath(const QString& path);
    // Turns a COM number into the device it opens ("" when the number has none).
    static void SetPortResolver(std::function<QString(int)> resolver);
    // The device that PortOpen(true) opens.
    QString Device() const;
    // Uses this stream in place of the serial port (not owned; it must outlive the
    // control). Settings then change nothing on the line.
    void setStream(QIODevice* stream);

    // "57600,n,8,1": baud rate, parity (n, e, o, m, s), data bits, stop bits (1, 1.5, 2).
    const QString& Settings() const { return settings_; }
    void setSettings(const QString& settings);

    bool PortOpen() const;
    void setPortOpen(bool open);

    // Bytes received and not yet taken; setting it to 0 drops them.
    int InBufferCount();
    void setInBufferCount(int count);
    // Takes every byte waiting.
    QByteArray Input();
    // Sends bytes; they are on their way to the device when this returns.
    void Output(const QByteArray& bytes);
    // Fails with the control's own error when the port is not open.
    void RequireOpen() const;

    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    static inline const QString SourceName = QStringLiteral("mscPort");
    static constexpr int LineCheckMs = 250;

signals:
    // Bytes have arrived.
    void DataArrived();
    // The device went away while open (an adapter pulled out); the port is closed.
    void PortLost();
    // The port has closed, by the program or because its device went away.
    void PortClosed();

private:
    void onError(QSerialPort::SerialPortError error);
    void applySettings();
    [[noreturn]] void raiseOpenFailure(const QString& device);
    // Closes the port when its device has hung up (a pty or USB adapter gone).
    void checkHangup();

    bool onSerial() const { return io_ == &serial_; }

    QSerialPort serial_;
    QIODevice* io_ = &serial_;
    // Looks now and then whether an open port's device is still there, so a device that
    // goes away while the link is idle is noticed too.
    QTimer lineCheck_;
    int commPort_ = 1;
    QString devicePath_;
    QString settings_ = QStringLiteral("9600,n,8,1");
    QString tag_;
};
