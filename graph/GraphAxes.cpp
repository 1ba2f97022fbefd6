/*
 * Works out the frame's place and the offsets of ticks, grid lines and labels from plain numbers,
 * keeping no state between calls. The axis functions first settle a major step, then thin it with
 * NiceStride until neighbours are far enough apart for the scale in use. LastIndex ends the
 * fractional loops, and value labels pass through SevenDigits and FixedText to become text.
 */
#include "GraphAxes.h"

#include "DataFileText.h"

#include <algorithm>
#include <cmath>

namespace GraphAxes {
namespace {

// A loop over steps reaches the top when it lies within this share of a step of it.
constexpr double StepTolerance = 1e-6;
// Single-precision values hold seven significant digits.
constexpr int SingleDigits = 7;

// Index of the last step of size `step` that still lies within `span`.
double LastIndex(double span, double step)
{
    // The negated test also catches NaN; a result of 0 leaves a caller's loop with its first mark
    // alone.
    if (!(step > 0) || !std::isfinite(span / step)) return 0;
    // A step of 0.1 held in single precision gives 1 / step = 9.99999985; the tolerance lifts that
    // past 10, so the tick at the top is kept.
    return std::floor(span / step * (1 + StepTolerance));
}

double SevenDigits(double value)
{
    if (!std::isfinite(value) || value == 0) return 0;
    return QString::number(value, 'g', SingleDigits).toDouble();
}

// value rounded to `decimals` places, halves away from zero, as text with at least
// `least` decimals.
QString FixedText(double value, int decimals, int least)
{
    const double factor = std::pow(10.0, decimals);
    // The tiny factor repairs halves that binary storage leaves short: 1.005 * 100 is
    // 100.49999999999999, which would round to 100 instead of 101.
    double rounded = std::round(value * factor * (1 + 1e-12)) / factor;
    if (rounded == 0) rounded = 0;  // no "-0.0"
    QString text = QString::number(rounded, 'f', decimals);
    const qsizetype point = text.indexOf(u'.');
    if (point < 0) return text;
    // Zeros go from the end while more than `least` decimals remain: with least 1, "2.5000"
    // becomes "2.5" and "2.0000" becomes "2.0".
    qsizetype end = text.size();
    while (end > point + 1 + least && text[end - 1] == u'0') --end;
    if (least == 0 && end == point + 1) --end;
    return text.left(end);
}

bool IsWhole(double value) { return std::isfinite(value) && value == std::nearbyint(value); }

}  // namespace

FrameLayout LayoutFrame(int w, int h, bool leftUsed, bool rightUsed)
{
    FrameLayout f;
    f.left = SideRoom + AxisRoom * (leftUsed ? 1 : 0);
    f.top = FrameTop;
    // With both axes in use a 640 x 400 box gives left 62, width 516 and height 339; the minimum
    // of 3 is two border pixels and one inner pixel.
    f.width = std::max(3, w - f.left - SideRoom - AxisRoom * (rightUsed ? 1 : 0));
    f.height = std::max(3, h - FrameTop - BottomRoom);
    f.plotWidth = f.width - 2;
    f.paneHeight = f.height - 2;
    return f;
}

double NiceStride(double least)
{
    if (!(least > 1)) return 1;
    if (!std::isfinite(least)) return least;
    // For 30 the decade is 10 and the result 50; for 60 none of 10, 20, 50 reaches, so the next
    // decade gives 100.
    double decade = std::pow(10.0, std::floor(std::log10(least)));
    for (;;) {
        for (double m : {1.0, 2.0, 5.0}) {
            if (m * decade >= least) return m * decade;
        }
        decade *= 10;
    }
}

QString ValueLabelText(double value, bool wholeFormat)
{
    const double shown = SevenDigits(value);
    return wholeFormat ? FixedText(shown, 0, 0) : FixedText(shown, 4, 1);
}

QString ReadoutValueText(float value)
{
    if (IsWhole(value)) return QString::fromLatin1(DataFileText::Number(value));
    return FixedText(SevenDigits(value), 2, 1);
}

ValueAxisMarks MarkValueAxis(const ValueAxisInput& in)
{
    ValueAxisMarks marks;
    const double span = in.span;
    if (!(span > 0) || !std::isfinite(span)) return marks;
    const double step = (in.major > 0 && in.major < span) ? in.major : span;
    const int minor = std::max(1, in.minor);
    marks.step = step;
    marks.wholeFormat = IsWhole(static_cast<float>(step)) && IsWhole(static_cast<float>(in.bottom));

    const double last = LastIndex(span, step);
    const double stepLength = step * in.scale;
    const double majorStride = stepLength > 0 ? NiceStride(in.minTickGap / stepLength) : last + 1;
    // A multiple of majorStride, so a label sits on a drawn tick: a step length of 10 with gaps 2
    // and 14 draws each major and labels every second one.
    const double labelStride =
        majorStride * (stepLength > 0 ? NiceStride(in.labelGap / (stepLength * majorStride)) : 1);
    // Offsets that show the same label or grid line as the bottom or the top.
    const double nearZero = span * 1e-9;
    const double nearTop = span * (1 - StepTolerance);

    // Each offset is computed from its index, so rounding errors do not add up along the axis.
    for (double i = 0; i <= last; i += majorStride) {
        const double v = i * step;
        marks.majors.push_back(v);
        if (i > 0 && v < nearTop) marks.grid.push_back(v);
        if (std::fmod(i, labelStride) == 0) {
            double value = in.bottom + v;
            // Bottom -0.3 plus three steps of 0.1 leaves about 5.6e-17, which this turns into a
            // true 0.
            if (std::abs(value) <= nearZero * std::max(1.0, std::abs(in.bottom))) value = 0;
            marks.labels.push_back({v, ValueLabelText(value, marks.wholeFormat)});
        }
    }

    const double minorStep = step / minor;
    if (minorStep * in.scale >= in.minTickGap) {
        const double lastMinor = LastIndex(span, minorStep);
        for (double i = 0; i <= lastMinor; ++i) marks.minors.push_back(i * minorStep);
    }
    return marks;
}

long TimeMajorStep(long viewCount, long major)
{
    if (viewCount < 6) return 1;
    return (major > 0 && major < viewCount) ? major : viewCount - 1;
}

TimeAxisMarks MarkTimeAxis(const TimeAxisInput& in)
{
    TimeAxisMarks marks;
    if (in.viewCount < 1) return marks;
    const long k = TimeMajorStep(in.viewCount, in.major);
    const int minor = std::max(1, in.minor);
    const long lastRecord = in.viewCount - 1;
    marks.step = k;

    const double stepLength = k * in.pitch;
    const long majorStride = stepLength > 0 ? static_cast<long>(NiceStride(in.minTickGap / stepLength)) : 1;
    const long labelStride =
        majorStride * (stepLength > 0 ? static_cast<long>(NiceStride(in.labelGap / (stepLength * majorStride))) : 1);
    for (long j = 0; j <= lastRecord; j += k * majorStride) {
        marks.majors.push_back(j);
        if (j % (k * labelStride) == 0) marks.labels.push_back(j);
    }

    const double minorStep = static_cast<double>(k) / minor;
    if (lastRecord > 0 && minorStep * in.pitch >= in.minTickGap) {
        const double lastMinor = LastIndex(static_cast<double>(lastRecord), minorStep);
        for (double i = 0; i <= lastMinor; ++i) marks.minors.push_back(i * minorStep);
    }
    return marks;
}

std::vector<long> TimeGridOffsets(long drawFrom, long drawTo, long step, double pitch, double minGap)
{
    std::vector<long> offsets;
    if (step < 1 || drawTo <= drawFrom) return offsets;
    if (step * pitch < minGap && pitch > 0)
        step *= static_cast<long>(NiceStride(minGap / (step * pitch)));
    // Starts at or before the pane, on the grid counted from record 1: drawFrom 8 and step 5 start
    // at -2, and drawTo 20 keeps offsets 3 and 8, which are records 11 and 16.
    for (long j = -((drawFrom - 1) % step); j <= drawTo - drawFrom - 1; j += step) {
        if (j > 0) offsets.push_back(j);
    }
    return offsets;
}

}  // namespace GraphAxes
