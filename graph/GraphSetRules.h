#pragma once

#include "ChannelScale.h"
#include <QString>
#include <QtGlobal>

// The clamps and hints of the graph settings dialog's boxes, as texts in and out. No
// widgets. "Value" is the leading-number parse of a text.
namespace GraphSetRules {

// The smallest value-axis major step the hint offers.
inline constexpr float SmallestMajor = 0.001f;

// Records shown: at most the file's records, then at least 2.
QString ClampRecordShow(const QString& text, qint32 records);
// Time-axis major step: at most the records shown, then at least 1.
QString ClampTimeMajor(const QString& text, const QString& recordShow);
// Time-axis minor count: at most the major step, then at least 1.
QString ClampTimeMinor(const QString& text, const QString& timeMajor);
// Top or bottom of a value axis: within -9999.9 and 9999.9, one to three decimals.
QString ClampScale(const QString& text);
// Value-axis major step: the span (top - bottom) when above it or not above 0, at least
// 0.001, one to three decimals.
QString ClampValueMajor(const QString& text, const QString& top, const QString& bottom);
// Value-axis minor count: at least 1.
QString ClampValueMinor(const QString& text);
// The status-bar hint of a value-axis major step: "Input Number = 0.001 ~ " and the span.
QString ValueMajorHint(const QString& top, const QString& bottom);

}  // namespace GraphSetRules
