#pragma once

#include <QObject>
#include <QRect>

// Twips (1/1440 inch) in one pixel at 96 dots per inch: the unit of window sizes and places.
inline constexpr int TwipsPerPixel = 15;

// The system-information control: the desktop work area, the primary screen without the
// panels and task bars, in pixels and in twips. The graph windows read it.
class SysInfo : public QObject {
    Q_OBJECT

public:
    explicit SysInfo(QObject* parent = nullptr);

    // In pixels; an empty rectangle when there is no screen.
    QRect WorkArea() const;
    // In twips.
    int WorkAreaLeft() const { return WorkArea().left() * TwipsPerPixel; }
    int WorkAreaTop() const { return WorkArea().top() * TwipsPerPixel; }
    int WorkAreaWidth() const { return WorkArea().width() * TwipsPerPixel; }
    int WorkAreaHeight() const { return WorkArea().height() * TwipsPerPixel; }
};
