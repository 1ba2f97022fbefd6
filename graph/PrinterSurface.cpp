/*
 * Draws on a QPrinter through one QPainter, with positions and sizes converted from centimetres to
 * device pixels. The drawing calls pass through Begin, which starts the document the first time,
 * so font and line width may be set and texts measured before that. End or Abort closes the
 * document, and the destructor closes one still open.
 */
#include "PrinterSurface.h"

#include <QFontMetricsF>
#include <QPrinter>

#include <algorithm>

PrinterSurface::PrinterSurface(QPrinter& printer, Start start) : printer_(printer)
{
    font_.setFamily(QStringLiteral("Sans Serif"));
    font_.setStyleHint(QFont::SansSerif);
    font_.setPointSizeF(10.0);
    const int dpi = printer.resolution();
    // At 600 dpi this gives 600 / 2.54, about 236.2 pixels a centimetre.
    pixelsPerCentimetre_ = dpi / 2.54;
    const QRectF area = printer.pageLayout().paintRectPixels(dpi);
    width_ = area.width() / pixelsPerCentimetre_;
    height_ = area.height() / pixelsPerCentimetre_;
    if (start == Start::AsOutputNeeds)
        start = printer.outputFormat() == QPrinter::PdfFormat ? Start::AtOnce : Start::OnFirstDrawing;
    if (start == Start::AtOnce) Begin();
}

bool PrinterSurface::Begin()
{
    if (!started_) {
        // Set before the attempt, so a printer that refused the document is not asked again by the
        // next drawing call.
        started_ = true;
        if (painter_.begin(&printer_)) {
            painter_.setRenderHint(QPainter::Antialiasing);
            // A font size chosen before the start lives only in font_ and reaches the painter
            // here.
            painter_.setFont(font_);
        }
    }
    return painter_.isActive();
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
    if (painter_.isActive()) painter_.setFont(font_);
}

void PrinterSurface::UsePen(const QColor& color)
{
    // One unit is 1/600 inch: width 6 is 0.254 mm, or 6 pixels at 600 dpi. Width 1 at 300 dpi
    // would be half a pixel and is raised to one.
    const double width = DrawWidthMillimetres(drawWidth_) / 10.0 * pixelsPerCentimetre_;
    QPen pen(color, std::max(width, 1.0));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

void PrinterSurface::Line(QPointF from, QPointF to, const QColor& color)
{
    if (!Begin()) return;
    UsePen(color);
    painter_.drawLine(ToDevice(from), ToDevice(to));
}

void PrinterSurface::Box(const QRectF& box, const QColor& color)
{
    if (!Begin()) return;
    UsePen(color);
    painter_.drawRect(ToDevice(box));
}

void PrinterSurface::FilledBox(const QRectF& box, const QColor& color)
{
    if (!Begin()) return;
    painter_.fillRect(ToDevice(box), color);
}

void PrinterSurface::Text(QPointF topLeft, const QString& text)
{
    if (!Begin()) return;
    painter_.setPen(Qt::black);
    const QPointF at = ToDevice(topLeft);
    // The rectangle is wider and higher than the measured text, which leaves room for rounding;
    // only its top-left corner places the text.
    painter_.drawText(QRectF(at, QSizeF(ToDevice(TextWidth(text)) + 1000, ToDevice(TextHeight()) + 10)),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, text);
}

double PrinterSurface::TextWidth(const QString& text) const
{
    // Measuring against the printer itself gives widths at its resolution and needs no started
    // painter.
    return QFontMetricsF(font_, &printer_).horizontalAdvance(text) / pixelsPerCentimetre_;
}

double PrinterSurface::TextHeight() const
{
    return QFontMetricsF(font_, &printer_).height() / pixelsPerCentimetre_;
}

void PrinterSurface::SetClip(const QRectF& box)
{
    if (box.isEmpty()) {
        // Nothing drawn yet has nothing to unclip.
        if (painter_.isActive()) painter_.setClipping(false);
        return;
    }
    if (!Begin()) return;
    painter_.setClipRect(ToDevice(box));
}

void PrinterSurface::NewPage()
{
    if (!Begin()) return;
    // A failed page is remembered rather than reported here, and makes End return false.
    if (!printer_.newPage()) newPageFailed_ = true;
    ++page_;
}

void PrinterSurface::Abort()
{
    // A document that was never started has nothing to take back.
    if (!painter_.isActive()) return;
    printer_.abort();
    painter_.end();
}

bool PrinterSurface::End()
{
    // Also false when nothing was drawn, because the painter was never started.
    if (!painter_.isActive()) return false;
    // painter_.end() stands first so that the document is closed even after a failed page.
    return painter_.end() && !newPageFailed_;
}
