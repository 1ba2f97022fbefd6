#include "cRegistry.h"

#include "ModuleError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtEndian>

using namespace Registry;

namespace {

constexpr long RegistryFailure = 26001;
constexpr long EnumerateFailure = ErrorNumber::ObjectBase + 27050;
constexpr long InvalidAssociationList = ErrorNumber::ObjectBase + 27052;
constexpr long ClassNotDefined = ErrorNumber::ObjectBase + 27053;
constexpr quint32 SectionNameChars = 255;

QString ErrorSource()
{
    const QString program = QCoreApplication::instance()
        ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
        : QStringLiteral("pq71");
    return program + QStringLiteral(".cRegistry");
}

[[noreturn]] void Raise(long number, const QString& description)
{
    throw ModuleError(number, ErrorSource(), description);
}

// The root key of one access (on the remote computer when one is named) and the key
// that the access opens; both are closed when the access ends.
class KeyAccess {
public:
    KeyAccess(Api& api, const QString& machine, Key root) : api_(api), root_(root)
    {
        if (machine.isEmpty()) return;
        connected_ = api_.ConnectRegistry(machine, root, root_);
        if (connected_ != ERROR_SUCCESS) root_ = 0;
    }
    ~KeyAccess()
    {
        if (open_) api_.CloseKey(key_);
        if (connected_ == ERROR_SUCCESS && root_ != 0) api_.CloseKey(root_);
    }
    KeyAccess(const KeyAccess&) = delete;
    KeyAccess& operator=(const KeyAccess&) = delete;

    long Open(const QString& path, quint32 access)
    {
        return remember(connected_ == ERROR_SUCCESS ? api_.OpenKey(root_, path, access, key_)
                                                    : connected_);
    }
    long Create(const QString& path)
    {
        return remember(connected_ == ERROR_SUCCESS ? api_.CreateKey(root_, path, key_)
                                                    : connected_);
    }
    long DeleteSubKey(const QString& path)
    {
        return connected_ == ERROR_SUCCESS ? api_.DeleteKey(root_, path) : connected_;
    }
    Key Handle() const { return key_; }

private:
    long remember(long result)
    {
        open_ = result == ERROR_SUCCESS;
        return result;
    }

    Api& api_;
    Key root_;
    long connected_ = ERROR_SUCCESS;
    Key key_ = 0;
    bool open_ = false;
};

// A stored text without its terminating NUL; the NULs between the texts of a
// REG_MULTI_SZ stay.
QString TextOf(const QByteArray& data)
{
    const qsizetype length = data.endsWith('\0') ? data.size() - 1 : data.size();
    return QString::fromLatin1(data.constData(), length);
}

qint32 DwordOf(QByteArray data)
{
    data.resize(4, '\0');
    return qFromLittleEndian<qint32>(data.constData());
}

QByteArray DwordBytes(qint32 value)
{
    QByteArray data(4, '\0');
    qToLittleEndian(value, data.data());
    return data;
}

bool IsWholeNumber(const QVariant& v)
{
    const int id = v.typeId();
    return id == QMetaType::Int || id == QMetaType::Short;
}

// A "%" followed at least two characters later by another "%".
bool HoldsEnvironmentReference(const QString& text)
{
    const qsizetype first = text.indexOf(u'%');
    return first >= 0 && text.indexOf(u'%', first + 2) >= 0;
}

}  // namespace

cRegistry::cRegistry(Api& api) : api_(api) {}

void cRegistry::setMachine(const QString& sMachine)
{
    if (sMachine.size() < 3)
        machine_.clear();
    else if (!sMachine.startsWith(QStringLiteral("\\\\")))
        machine_ = QStringLiteral("\\\\") + sMachine;
    else
        machine_ = sMachine;
}

QString cRegistry::KeyText() const
{
    return QString::number(static_cast<qint32>(classKey_)) + QStringLiteral("',Section: '") +
           sectionKey_;
}

bool cRegistry::KeyExists()
{
    KeyAccess key(api_, machine_, classKey_);
    return key.Open(sectionKey_, KEY_QUERY_VALUE) == ERROR_SUCCESS;
}

bool cRegistry::CreateKey()
{
    KeyAccess key(api_, machine_, classKey_);
    if (key.Create(sectionKey_) != ERROR_SUCCESS)
        Raise(RegistryFailure, QStringLiteral("Failed to create registry Key: '") + sectionKey_);
    return true;
}

bool cRegistry::DeleteKey()
{
    KeyAccess key(api_, machine_, classKey_);
    if (key.DeleteSubKey(sectionKey_) != ERROR_SUCCESS)
        Raise(RegistryFailure, QStringLiteral("Failed to delete registry Key: '") + KeyText());
    return true;
}

