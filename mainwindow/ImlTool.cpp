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

struct Entry {
    const char* themeName;
    const char* resource;
};

const QHash<QString, Entry>& Entries()
{
    static const QHash<QString, Entry> entries = {
        {QStringLiteral("Connect"), {"network-connect", ":/icons/connect.svg"}},
        {QStringLiteral("Disconnect"), {"network-disconnect", ":/icons/disconnect.svg"}},
        {QStringLiteral("Config"), {"document-properties", ":/icons/config.svg"}},
        {QStringLiteral("Print"), {"document-print", ":/icons/print.svg"}},
    };
    return entries;
}

}  // namespace

void LoadImages()
{
    static const bool loaded = (LoadResourcesOfThisLibrary(), true);
    (void)loaded;
}

QIcon Image(const QString& key)
{
    LoadImages();
    const auto it = Entries().constFind(key);
    if (it == Entries().constEnd()) return QIcon();
    return QIcon::fromTheme(QString::fromLatin1(it->themeName), QIcon(QString::fromLatin1(it->resource)));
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
