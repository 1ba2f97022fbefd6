#pragma once

#include <QString>

// A channel's scale limits: the logger keeps each as six characters, so they lie within
// -9999.9 and 9999.9.
inline constexpr float LargestScale = 9999.9f;
inline constexpr float SmallestScale = -LargestScale;

// How a number in the channel's unit is shown: the scale limits, the live value, the
// table's values and the calibration boxes ("." as the point).
inline const QString ValuePattern = QStringLiteral("0.0#");