bool cRegistry::DeleteValue()
{
    KeyAccess key(api_, machine_, classKey_);
    if (key.Open(sectionKey_, KEY_ALL_ACCESS) != ERROR_SUCCESS)
        Raise(RegistryFailure, QStringLiteral("Failed to open key '") + KeyText() +
                                   QStringLiteral("' for delete access"));
    if (api_.DeleteValue(key.Handle(), valueKey_) != ERROR_SUCCESS)
        Raise(RegistryFailure, QStringLiteral("Failed to delete registry Key: '") + KeyText() +
                                   QStringLiteral("',Key: '") + valueKey_);
    return true;
}

QVariant cRegistry::Value()
{
    KeyAccess key(api_, machine_, classKey_);
    if (key.Open(sectionKey_, KEY_QUERY_VALUE) != ERROR_SUCCESS) return default_;
    qint32 type = REG_NONE;
    QByteArray data;
    quint32 size = 0;
    const long probe = api_.QueryValue(key.Handle(), valueKey_, type, data, size);
    if (probe != ERROR_SUCCESS && probe != ERROR_MORE_DATA) return default_;
    if (size > 0 && api_.QueryValue(key.Handle(), valueKey_, type, data, size) != ERROR_SUCCESS)
        return default_;
    valueType_ = type;
    return DecodeValue(type, data);
}

QVariant cRegistry::DecodeValue(qint32 type, const QByteArray& data) const
{
    switch (type) {
    case REG_SZ:
    case REG_MULTI_SZ:
        return TextOf(data);
    case REG_EXPAND_SZ:
        return ExpandEnvString(TextOf(data));
    case REG_DWORD:
        return DwordOf(data);
    case REG_DWORD_BIG_ENDIAN:
        return SwapDwordBytes(DwordOf(data));
    default:
        return data;
    }
}

bool cRegistry::EncodeValue(const QVariant& vValue, qint32& type, QByteArray& data) const
{
    switch (valueType_) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        if (!vValue.canConvert<QString>()) return false;
        const QString text = vValue.toString();
        type = HoldsEnvironmentReference(text) ? REG_EXPAND_SZ : REG_SZ;
        data = text.toLatin1() + '\0';
        return true;
    }
    case REG_BINARY:
        if (vValue.typeId() != QMetaType::QByteArray) return false;
        type = REG_BINARY;
        data = vValue.toByteArray();
        return true;
    case REG_DWORD:
        if (!IsWholeNumber(vValue)) return false;
        type = REG_DWORD;
        data = DwordBytes(vValue.toInt());
        return true;
    default:
        return false;
    }
}

void cRegistry::setValue(const QVariant& vValue)
{
    const auto failure = [this] {
        Raise(RegistryFailure, QStringLiteral("Failed to set registry value Key: '") + KeyText() +
                                   QStringLiteral("',Key: '") + valueKey_ +
                                   QStringLiteral("' to value: '") + lastValue_.toString() +
                                   QStringLiteral("'"));
    };
    KeyAccess key(api_, machine_, classKey_);
    if (key.Create(sectionKey_) != ERROR_SUCCESS) failure();
    qint32 type = REG_NONE;
    QByteArray data;
    if (!EncodeValue(vValue, type, data) ||
        api_.SetValue(key.Handle(), valueKey_, type, data) != ERROR_SUCCESS)
        failure();
    lastValue_ = vValue;
}

bool cRegistry::EnumerateValues(QStringList& sKeyNames, qint32& iKeyCount)
{
    iKeyCount = 0;
    sKeyNames.clear();
    KeyAccess key(api_, machine_, classKey_);
    if (key.Open(sectionKey_, KEY_QUERY_VALUE) != ERROR_SUCCESS) return true;
    KeyInfo info;
    if (api_.QueryInfoKey(key.Handle(), info) != ERROR_SUCCESS) return true;
    const quint32 bufferChars = info.maxValueNameLength + 1;
    QString name;
    for (quint32 index = 0;
         api_.EnumValue(key.Handle(), index, bufferChars, name) == ERROR_SUCCESS; ++index) {
        sKeyNames.append(name);
        ++iKeyCount;
    }
    return true;
}

bool cRegistry::EnumerateSections(QStringList& sSect, qint32& iSectCount)
{
    iSectCount = 0;
    sSect.clear();
    KeyAccess key(api_, machine_, classKey_);
    if (key.Open(sectionKey_, KEY_ENUMERATE_SUB_KEYS) != ERROR_SUCCESS) return true;
    try {
        QString name;
        for (quint32 index = 0;
             api_.EnumKey(key.Handle(), index, SectionNameChars, name) == ERROR_SUCCESS;
             ++index) {
            sSect.append(name.left(name.indexOf(QChar(u'\0'))));
            ++iSectCount;
        }
    } catch (const std::exception& e) {
        Raise(EnumerateFailure, QString::fromLocal8Bit(e.what()));
    }
    return true;
}

