#pragma once

#include <QColor>
#include <QString>

// The 16 colours in which graphs and their prints are drawn. Data files store a colour
// as its number 0 to 15; the names keep their leading blank, as the colour lists show
// them.
namespace ColorPalette {

inline constexpr int Count = 16;

// The colour of palette number n; a number outside 0..15 is clamped into it.
QColor Color(int n);
// The listed name of palette number n (" Black" ... " White"); clamped like Color.
QString Name(int n);
// n brought into 0..15.
int Clamp(int n);

} // namespace ColorPalette
