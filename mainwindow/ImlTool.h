#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The main window's image list: the toolbar images by key (the desktop theme's icon
// first, the program's own drawing otherwise), the pictures of the About box and the
// open-hand and closed-hand cursors that the graph takes.
namespace ImlTool {

// "OpenCon", "SaveCon", "Config", "Connect", "Disconnect", "SetTime", "SendCon",
// "LoadCon", "LoadData", "Print", "lt" (the logger) and the logger models ("PQ71"); a
// null icon for a key the list lacks.
QIcon Image(const QString& key);
// A picture of the program's resources drawn at a size, sharp on a dense screen.
QPixmap Picture(const QString& resource, const QSize& size, qreal devicePixelRatio);

QCursor OpenHand();
QCursor ClosedHand();

// Makes the program's images available; every window that shows them calls it first.
void LoadImages();

}  // namespace ImlTool
