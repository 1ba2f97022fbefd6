#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QScreen;

// Twips (1/1440 inch) in one pixel at 96 dots per inch: the unit of window sizes and places.
inline constexpr int TwipsPerPixel = 15;

// The system-information control: the desktop work area, the primary screen without the
// panels and task bars, in pixels and in twips. The graph windows read it.
class SysInfo : public QObject {
    Q_OBJECT

public:
    explicit SysInfo(QObject* parent = nullptr);

    // The screen whose work area is reported (a window's own screen); the primary screen
    // when none is set or it has gone.
    void SetScreen(QScreen* screen);

    // In pixels; an empty rectangle when there is no screen.
    QRect WorkArea() const;
    // In twips.
    int WorkAreaLeft() const { return WorkArea().left() * TwipsPerPixel; }
    int WorkAreaTop() const { return WorkArea().top() * TwipsPerPixel; }
    int WorkAreaWidth() const { return WorkArea().width() * TwipsPerPixel; }
    int WorkAreaHeight() const { return WorkArea().height() * TwipsPerPixel; }

private:
    QPointer<QScreen> screen_;
};
