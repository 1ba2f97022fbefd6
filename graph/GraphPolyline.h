#pragma once

#include <QPointF>
#include <vector>

// The points of one line of the graph. Record r lies at x = pitch * (r - origin); a value
// v at y = baseY - (v - bottom) * scale.
namespace GraphPolyline {

struct Mapping {
    long origin = 1;
    double pitch = 1;
    double baseY = 0;
    double bottom = 0;
    double scale = 1;

    double X(long record) const { return pitch * static_cast<double>(record - origin); }
    double Y(float value) const;
};

// Every record from first to last (values indexed by record).
void Full(const float* values, long first, long last, const Mapping& map, std::vector<QPointF>& out);

// The same line decimated by pixel column: for each column the first, the lowest, the
// highest and the last record in record order. Drawn as one polyline it covers the same
// pixels as the full line, within one pixel, at a cost set by the records scanned and
// a size set by the columns.
void Decimated(const float* values, long first, long last, const Mapping& map, std::vector<QPointF>& out);

}  // namespace GraphPolyline
