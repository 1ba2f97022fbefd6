#pragma once

#include "PrintSurface.h"

#include <QFont>
#include <QPainter>

class QPrinter;

// The printer as a page surface: a painter on a QPrinter (a real printer or a PDF file),
// centimetres taken to device pixels at the printer's resolution.
class PrinterSurface : public PrintSurface {
public:
    // When the document starts. A print given up before its first drawing (a question
    // answered No, a range without records) must send nothing to a printer, and a
    // printer's job cannot be taken back once started; a PDF file is started at once and
    // removed when given up.
    enum class Start { AtOnce, OnFirstDrawing, AsOutputNeeds };

    explicit PrinterSurface(QPrinter& printer, Start start = Start::AsOutputNeeds);
    ~PrinterSurface() override;

    // False once the printer has refused the document.
    bool IsActive() const { return !started_ || painter_.isActive(); }
    bool Started() const { return started_; }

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
    // Starts the document on the first call; false when the printer refused it.
    bool Begin();

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    double pixelsPerCentimetre_ = 0.0;
    double width_ = 0.0;
    double height_ = 0.0;
    int drawWidth_ = 1;
    int page_ = 1;
    bool newPageFailed_ = false;
    bool started_ = false;
};
