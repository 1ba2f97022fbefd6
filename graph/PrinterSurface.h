#pragma once

#include "PrintSurface.h"

#include <QFont>
#include <QPainter>

class QPrinter;

// The printer as a page surface: a painter on a QPrinter (a real printer or a PDF file),
// centimetres taken to device pixels at the printer's resolution.
class PrinterSurface : public PrintSurface {
public:
    // Starts the document; IsActive() tells whether the printer took it.
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;

    bool IsActive() const { return painter_.isActive(); }

    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void SetFontSize(double points) override;
    double FontSize() const override { return font_.pointSizeF(); }
    void SetDrawWidth(int width) override { drawWidth_ = width; }
    int DrawWidth() const override { return drawWidth_; }
    void Line(QPointF from, QPointF to, const QColor& color) override;
    void Box(const QRectF& box, const QColor& color) override;
    void FilledBox(const QRectF& box, const QColor& color) override;
    void Text(QPointF topLeft, const QString& text) override;
    double TextWidth(const QString& text) const override;
    double TextHeight() const override;
    void SetClip(const QRectF& box) override;
    void NewPage() override;
    int Page() const override { return page_; }
    bool End() override;
    void Abort() override;

private:
    double ToDevice(double cm) const { return cm * pixelsPerCentimetre_; }
    QPointF ToDevice(QPointF p) const { return p * pixelsPerCentimetre_; }
    QRectF ToDevice(const QRectF& r) const;
    void UsePen(const QColor& color);

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    double pixelsPerCentimetre_ = 0.0;
    double width_ = 0.0;
    double height_ = 0.0;
    int drawWidth_ = 1;
    int page_ = 1;
    bool newPageFailed_ = false;
};
