#pragma once

#include <QByteArray>
#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

struct RegistryValue {
    QString name;
    qint32 type = 0;
    QByteArray data;
};

// Registry keys and values kept in an INI file. A key is its full path with the root
// key's name first ("HKEY_CURRENT_USER\Software\Tovak"); names of keys and values are
// compared without regard to case and keep the case they were created with. Values are
// listed by name; every change is written to the file at once.
class RegistryIniStore {
public:
    explicit RegistryIniStore(const QString& fileName);

    QString FileName() const { return settings_.fileName(); }

    bool KeyExists(const QString& key) const;
    // Creates the key and every missing key above it, below the root key.
    void CreateKey(const QString& key);
    // Deletes a key with its values; false for a key that has sub-keys.
    bool DeleteKey(const QString& key);
    // The names of the key's direct sub-keys.
    QStringList SubKeys(const QString& key) const;
    QList<RegistryValue> Values(const QString& key) const;
    std::optional<RegistryValue> FindValue(const QString& key, const QString& name) const;
    // Writes a value of an existing key.
    void SetValue(const QString& key, const RegistryValue& value);
    bool DeleteValue(const QString& key, const QString& name);

private:
    static QString GroupOf(const QString& key);
    static QString EntryOf(const QString& valueName);
    std::optional<RegistryValue> ReadEntry(const QString& group, const QString& entry) const;

    mutable QSettings settings_;
};
