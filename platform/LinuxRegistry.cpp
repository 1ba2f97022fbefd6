/*
 * Answers registry calls on Linux from two sources: a key built from the serial ports, and an INI
 * store for the rest. Opening or creating a key joins parent and sub-key into a full path, sorts
 * it by PlaceOf and files an OpenedKey in open_ under a new handle. The value and enumeration
 * calls look that handle up, then use either the snapshot held in the OpenedKey or the store.
 * Results are Windows error codes.
 */
#include "LinuxRegistry.h"

#include "mscPort.h"

#include <QStandardPaths>
#include <QSysInfo>

#include <algorithm>
#include <memory>

using namespace Registry;

namespace {

// In lower case, since PlaceOf compares it with a lower-cased path; written otherwise it would
// never match.
const QString SerialPortKey = QStringLiteral("hkey_local_machine\\hardware\\devicemap\\serialcomm");
constexpr QChar Separator = u'\\';

QString RootName(Key key)
{
    switch (key) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    case HKEY_CURRENT_CONFIG: return QStringLiteral("HKEY_CURRENT_CONFIG");
    default: return QString();
    }
}

bool IsRootPath(const QString& path)
{
    return !path.contains(Separator);
}

// Fits a name into a caller's buffer of bufferChars characters with its terminating NUL.
long HandOut(const QString& found, quint32 bufferChars, QString& name)
{
    // A name of 10 characters needs room for 11; with 10 the call fails and name keeps its old
    // content.
    if (static_cast<quint32>(found.size()) + 1 > bufferChars) return ERROR_MORE_DATA;
    name = found;
    return ERROR_SUCCESS;
}

}  // namespace

LinuxRegistry::LinuxRegistry(SerialPortMap ports, const QString& storeFile)
    : ports_(std::move(ports)), store_(storeFile)
{
}

QString LinuxRegistry::DefaultStoreFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/registry.ini");
}

void LinuxRegistry::InstallForProgram()
{
    // Install and the resolver below are given plain pointers, so the object must stay alive after
    // this call returns.
    static std::unique_ptr<LinuxRegistry> registry;
    registry = std::make_unique<LinuxRegistry>(SerialPortMap(), DefaultStoreFile());
    Install(registry.get());
    mscPort::SetPortResolver(
        [r = registry.get()](int number) { return r->Ports().DeviceOf(number); });
}

QString LinuxRegistry::PathBelow(Key parent, const QString& subKey) const
{
    QString path = RootName(parent);
    if (path.isEmpty()) {
        const auto it = open_.find(parent);
        if (it == open_.end()) return QString();
        path = it->second.path;
    }
    for (const QString& part : subKey.split(Separator, Qt::SkipEmptyParts))
        path += Separator + part;
    return path;
}

LinuxRegistry::Place LinuxRegistry::PlaceOf(const QString& path)
{
    const QString lower = path.toLower();
    if (lower == SerialPortKey) return Place::SerialPorts;
    // The added separator keeps a sibling such as serialcomm2 out of this branch; it belongs to
    // the store.
    if (lower.startsWith(SerialPortKey + Separator)) return Place::BelowSerialPorts;
    return Place::Store;
}

QList<RegistryValue> LinuxRegistry::SerialPortValues() const
{
    QList<RegistryValue> values;
    for (const SerialPortMap::Port& port : ports_.Ports()) {
        if (!port.present) continue;
        // The data of a REG_SZ includes its NUL here, so COM3 takes 5 bytes.
        values.append({port.device, REG_SZ,
                       QStringLiteral("COM%1").arg(port.number).toLatin1() + '\0'});
    }
    return values;
}

QList<RegistryValue> LinuxRegistry::ValuesOf(const OpenedKey& key) const
{
    // The serial-port key answers from the list taken at opening, so indexes hold while devices
    // come and go; a store key is read afresh each time.
    return key.serialPorts ? key.values : store_.Values(key.path);
}

Key LinuxRegistry::Remember(OpenedKey key)
{
    // Handles count up and are not reused, so a closed one does not come to mean another key.
    const Key handle = nextHandle_++;
    open_.emplace(handle, std::move(key));
    return handle;
}

