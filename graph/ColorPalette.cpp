/*
 * Looks colours and their listed names up in one constant table indexed by palette number; both
 * lookups clamp the number first, so -1 gives entry 0 and 16 gives entry 15.
 */
#include "ColorPalette.h"

#include <algorithm>
#include <array>

namespace ColorPalette {
namespace {

struct Entry {
    const char* name;
    int red, green, blue;
};

// An entry's position is the number data files store, so reordering the rows would recolour
// existing files.
constexpr std::array<Entry, Count> Entries{{
    {" Black", 0, 0, 0},
    {" Dark Blue", 0, 0, 128},
    {" Dark Green", 0, 128, 0},
    {" Turquoise", 0, 128, 128},
    {" Dark Red", 128, 0, 0},
    {" Purple", 128, 0, 128},
    {" Ochre", 128, 128, 0},
    {" Silver", 192, 192, 192},
    {" Gray", 128, 128, 128},
    {" Blue", 0, 0, 255},
    {" Green", 0, 255, 0},
    {" Cyan", 0, 255, 255},
    {" Red", 255, 0, 0},
    {" Magenta", 255, 0, 255},
    {" Yellow", 255, 255, 0},
    {" White", 255, 255, 255},
}};

} // namespace

int Clamp(int n) { return std::clamp(n, 0, Count - 1); }

QColor Color(int n)
{
    const Entry& e = Entries[static_cast<std::size_t>(Clamp(n))];
    return QColor(e.red, e.green, e.blue);
}

QString Name(int n) { return QString::fromLatin1(Entries[static_cast<std::size_t>(Clamp(n))].name); }

} // namespace ColorPalette
