#pragma once

#include <QtGlobal>

class ktFileData;

// The ranges within which a data file's graph settings are drawn. A file may hold
// anything in their fields; opening it brings them into these ranges once.
namespace GraphSettingRanges {

inline constexpr qint16 ColorLow = 0;   // palette numbers
inline constexpr qint16 ColorHigh = 15;
inline constexpr qint16 AxisLow = -2;   // a line's axis: 1 left, 2 right, hidden when negated or 0
inline constexpr qint16 AxisHigh = 2;
inline constexpr float MinorLow = 1;    // minor divisions of a major step
inline constexpr float MinorHigh = 99;

// Plot and line colours into 0..15, line axes into -2..2, minor counts into 1..99, and
// each value axis a finite range whose top is above its bottom (a bottom kept, its top
// put one unit above it). A line cell that holds no number is left as it is.
void Clean(ktFileData& file);

// True when every setting that Clean brings into range is in it.
bool InRange(const ktFileData& file);

}  // namespace GraphSettingRanges