void cRegistry::SetClassValue(const QString& text)
{
    const QString path = sectionKey_;
    valueKey_.clear();
    valueType_ = REG_SZ;
    classKey_ = HKEY_CLASSES_ROOT;
    setValue(text);
    classKey_ = HKEY_LOCAL_MACHINE;
    sectionKey_ = QStringLiteral("SOFTWARE\\Classes\\") + path;
    setValue(text);
    sectionKey_ = path;
}

void cRegistry::CreateEXEAssociation(const QString& sExePath, const QString& sClassName,
                                     const QString& sClassDescription,
                                     const QString& sAssociation, const QString& sOpenMenuText,
                                     bool bSupportPrint, const QString& sPrintMenuText,
                                     bool bSupportNew, const QString& sNewMenuText,
                                     bool bSupportInstall, const QString& sInstallMenuText,
                                     qint32 lDefaultIconIndex)
{
    const QString exe = u'"' + sExePath + u'"';
    const auto write = [this](const QString& path, const QString& text) {
        sectionKey_ = path;
        SetClassValue(text);
    };
    const auto orDefault = [](const QString& text, const QString& fallback) {
        return text.isEmpty() ? fallback : text;
    };
    const auto command = [&](const QString& verb, const QString& menuText,
                             const QString& fallback, const QString& option) {
        const QString shell = sClassName + QStringLiteral("\\shell\\") + verb;
        write(shell, orDefault(menuText, fallback));
        write(shell + QStringLiteral("\\command"), exe + option + QStringLiteral(" \"%1\""));
    };

    write(u'.' + sAssociation, sClassName);
    write(sClassName, sClassDescription);
    command(QStringLiteral("open"), sOpenMenuText, QStringLiteral("&Open"), QString());
    if (bSupportPrint)
        command(QStringLiteral("print"), sPrintMenuText, QStringLiteral("&Print"),
                QStringLiteral(" /p"));
    if (bSupportInstall)
        command(QStringLiteral("add"), sInstallMenuText,
                QStringLiteral("&Install ") + sAssociation, QStringLiteral(" /a"));
    if (bSupportNew)
        command(QStringLiteral("new"), sNewMenuText, QStringLiteral("&New"),
                QStringLiteral(" /n"));
    if (lDefaultIconIndex >= 0)
        write(sClassName + QStringLiteral("\\DefaultIcon"),
              exe + u',' + QString::number(lDefaultIconIndex));
}

void cRegistry::CreateAdditionalEXEAssociations(const QString& sClassName,
                                                const QVariantList& vItems)
{
    if (vItems.size() % 3 != 0)
        Raise(InvalidAssociationList,
              QStringLiteral("Invalid parameter list passed to CreateAdditionalEXEAssociations "
                             "- expected Name/Text/Command"));
    classKey_ = HKEY_CLASSES_ROOT;
    sectionKey_ = sClassName;
    if (!KeyExists())
        Raise(ClassNotDefined,
              QStringLiteral("Error - attempt to create additional associations before class "
                             "defined."));
    for (qsizetype i = 0; i < vItems.size(); i += 3) {
        const QString shell = sClassName + QStringLiteral("\\shell\\") + vItems[i].toString();
        sectionKey_ = shell;
        SetClassValue(vItems[i + 1].toString());
        sectionKey_ = shell + QStringLiteral("\\command");
        SetClassValue(vItems[i + 2].toString());
    }
}

QVariant cRegistry::ValueEx(Key eClassKey, const QString& sSectionKey, const QString& sValueKey,
                            qint32 eValueType, const QVariant& vDefault)
{
    classKey_ = eClassKey;
    sectionKey_ = sSectionKey;
    valueKey_ = sValueKey;
    valueType_ = eValueType;
    default_ = vDefault;
    return Value();
}

void cRegistry::setValueEx(Key eClassKey, const QString& sSectionKey, const QString& sValueKey,
                           qint32 eValueType, const QVariant& vDefault,
                           const QVariant& vNewValue)
{
    classKey_ = eClassKey;
    sectionKey_ = sSectionKey;
    valueKey_ = sValueKey;
    valueType_ = eValueType;
    default_ = vDefault;
    const bool emptyText = eValueType == REG_SZ && vNewValue.typeId() == QMetaType::QString &&
                           vNewValue.toString().isEmpty();
    setValue(emptyText ? default_ : vNewValue);
}

qint32 cRegistry::SwapDwordBytes(qint32 value)
{
    return qbswap(value);
}

QString cRegistry::ExpandEnvString(const QString& text)
{
    QString expanded;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'%', i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'%', open + 1);
        if (close < 0) {
            expanded += text.mid(i);
            break;
        }
        expanded += text.mid(i, open - i);
        const QByteArray name = text.mid(open + 1, close - open - 1).toLocal8Bit();
        if (!name.isEmpty() && qEnvironmentVariableIsSet(name.constData()))
            expanded += qEnvironmentVariable(name.constData());
        else
            expanded += text.mid(open, close - open + 1);  // not a variable: kept as it is
        i = close + 1;
    }
    return expanded;
}
