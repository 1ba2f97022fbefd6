#pragma once

#include <QString>
#include <vector>

// Where the plot frame and the ticks, grid lines and labels of the axes go. Everything
// here is plain numbers: the screen engine works in pixels, a print in centimetres.
// Loops run over whole-number indices in double precision, so a step that a
// single-precision value cannot hold exactly still reaches the top of the axis, and the
// work is bounded by the room on the axis, not by the step the settings ask for.
namespace GraphAxes {

// ---- the frame on screen, in pixels of the back box ----
inline constexpr int FrameTop = 21;
inline constexpr int SideRoom = 32;      // left and right of the frame without axes
inline constexpr int AxisRoom = 30;      // more room for a value axis in use
inline constexpr int BottomRoom = 40;    // from the frame's bottom edge to the back box's
inline constexpr int MaxFullWidth = 15000;  // widest pane drawn with the whole file

struct FrameLayout {
    int left = 0;        // L: the frame's left edge (its border)
    int top = FrameTop;  // its top edge
    int width = 0;       // outer width, border included
    int height = 0;      // outer height, border included
    int plotWidth = 0;   // inner width
    int paneHeight = 0;  // inner height
};

// The plot frame in a back box of inner size w x h with the value axes in use. The
// frame keeps at least one inner pixel each way in a box too small for it.
FrameLayout LayoutFrame(int w, int h, bool leftUsed, bool rightUsed);

// ---- value axes ----
struct ValueAxisInput {
    double bottom = 0;      // value at the bottom of the plot
    double span = 0;        // top - bottom, above 0
    double major = 0;       // configured major step (a step of 0, below 0 or from the span on: the span)
    int minor = 0;          // minor divisions a major step (1 when below 1)
    double scale = 0;       // length per value unit
    double minTickGap = 2;  // ticks closer than this are thinned (majors) or left out (minors)
    double labelGap = 14;   // labels closer than this are thinned
};

struct ValueLabel {
    double offset;  // value above the bottom
    QString text;
};

struct ValueAxisMarks {
    double step = 0;               // the major step drawn
    bool wholeFormat = false;      // labels without decimals
    std::vector<double> majors;    // offsets above the bottom, from 0 up to the top
    std::vector<double> minors;    // offsets of minor ticks (majors included), empty when too close
    std::vector<double> grid;      // offsets of grid lines: majors above the bottom, below the top
    std::vector<ValueLabel> labels;
};

ValueAxisMarks MarkValueAxis(const ValueAxisInput& in);

// The text of a label: "0" (no decimals) when wholeFormat, else "0.0###" (one to four
// decimals), read from the seven significant digits a single-precision value holds.
QString ValueLabelText(double value, bool wholeFormat);
// The readout's text of a value: a whole value as its general number text ("5", "-3",
// "1E+07"), any other with one or two decimals ("4.5", "0.33").
QString ReadoutValueText(float value);

// ---- time axis (counted in records of the view) ----
struct TimeAxisInput {
    long viewCount = 0;     // records in view
    long major = 0;         // configured major step in records
    int minor = 0;          // minor divisions a major step
    double pitch = 0;       // length from one record of the view to the next
    double minTickGap = 2;
    double labelGap = 80;   // the width a date-and-time label needs
};

struct TimeAxisMarks {
    long step = 1;                 // the major step drawn
    std::vector<long> majors;      // records from the view's first, 0 first
    std::vector<double> minors;    // the same for minor ticks (may fall between records)
    std::vector<long> labels;      // records that get a date and time
};

// The major step: the configured one when above 0 and below the view, else the view
// less one record; 1 for fewer than 6 records in view.
long TimeMajorStep(long viewCount, long major);
TimeAxisMarks MarkTimeAxis(const TimeAxisInput& in);

// The time grid of a pane that holds records drawFrom to drawTo: records 1, 1 + k,
// 1 + 2k, ... of the file strictly inside the drawn range, as offsets from drawFrom.
// Lines closer than minGap at the given pitch are thinned to a multiple of k.
std::vector<long> TimeGridOffsets(long drawFrom, long drawTo, long step, double pitch, double minGap = 2);

// The smallest of 1, 2, 5, 10, 20, 50, ... that is at least `least`.
double NiceStride(double least);

}  // namespace GraphAxes