long LinuxRegistry::OpenKey(Key parent, const QString& subKey, quint32 access, Key& result)
{
    const QString path = PathBelow(parent, subKey);
    if (path.isEmpty()) return ERROR_INVALID_HANDLE;
    switch (PlaceOf(path)) {
    case Place::SerialPorts:
        if (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
        result = Remember({path, true, SerialPortValues()});
        return ERROR_SUCCESS;
    case Place::BelowSerialPorts:
        return ERROR_FILE_NOT_FOUND;
    case Place::Store:
        break;
    }
    if (!store_.KeyExists(path)) return ERROR_FILE_NOT_FOUND;
    result = Remember({path, false, {}});
    return ERROR_SUCCESS;
}

long LinuxRegistry::CreateKey(Key parent, const QString& subKey, Key& result)
{
    const QString path = PathBelow(parent, subKey);
    if (path.isEmpty()) return ERROR_INVALID_HANDLE;
    if (PlaceOf(path) != Place::Store) return ERROR_ACCESS_DENIED;
    // An existing key is simply opened; the store adds just the levels that are absent.
    store_.CreateKey(path);
    result = Remember({path, false, {}});
    return ERROR_SUCCESS;
}

long LinuxRegistry::CloseKey(Key key)
{
    // Predefined roots are not in open_, so closing one succeeds without doing anything. Closing
    // another handle twice fails the second time, as erase then returns 0.
    if (!RootName(key).isEmpty()) return ERROR_SUCCESS;
    return open_.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long LinuxRegistry::QueryInfoKey(Key key, KeyInfo& info)
{
    const auto it = open_.find(key);
    if (it == open_.end()) return ERROR_INVALID_HANDLE;
    const OpenedKey& k = it->second;
    if (!k.serialPorts && !store_.KeyExists(k.path)) return ERROR_KEY_DELETED;
    info = {};
    const QStringList subKeys = k.serialPorts ? QStringList() : store_.SubKeys(k.path);
    info.subKeys = static_cast<quint32>(subKeys.size());
    // Name lengths are counted without the NUL, so a buffer for EnumKey or EnumValue needs one
    // more character.
    for (const QString& name : subKeys)
        info.maxSubKeyLength = std::max<quint32>(info.maxSubKeyLength, name.size());
    const QList<RegistryValue> values = ValuesOf(k);
    info.values = static_cast<quint32>(values.size());
    for (const RegistryValue& v : values) {
        info.maxValueNameLength = std::max<quint32>(info.maxValueNameLength, v.name.size());
        info.maxValueLength = std::max<quint32>(info.maxValueLength, v.data.size());
    }
    return ERROR_SUCCESS;
}

long LinuxRegistry::EnumValue(Key key, quint32 index, quint32 bufferChars, QString& name)
{
    const auto it = open_.find(key);
    if (it == open_.end()) return ERROR_INVALID_HANDLE;
    const QList<RegistryValue> values = ValuesOf(it->second);
    // This ends an enumeration. The list is built anew for each call on a store key, so deleting a
    // value shifts the indexes after it.
    if (index >= static_cast<quint32>(values.size())) return ERROR_NO_MORE_ITEMS;
    return HandOut(values[index].name, bufferChars, name);
}

long LinuxRegistry::EnumKey(Key key, quint32 index, quint32 bufferChars, QString& name)
{
    const auto it = open_.find(key);
    if (it == open_.end()) return ERROR_INVALID_HANDLE;
    const OpenedKey& k = it->second;
    const QStringList subKeys = k.serialPorts ? QStringList() : store_.SubKeys(k.path);
    if (index >= static_cast<quint32>(subKeys.size())) return ERROR_NO_MORE_ITEMS;
    return HandOut(subKeys[index], bufferChars, name);
}

long LinuxRegistry::QueryValue(Key key, const QString& name, qint32& type, QByteArray& data,
                                 quint32& size)
{
    const auto it = open_.find(key);
    if (it == open_.end()) return ERROR_INVALID_HANDLE;
    const OpenedKey& k = it->second;
    std::optional<RegistryValue> value;
    if (k.serialPorts) {
        const auto found = std::find_if(k.values.begin(), k.values.end(), [&](const RegistryValue& v) {
            return v.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found != k.values.end()) value = *found;
    } else {
        value = store_.FindValue(k.path, name);
    }
    if (!value) return ERROR_FILE_NOT_FOUND;
    type = value->type;
    // size carries the room in and the needed length out, so the room is saved first. For 5 bytes
    // of data and a size of 4, the caller gets ERROR_MORE_DATA with type set, size 5 and data
    // untouched.
    const quint32 room = size;
    size = static_cast<quint32>(value->data.size());
    if (room < size) return ERROR_MORE_DATA;
    data = value->data;
    return ERROR_SUCCESS;
}

long LinuxRegistry::SetValue(Key key, const QString& name, qint32 type, const QByteArray& data)
{
    const auto it = open_.find(key);
    if (it == open_.end()) return ERROR_INVALID_HANDLE;
    const OpenedKey& k = it->second;
    if (k.serialPorts) return ERROR_ACCESS_DENIED;
    // A handle can outlast its key. Writing anyway would leave a group without its Key entry,
    // which KeyExists does not count as a key.
    if (!store_.KeyExists(k.path)) return ERROR_KEY_DELETED;
    store_.SetValue(k.path, {name, type, data});
    return ERROR_SUCCESS;
}

long LinuxRegistry::DeleteKey(Key parent, const QString& subKey)
{
    const QString path = PathBelow(parent, subKey);
    if (path.isEmpty()) return ERROR_INVALID_HANDLE;
    if (PlaceOf(path) != Place::Store || IsRootPath(path)) return ERROR_ACCESS_DENIED;
    if (!store_.KeyExists(path)) return ERROR_FILE_NOT_FOUND;
    // Root and absent keys are ruled out above, so false here means the key still has sub-keys.
    return store_.DeleteKey(path) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

long LinuxRegistry::DeleteValue(Key key, const QString& name)
{
    const auto it = open_.find(key);
    if (it == open_.end()) return ERROR_INVALID_HANDLE;
    const OpenedKey& k = it->second;
    if (k.serialPorts) return ERROR_ACCESS_DENIED;
    return store_.DeleteValue(k.path, name) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

long LinuxRegistry::ConnectRegistry(const QString& machine, Key root, Key& result)
{
    if (RootName(root).isEmpty()) return ERROR_INVALID_HANDLE;
    const QString thisMachine = QStringLiteral("\\\\") + QSysInfo::machineHostName();
    if (!machine.isEmpty() && machine.compare(thisMachine, Qt::CaseInsensitive) != 0)
        return ERROR_BAD_NETPATH;
    // The local machine needs no new handle: the root is handed back, so OpenKeyCount stays the
    // same and CloseKey accepts it.
    result = root;
    return ERROR_SUCCESS;
}
