#pragma once

#include "SysInfo.h"

#include <QFont>
#include <QStringList>

// Pixels of a size or place given in twips.
constexpr int TwipsToPixels(int twips)
{
    return twips / TwipsPerPixel;
}

// The font of the main window and the About box: Tahoma 8.25 points, or the nearest sans
// font of the system where Tahoma is missing.
inline QFont FormFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPointSizeF(8.25);
    return font;
}
