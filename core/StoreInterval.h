#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The rules of a store-interval picker and its sampling-rate list, shared by the Logger
// tab and the configuration-file manager. No widgets.
namespace StoreInterval {

// The limits of a store interval, in seconds.
inline constexpr qint32 Shortest = 2;
inline constexpr qint32 Longest = 18 * 3600;

// The interval the picker's check leaves: 18 hours or more become 18 hours, less than
// 2 seconds become 2 seconds.
qint32 Clamp(qint32 seconds);

// The sampling-rate choices of an interval and the text the box keeps: the typed rate
// (to the nearest whole number; 0 or less stands for the interval itself) when the
// interval is a multiple of it, else "".
struct SamplingList {
    QStringList items;
    QString text;
};
SamplingList BuildSamplingList(qint32 span, const QString& typedRate);

// The entry a typed rate snaps to: the largest listed rate not above it, or the first
// entry when every one is above it; -1 for an empty list.
int SnapSamplingRate(const QStringList& items, const QString& typedRate);

}  // namespace StoreInterval
