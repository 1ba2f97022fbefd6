/*
 * Keeps the registry the program works through, with an empty one standing in while none is
 * installed. Current chooses between them on each call, so callers need no null check, but a
 * reference obtained earlier does not follow a later Install.
 */
#include "RegistryApi.h"

namespace Registry {

namespace {

// A registry with no keys but the root keys, which hold nothing and take nothing.
class EmptyRegistry : public Api {
public:
    long OpenKey(Key, const QString&, quint32, Key&) override { return ERROR_FILE_NOT_FOUND; }
    long CreateKey(Key, const QString&, Key&) override { return ERROR_ACCESS_DENIED; }
    long CloseKey(Key) override { return ERROR_SUCCESS; }
    long QueryInfoKey(Key, KeyInfo& info) override
    {
        info = {};
        return ERROR_SUCCESS;
    }
    // Ends an enumeration at index 0 already, so a loop that runs until this result finds no
    // names.
    long EnumValue(Key, quint32, quint32, QString&) override { return ERROR_NO_MORE_ITEMS; }
    long EnumKey(Key, quint32, quint32, QString&) override { return ERROR_NO_MORE_ITEMS; }
    long QueryValue(Key, const QString&, qint32&, QByteArray&, quint32&) override
    {
        return ERROR_FILE_NOT_FOUND;
    }
    long SetValue(Key, const QString&, qint32, const QByteArray&) override
    {
        return ERROR_ACCESS_DENIED;
    }
    long DeleteKey(Key, const QString&) override { return ERROR_FILE_NOT_FOUND; }
    long DeleteValue(Key, const QString&) override { return ERROR_FILE_NOT_FOUND; }
    long ConnectRegistry(const QString&, Key, Key&) override { return ERROR_BAD_NETPATH; }
};

EmptyRegistry emptyRegistry;
Api* installed = nullptr;

}  // namespace

Api* Install(Api* api)
{
    Api* previous = installed;
    // The object is not taken over or deleted here; nullptr brings the empty registry back.
    installed = api;
    return previous;
}

Api& Current()
{
    return installed ? *installed : emptyRegistry;
}

}  // namespace Registry
