#pragma once

#include "SerialPortMap.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

// A device tree of plain files in a temporary folder: dev/, dev/serial/by-id/ and the
// ports folder, with the serial ports that count as real hardware named by the test.
class FakeDevices {
public:
    FakeDevices()
    {
        QDir(dir_.path()).mkpath(QStringLiteral("dev/serial/by-id"));
        QDir(dir_.path()).mkpath(QStringLiteral("app/ports"));
    }

    SerialDeviceRoots Roots() const
    {
        return {Path("dev"), Path("dev/serial/by-id"), Path("app/ports")};
    }
    // The map over this tree (which must outlive it); only the devices marked real count
    // as serial hardware.
    SerialPortMap Map() const
    {
        return SerialPortMap(Roots(), [this](const QString& name) { return real_.contains(name); });
    }

    // A device node; `real` makes it a serial port with hardware behind it.
    void AddDevice(const QString& name, bool real = true)
    {
        QFile f(DevicePath(name));
        f.open(QIODevice::WriteOnly);
        if (real) real_.insert(name);
    }
    void AddById(const QString& linkName, const QString& deviceName)
    {
        QFile::link(QStringLiteral("../../") + deviceName, Path("dev/serial/by-id/" + linkName));
    }
    // ports/<entry> as a link to a path.
    void LinkPort(const QString& entry, const QString& target)
    {
        QFile::link(target, Path("app/ports/" + entry));
    }
    // ports/<entry> as a file holding a text.
    void WritePort(const QString& entry, const QByteArray& text)
    {
        QFile f(Path("app/ports/" + entry));
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }

    // The path of a device of the tree (also of one that is not there).
    QString DevicePath(const QString& name) const { return Path("dev/" + name); }
    QString Path(const QString& relative) const
    {
        return QDir(QDir(dir_.path()).canonicalPath()).filePath(relative);
    }

private:
    QTemporaryDir dir_;
    QSet<QString> real_;
};
