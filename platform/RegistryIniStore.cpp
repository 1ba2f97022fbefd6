/*
 * Keeps a tree of registry keys in a flat QSettings INI file. Key paths and value names become
 * groups and entries through GroupOf and EntryOf, which makes lookups ignore case; ReadEntry
 * parses an entry back for both Values and FindValue. The hierarchy exists solely in the paths,
 * and SubKeys recovers it by comparing prefixes. Changes are followed by sync, which writes them
 * to the file.
 */
#include "RegistryIniStore.h"

#include <QUrl>

#include <algorithm>

// One INI group per key, named by its path in lower case (percent-encoded, so no name
// can reach into another group). The group holds "Key", the path as created, and one
// entry "v<name in lower case>" per value: "<type>:<data in hex>:<name as created>".

namespace {

const QString PathEntry = QStringLiteral("Key");
// The prefix keeps values apart from the key's own entry: a value called Key is stored as vkey.
const QString ValuePrefix = QStringLiteral("v");
constexpr QChar Separator = u'\\';

bool IsRootKey(const QString& key)
{
    return !key.contains(Separator);
}

QString Encoded(const QString& text)
{
    // Lower-casing makes differing spellings meet in one entry; a slash becomes %2F and so cannot
    // split the QSettings path.
    return QString::fromLatin1(QUrl::toPercentEncoding(text.toLower()));
}

QString LastComponent(const QString& path)
{
    return path.mid(path.lastIndexOf(Separator) + 1);
}

}  // namespace

RegistryIniStore::RegistryIniStore(const QString& fileName)
    : settings_(fileName, QSettings::IniFormat)
{
}

QString RegistryIniStore::GroupOf(const QString& key)
{
    return Encoded(key);
}

QString RegistryIniStore::EntryOf(const QString& valueName)
{
    return ValuePrefix + Encoded(valueName);
}

bool RegistryIniStore::KeyExists(const QString& key) const
{
    return IsRootKey(key) || settings_.contains(GroupOf(key) + u'/' + PathEntry);
}

void RegistryIniStore::CreateKey(const QString& key)
{
    const QStringList parts = key.split(Separator);
    QString path = parts.front();
    // Starts at 1 because roots are not stored. Each absent level gets its own entry, or SubKeys
    // of its parent would not list it; a present one keeps its first spelling.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        path += Separator + parts[i];
        if (!KeyExists(path)) settings_.setValue(GroupOf(path) + u'/' + PathEntry, path);
    }
    settings_.sync();
}

bool RegistryIniStore::DeleteKey(const QString& key)
{
    if (IsRootKey(key) || !SubKeys(key).isEmpty()) return false;
    settings_.remove(GroupOf(key));
    settings_.sync();
    return true;
}

QStringList RegistryIniStore::SubKeys(const QString& key) const
{
    const QString prefix = key.toLower() + Separator;
    QStringList names;
    for (const QString& group : settings_.childGroups()) {
        const QString path = QUrl::fromPercentEncoding(group.toLatin1());
        // Takes direct children only: below hkey_users\a it accepts hkey_users\a\b but neither
        // hkey_users\ab nor hkey_users\a\b\c.
        if (!path.startsWith(prefix) || path.indexOf(Separator, prefix.size()) >= 0) continue;
        names.append(LastComponent(settings_.value(group + u'/' + PathEntry).toString()));
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

std::optional<RegistryValue> RegistryIniStore::ReadEntry(const QString& group,
                                                         const QString& entry) const
{
    const QString text = settings_.value(group + u'/' + entry).toString();
    const qsizetype typeEnd = text.indexOf(u':');
    // Only the first two colons divide the text, so a name may contain more: 1:434f4d3300:A:B
    // gives type 1, the 5 bytes of COM3 with its NUL, and the name A:B. An absent entry reads as
    // empty text and ends as nullopt.
    const qsizetype dataEnd = typeEnd < 0 ? -1 : text.indexOf(u':', typeEnd + 1);
    if (dataEnd < 0) return std::nullopt;
    bool ok = false;
    RegistryValue value;
    value.type = text.left(typeEnd).toInt(&ok);
    if (!ok) return std::nullopt;
    value.data = QByteArray::fromHex(text.mid(typeEnd + 1, dataEnd - typeEnd - 1).toLatin1());
    value.name = text.mid(dataEnd + 1);
    return value;
}

QList<RegistryValue> RegistryIniStore::Values(const QString& key) const
{
    const QString group = GroupOf(key);
    settings_.beginGroup(group);
    const QStringList entries = settings_.childKeys();
    // The group is closed before ReadEntry runs, since that names the group again in its path.
    settings_.endGroup();
    QList<RegistryValue> values;
    for (const QString& entry : entries) {
        if (!entry.startsWith(ValuePrefix)) continue;
        if (std::optional<RegistryValue> v = ReadEntry(group, entry)) values.append(*v);
    }
    std::sort(values.begin(), values.end(), [](const RegistryValue& a, const RegistryValue& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return values;
}

std::optional<RegistryValue> RegistryIniStore::FindValue(const QString& key,
                                                         const QString& name) const
{
    return ReadEntry(GroupOf(key), EntryOf(name));
}

void RegistryIniStore::SetValue(const QString& key, const RegistryValue& value)
{
    const QString text = QString::number(value.type) + u':' +
                         QString::fromLatin1(value.data.toHex()) + u':' + value.name;
    settings_.setValue(GroupOf(key) + u'/' + EntryOf(value.name), text);
    settings_.sync();
}

bool RegistryIniStore::DeleteValue(const QString& key, const QString& name)
{
    const QString entry = GroupOf(key) + u'/' + EntryOf(name);
    // Tested first because remove does not tell whether the entry existed.
    if (!settings_.contains(entry)) return false;
    settings_.remove(entry);
    settings_.sync();
    return true;
}
