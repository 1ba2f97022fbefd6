/*
 * Clean repairs a file's graph settings and InRange tests them without changing anything. Both
 * walk the same settings with the same helpers, so a setting added to one has to be added to the
 * other.
 */
#include "GraphSettingRanges.h"

#include "ModuleError.h"
#include "ktFileData.h"

#include <algorithm>
#include <cmath>

namespace GraphSettingRanges {
namespace {

constexpr qint16 ValueAxes[] = {ktFileData::AxisLeft, ktFileData::AxisRight};

// Limits the channel count to the rows of the line table, since the file may hold any number
// there.
int LineCount(const ktFileData& file) { return std::clamp<int>(file.Channels, 0, ktFileData::LineRows); }

// A line cell's number, or nothing when the cell holds none.
template <class Read>
bool ReadLineNumber(Read read, qint16* value)
{
    // A getter that throws ModuleError means a cell without a number; both callers then skip the
    // range test for it.
    try {
        *value = read();
        return true;
    } catch (const ModuleError&) {
        return false;
    }
}

bool MinorInRange(float minor) { return minor >= MinorLow && minor <= MinorHigh; }

bool SpanInRange(float top, float bottom)
{
    // Two finite ends can still have an infinite distance, such as 3e38 and -3e38.
    return std::isfinite(top) && std::isfinite(bottom) && top > bottom && std::isfinite(top - bottom);
}

}  // namespace

void Clean(ktFileData& file)
{
    file.PlotColor = std::clamp(file.PlotColor, ColorLow, ColorHigh);
    for (qint16 ch = 0; ch < LineCount(file); ++ch) {
        qint16 n = 0;
        if (ReadLineNumber([&] { return file.LineAxis(ch); }, &n) && (n < AxisLow || n > AxisHigh))
            file.setLineAxis(ch, std::clamp(n, AxisLow, AxisHigh));
        if (ReadLineNumber([&] { return file.LineColor(ch); }, &n) && (n < ColorLow || n > ColorHigh))
            file.setLineColor(ch, std::clamp(n, ColorLow, ColorHigh));
    }
    for (qint16 axis = 0; axis < ktFileData::AxisRows; ++axis) {
        const float minor = file.AxisMinor(axis);
        // std::clamp passes NaN through, so that case is set to the low end separately.
        if (!MinorInRange(minor)) file.setAxisMinor(axis, std::isnan(minor) ? MinorLow : std::clamp(minor, MinorLow, MinorHigh));
    }
    for (qint16 axis : ValueAxes) {
        float bottom = file.AxisBottom(axis);
        if (SpanInRange(file.AxisTop(axis), bottom)) continue;
        if (!std::isfinite(bottom) || std::abs(bottom) > 1e30f) bottom = 0;
        file.setAxisBottom(axis, bottom);
        // The step grows with the bottom, because adding 1 to a large float can change nothing: at
        // 1e9 neighbouring floats are 64 apart, and the step is about 1000.
        file.setAxisTop(axis, bottom + std::max(1.0f, std::abs(bottom) * 1e-6f));
    }
}

bool InRange(const ktFileData& file)
{
    if (file.PlotColor < ColorLow || file.PlotColor > ColorHigh) return false;
    for (qint16 ch = 0; ch < LineCount(file); ++ch) {
        qint16 n = 0;
        if (ReadLineNumber([&] { return file.LineAxis(ch); }, &n) && (n < AxisLow || n > AxisHigh)) return false;
        if (ReadLineNumber([&] { return file.LineColor(ch); }, &n) && (n < ColorLow || n > ColorHigh)) return false;
    }
    for (qint16 axis = 0; axis < ktFileData::AxisRows; ++axis)
        if (!MinorInRange(file.AxisMinor(axis))) return false;
    for (qint16 axis : ValueAxes)
        if (!SpanInRange(file.AxisTop(axis), file.AxisBottom(axis))) return false;
    return true;
}

}  // namespace GraphSettingRanges
