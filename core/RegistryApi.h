#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The registry as the program sees it: predefined root keys, opened keys as handles,
// values as a type and bytes. The registry reader works through this interface only;
// platform/ provides the implementation (serial ports from the machine's devices, other
// keys in a per-user file).
namespace Registry {

using Key = quint32;

// Predefined root keys.
enum RootKey : Key {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
    HKEY_CURRENT_CONFIG = 0x80000005u,
};

// Value types.
enum ValueType : qint32 {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_DWORD_BIG_ENDIAN = 5,
    REG_LINK = 6,
    REG_MULTI_SZ = 7,
};

// Access asked for when a key is opened.
enum Access : quint32 {
    KEY_QUERY_VALUE = 0x0001,
    KEY_SET_VALUE = 0x0002,
    KEY_CREATE_SUB_KEY = 0x0004,
    KEY_ENUMERATE_SUB_KEYS = 0x0008,
    KEY_ALL_ACCESS = 0xF003F,
};

// Results of the calls.
enum Result : long {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_BAD_NETPATH = 53,
    ERROR_MORE_DATA = 234,
    ERROR_NO_MORE_ITEMS = 259,
    ERROR_KEY_DELETED = 1018,
};

struct KeyInfo {
    quint32 subKeys = 0;
    quint32 maxSubKeyLength = 0;    // characters, without a terminating NUL
    quint32 values = 0;
    quint32 maxValueNameLength = 0; // characters, without a terminating NUL
    quint32 maxValueLength = 0;     // bytes
};

class Api {
public:
    virtual ~Api() = default;

    // Opens subKey below parent (a root key or an opened key); "" opens parent again.
    virtual long OpenKey(Key parent, const QString& subKey, quint32 access, Key& result) = 0;
    // Opens subKey, creating it and its missing parents first.
    virtual long CreateKey(Key parent, const QString& subKey, Key& result) = 0;
    virtual long CloseKey(Key key) = 0;
    virtual long QueryInfoKey(Key key, KeyInfo& info) = 0;
    // The name of value `index`; ERROR_MORE_DATA when it needs more than bufferChars
    // characters with its terminating NUL, ERROR_NO_MORE_ITEMS past the last one.
    virtual long EnumValue(Key key, quint32 index, quint32 bufferChars, QString& name) = 0;
    // The name of sub-key `index`, as EnumValue.
    virtual long EnumKey(Key key, quint32 index, quint32 bufferChars, QString& name) = 0;
    // The type and data of a value. `size` is the room in bytes on entry and the data's
    // size on return; with too little room only type and size are set (ERROR_MORE_DATA).
    virtual long QueryValue(Key key, const QString& name, qint32& type, QByteArray& data,
                            quint32& size) = 0;
    virtual long SetValue(Key key, const QString& name, qint32 type, const QByteArray& data) = 0;
    // Deletes subKey below parent; a key with sub-keys is not deleted.
    virtual long DeleteKey(Key parent, const QString& subKey) = 0;
    virtual long DeleteValue(Key key, const QString& name) = 0;
    // A root key of another computer ("\\name"); "" is this computer.
    virtual long ConnectRegistry(const QString& machine, Key root, Key& result) = 0;
};

// Installs the registry the program reads; returns the previous one (nullptr for none).
Api* Install(Api* api);
// The installed registry; without one, a registry in which every key is missing.
Api& Current();

}  // namespace Registry
