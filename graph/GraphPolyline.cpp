/*
 * Turns one line's values into pane points, either one for each record or thinned to the pixel
 * columns. Both functions index values by record number, clear out before filling it, leave it
 * empty when last lies before first, and place their points through the same Mapping.
 */
#include "GraphPolyline.h"

#include <algorithm>
#include <cmath>

namespace GraphPolyline {
namespace {

// Values far beyond the pane are drawn this far off it: the line leaves the pane at
// the same place, and the painter's fixed-point coordinates do not overflow.
constexpr double FarOff = 1e6;

}  // namespace

double Mapping::Y(float value) const
{
    const double y = baseY - (static_cast<double>(value) - bottom) * scale;
    // std::clamp would let a NaN through, so it is put on the base line instead.
    if (std::isnan(y)) return baseY;
    return std::clamp(y, -FarOff, FarOff);
}

void Full(const float* values, long first, long last, const Mapping& map, std::vector<QPointF>& out)
{
    out.clear();
    if (last < first) return;
    out.reserve(static_cast<std::size_t>(last - first + 1));
    for (long r = first; r <= last; ++r) out.emplace_back(map.X(r), map.Y(values[r]));
}

void Decimated(const float* values, long first, long last, const Mapping& map, std::vector<QPointF>& out)
{
    out.clear();
    if (last < first) return;
    if (map.pitch >= 1) {
        Full(values, first, last, map, out);
        return;
    }
    out.reserve(static_cast<std::size_t>(std::min<double>(last - first + 1, 4 * ((last - first) * map.pitch + 2))));

    long r = first;
    while (r <= last) {
        const double column = std::floor(map.X(r));
        const long begin = r;
        long low = r, high = r;
        // At pitch 0.25 and origin 1, records 1 to 4 share column 0. With values 3, 9, 1, 5 the
        // high is record 2 and the low record 3, so all four are emitted in order; a flat column
        // gives only its first and last.
        for (++r; r <= last && std::floor(map.X(r)) == column; ++r) {
            if (values[r] < values[low]) low = r;
            if (values[r] > values[high]) high = r;
        }
        const long end = r - 1;
        const long inner[2] = {std::min(low, high), std::max(low, high)};
        out.emplace_back(map.X(begin), map.Y(values[begin]));
        for (int i = 0; i < 2; ++i) {
            const long k = inner[i];
            if (k == begin || k == end || (i == 1 && k == inner[0])) continue;
            out.emplace_back(map.X(k), map.Y(values[k]));
        }
        if (end != begin) out.emplace_back(map.X(end), map.Y(values[end]));
    }
}

}  // namespace GraphPolyline
