#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

// A page to print on, in centimetres from the top-left corner of its printable area, y
// growing downwards. The print layout and the graph engine draw through it; the printer
// (PrinterSurface) and a recorder of what is drawn (PrintRecorder) stand behind it.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // The printable area.
    virtual double Width() const = 0;
    virtual double Height() const = 0;

    // Texts print in the system's sans serif at this size.
    virtual void SetFontSize(double points) = 0;
    virtual double FontSize() const = 0;
    // Line widths count in 1/600 inch (DrawWidthMillimetres), whatever the resolution.
    virtual void SetDrawWidth(int width) = 0;
    virtual int DrawWidth() const = 0;

    virtual void Line(QPointF from, QPointF to, const QColor& color) = 0;
    virtual void Box(const QRectF& box, const QColor& color) = 0;
    virtual void FilledBox(const QRectF& box, const QColor& color) = 0;
    // A text with its top-left corner at the point, in the current font.
    virtual void Text(QPointF topLeft, const QString& text) = 0;
    virtual double TextWidth(const QString& text) const = 0;
    // The height of one text line in the current font.
    virtual double TextHeight() const = 0;
    // Lines and boxes drawn from now on show only inside the box (an empty box: all).
    virtual void SetClip(const QRectF& box) = 0;

    // The print position that the layout leaves for a drawing below its header.
    double CurrentY() const { return currentY_; }
    void SetCurrentY(double y) { currentY_ = y; }

    // Pages count from 1.
    virtual void NewPage() = 0;
    virtual int Page() const = 0;
    // Ends the document; false when its pages could not be written.
    virtual bool End() = 0;
    // Ends the document without printing it.
    virtual void Abort() = 0;

    static constexpr double DrawWidthMillimetres(int width) { return width * 25.4 / 600.0; }

private:
    double currentY_ = 0.0;
};
