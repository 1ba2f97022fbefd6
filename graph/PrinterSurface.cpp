#include "PrinterSurface.h"

#include <QFontMetricsF>
#include <QPrinter>

#include <algorithm>

PrinterSurface::PrinterSurface(QPrinter& printer) : printer_(printer)
{
    font_.setFamily(QStringLiteral("Sans Serif"));
    font_.setStyleHint(QFont::SansSerif);
    font_.setPointSizeF(10.0);
    const int dpi = printer.resolution();
    pixelsPerCentimetre_ = dpi / 2.54;
    const QRectF area = printer.pageLayout().paintRectPixels(dpi);
    width_ = area.width() / pixelsPerCentimetre_;
    height_ = area.height() / pixelsPerCentimetre_;
    if (painter_.begin(&printer)) {
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setFont(font_);
    }
}

PrinterSurface::~PrinterSurface()
{
    if (painter_.isActive()) painter_.end();
}

QRectF PrinterSurface::ToDevice(const QRectF& r) const
{
    return QRectF(ToDevice(r.topLeft()), ToDevice(r.bottomRight())).normalized();
}

void PrinterSurface::SetFontSize(double points)
{
    font_.setPointSizeF(points);
    painter_.setFont(font_);
}

void PrinterSurface::UsePen(const QColor& color)
{
    const double width = DrawWidthMillimetres(drawWidth_) / 10.0 * pixelsPerCentimetre_;
    QPen pen(color, std::max(width, 1.0));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

void PrinterSurface::Line(QPointF from, QPointF to, const QColor& color)
{
    UsePen(color);
    painter_.drawLine(ToDevice(from), ToDevice(to));
}

void PrinterSurface::Box(const QRectF& box, const QColor& color)
{
    UsePen(color);
    painter_.drawRect(ToDevice(box));
}

void PrinterSurface::FilledBox(const QRectF& box, const QColor& color)
{
    painter_.fillRect(ToDevice(box), color);
}

void PrinterSurface::Text(QPointF topLeft, const QString& text)
{
    painter_.setPen(Qt::black);
    const QPointF at = ToDevice(topLeft);
    painter_.drawText(QRectF(at, QSizeF(ToDevice(TextWidth(text)) + 1000, ToDevice(TextHeight()) + 10)),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, text);
}

double PrinterSurface::TextWidth(const QString& text) const
{
    return QFontMetricsF(font_, &printer_).horizontalAdvance(text) / pixelsPerCentimetre_;
}

double PrinterSurface::TextHeight() const
{
    return QFontMetricsF(font_, &printer_).height() / pixelsPerCentimetre_;
}

void PrinterSurface::SetClip(const QRectF& box)
{
    if (box.isEmpty()) {
        painter_.setClipping(false);
    } else {
        painter_.setClipRect(ToDevice(box));
    }
}

void PrinterSurface::NewPage()
{
    if (!printer_.newPage()) newPageFailed_ = true;
    ++page_;
}

void PrinterSurface::Abort()
{
    printer_.abort();
    if (painter_.isActive()) painter_.end();
}

bool PrinterSurface::End()
{
    if (!painter_.isActive()) return false;
    return painter_.end() && !newPageFailed_;
}
