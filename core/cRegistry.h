#pragma once

#include "RegistryApi.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// Registry access: the root key, key path, value name, value type and default are
// properties; a value is read or written through Value. Reads give a text (REG_SZ,
// REG_MULTI_SZ with its NULs, REG_EXPAND_SZ expanded), a 32-bit number (REG_DWORD,
// REG_DWORD_BIG_ENDIAN) or a byte array (any other type). Arrays are filled from index 0.
// Every key a member opens is closed before it returns.
class cRegistry {
public:
    explicit cRegistry(Registry::Api& api = Registry::Current());

    // The remote computer; a name shorter than 3 characters means this one, and a name
    // is kept with a leading "\\".
    const QString& Machine() const { return machine_; }
    void setMachine(const QString& sMachine);

    // True when SectionKey opens for reading values.
    bool KeyExists();
    // Creates SectionKey (or opens it when it exists); raises 26001 when it cannot.
    bool CreateKey();
    // Deletes SectionKey; raises 26001 when it cannot.
    bool DeleteKey();
    // Deletes the value ValueKey of SectionKey; raises 26001 when it cannot.
    bool DeleteValue();

    // The value ValueKey of SectionKey, or Default when it cannot be read; ValueType
    // becomes the stored type.
    QVariant Value();
    // Writes a value in the form ValueType names: a text (REG_SZ, or REG_EXPAND_SZ when
    // it holds two "%" at least two characters apart), a byte array (REG_BINARY), a 16-
    // or 32-bit whole number (REG_DWORD). Creates the key when it is missing. Raises
    // 26001 when nothing could be written.
    void setValue(const QVariant& vValue);

    // The value names of SectionKey. Always true; a key that does not open gives none.
    bool EnumerateValues(QStringList& sKeyNames, qint32& iKeyCount);
    // The sub-key names of SectionKey. True; a key that does not open gives none.
    bool EnumerateSections(QStringList& sSect, qint32& iSectCount);

    // Registers a file type ("." + sAssociation) for a program, with its open, print,
    // install and new commands and its icon, under HKEY_CLASSES_ROOT and
    // HKEY_LOCAL_MACHINE\SOFTWARE\Classes. Empty menu texts take the usual ones.
    void CreateEXEAssociation(const QString& sExePath, const QString& sClassName,
                              const QString& sClassDescription, const QString& sAssociation,
                              const QString& sOpenMenuText = QString(),
                              bool bSupportPrint = false,
                              const QString& sPrintMenuText = QString(),
                              bool bSupportNew = false, const QString& sNewMenuText = QString(),
                              bool bSupportInstall = false,
                              const QString& sInstallMenuText = QString(),
                              qint32 lDefaultIconIndex = -1);
    // More shell commands of a registered class: vItems holds Name, Text, Command triples.
    void CreateAdditionalEXEAssociations(const QString& sClassName, const QVariantList& vItems);

    qint32 ValueType() const { return valueType_; }
    void setValueType(qint32 eValueType) { valueType_ = eValueType; }

    Registry::Key ClassKey() const { return classKey_; }
    void setClassKey(Registry::Key eKey) { classKey_ = eKey; }

    const QString& SectionKey() const { return sectionKey_; }
    void setSectionKey(const QString& sSectionKey) { sectionKey_ = sSectionKey; }

    const QString& ValueKey() const { return valueKey_; }

    // Sets the five properties, then reads (or writes) Value. A REG_SZ vNewValue of ""
    // writes vDefault instead.
    QVariant ValueEx(Registry::Key eClassKey, const QString& sSectionKey,
                     const QString& sValueKey, qint32 eValueType, const QVariant& vDefault);
    void setValueEx(Registry::Key eClassKey, const QString& sSectionKey,
                    const QString& sValueKey, qint32 eValueType, const QVariant& vDefault,
                    const QVariant& vNewValue);

    void setValueKey(const QString& sValueKey) { valueKey_ = sValueKey; }

    const QVariant& Default() const { return default_; }
    void setDefault(const QVariant& vDefault) { default_ = vDefault; }

private:
    // Writes text as the default value of SectionKey under HKEY_CLASSES_ROOT and under
    // HKEY_LOCAL_MACHINE\SOFTWARE\Classes; leaves ClassKey at HKEY_LOCAL_MACHINE.
    void SetClassValue(const QString& text);
    static qint32 SwapDwordBytes(qint32 value);
    // Replaces every %NAME% of a defined environment variable by its value.
    static QString ExpandEnvString(const QString& text);

    QVariant DecodeValue(qint32 type, const QByteArray& data) const;
    bool EncodeValue(const QVariant& vValue, qint32& type, QByteArray& data) const;
    // "Key: '<root>',Section: '<path>" as the failure texts quote them.
    QString KeyText() const;

    Registry::Api& api_;
    Registry::Key classKey_ = 0;
    QString sectionKey_;
    QString valueKey_;
    QVariant lastValue_;
    QVariant default_;
    qint32 valueType_ = Registry::REG_NONE;
    QString machine_;
};
