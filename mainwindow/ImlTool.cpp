/*
 * Hands out icons by key, pictures by resource path and two hand cursors. Image and Picture both
 * go through LoadImages first, so the compiled-in drawings are registered before a path into them
 * is opened. An icon key leads to a table entry, which names a bundled drawing and, for some keys,
 * a desktop theme icon to prefer over it.
 */
#include "ImlTool.h"

#include <QHash>
#include <QPainter>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void LoadResourcesOfThisLibrary()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace ImlTool {

namespace {

// A null themeName means the desktop theme is not asked and the bundled drawing is used directly.
struct Entry {
    const char* themeName;
    const char* resource;
};

const QHash<QString, Entry>& Entries()
{
    // Built on the first call and only read after that. Keys match exactly, case included.
    static const QHash<QString, Entry> entries = {
        {QStringLiteral("OpenCon"), {"document-open", ":/icons/open-config.svg"}},
        {QStringLiteral("SaveCon"), {"document-save", ":/icons/save-config.svg"}},
        {QStringLiteral("Config"), {"document-properties", ":/icons/config.svg"}},
        {QStringLiteral("Connect"), {"network-connect", ":/icons/connect.svg"}},
        {QStringLiteral("Disconnect"), {"network-disconnect", ":/icons/disconnect.svg"}},
        {QStringLiteral("SetTime"), {nullptr, ":/icons/set-time.svg"}},
        {QStringLiteral("SendCon"), {nullptr, ":/icons/send-config.svg"}},
        {QStringLiteral("LoadCon"), {nullptr, ":/icons/load-config.svg"}},
        {QStringLiteral("LoadData"), {nullptr, ":/icons/load-data.svg"}},
        {QStringLiteral("Print"), {"document-print", ":/icons/print.svg"}},
        // The logger's picture.
        {QStringLiteral("lt"), {nullptr, ":/icons/logger.svg"}},
        // The load dialog's picture of each logger model, by its model word.
        {QStringLiteral("PQ71"), {nullptr, ":/icons/logger.svg"}},
    };
    return entries;
}

}  // namespace

void LoadImages()
{
    // The static's initializer runs once however often this is called; the comma expression gives
    // the void call a value to store.
    static const bool loaded = (LoadResourcesOfThisLibrary(), true);
    (void)loaded;
}

QIcon Image(const QString& key)
{
    LoadImages();
    const auto it = Entries().constFind(key);
    if (it == Entries().constEnd()) return QIcon();
    const QIcon own(QString::fromLatin1(it->resource));
    // The bundled drawing goes along as the fallback that fromTheme returns when the theme lacks
    // the name.
    return it->themeName ? QIcon::fromTheme(QString::fromLatin1(it->themeName), own) : own;
}

QPixmap Picture(const QString& resource, const QSize& size, qreal devicePixelRatio)
{
    LoadImages();
    return QIcon(resource).pixmap(size, devicePixelRatio);
}

QCursor OpenHand()
{
    return QCursor(Qt::OpenHandCursor);
}

QCursor ClosedHand()
{
    return QCursor(Qt::ClosedHandCursor);
}

}  // namespace ImlTool
