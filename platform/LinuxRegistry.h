#pragma once

#include "RegistryApi.h"
#include "RegistryIniStore.h"
#include "SerialPortMap.h"

#include <map>

// The registry on Linux. HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM is made from
// the machine's serial devices each time it is opened: one REG_SZ value per present
// port, named by its device path, holding "COM1" to "COM16"; it cannot be written.
// Every other key lives in a per-user INI file. Key paths use "\" and ignore case.
class LinuxRegistry : public Registry::Api {
public:
    LinuxRegistry(SerialPortMap ports, const QString& storeFile);

    // The per-user store: registry.ini in the program's per-user configuration folder.
    static QString DefaultStoreFile();
    // Installs the program's registry (the machine's devices, the ports folder under
    // the program's folder, the per-user store) and lets the serial-port control open a
    // COM number's device through the same mapping. Call once at start-up.
    static void InstallForProgram();

    const SerialPortMap& Ports() const { return ports_; }
    // Keys opened and not yet closed.
    int OpenKeyCount() const { return static_cast<int>(open_.size()); }

    long OpenKey(Registry::Key parent, const QString& subKey, quint32 access,
                 Registry::Key& result) override;
    long CreateKey(Registry::Key parent, const QString& subKey, Registry::Key& result) override;
    long CloseKey(Registry::Key key) override;
    long QueryInfoKey(Registry::Key key, Registry::KeyInfo& info) override;
    long EnumValue(Registry::Key key, quint32 index, quint32 bufferChars, QString& name) override;
    long EnumKey(Registry::Key key, quint32 index, quint32 bufferChars, QString& name) override;
    long QueryValue(Registry::Key key, const QString& name, qint32& type, QByteArray& data,
                    quint32& size) override;
    long SetValue(Registry::Key key, const QString& name, qint32 type,
                  const QByteArray& data) override;
    long DeleteKey(Registry::Key parent, const QString& subKey) override;
    long DeleteValue(Registry::Key key, const QString& name) override;
    long ConnectRegistry(const QString& machine, Registry::Key root,
                         Registry::Key& result) override;

private:
    struct OpenedKey {
        QString path;                  // root key's name first
        bool serialPorts = false;      // the serial-port key, with its values as opened
        QList<RegistryValue> values;
    };
    enum class Place { Store, SerialPorts, BelowSerialPorts };

    // The full path of subKey below parent; "" for a parent that is no key.
    QString PathBelow(Registry::Key parent, const QString& subKey) const;
    static Place PlaceOf(const QString& path);
    QList<RegistryValue> SerialPortValues() const;
    QList<RegistryValue> ValuesOf(const OpenedKey& key) const;
    Registry::Key Remember(OpenedKey key);

    SerialPortMap ports_;
    RegistryIniStore store_;
    std::map<Registry::Key, OpenedKey> open_;
    Registry::Key nextHandle_ = 0x100;
};
