#pragma once

#include "PrintSurface.h"

#include <vector>

// A page surface that keeps what is drawn on it, for tests of print geometry. Texts
// measure by a fixed rule (half an em a character, 1.15 em a line), so the numbers do not
// depend on the fonts installed.
class PrintRecorder : public PrintSurface {
public:
    enum class Kind { Line, Box, FilledBox, Text };
    struct Item {
        Kind kind = Kind::Line;
        int page = 1;
        QPointF from;       // a line's first point, a box's or a text's top-left
        QPointF to;         // a line's second point, a box's bottom-right
        QString text;
        QColor color;
        int drawWidth = 0;
        double fontSize = 0.0;
        QRectF clip;        // the clip box in force (empty: none)
    };

    PrintRecorder(double width, double height) : width_(width), height_(height) {}

    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void SetFontSize(double points) override { fontSize_ = points; }
    double FontSize() const override { return fontSize_; }
    void SetDrawWidth(int width) override { drawWidth_ = width; }
    int DrawWidth() const override { return drawWidth_; }
    void Line(QPointF from, QPointF to, const QColor& color) override;
    void Box(const QRectF& box, const QColor& color) override;
    void FilledBox(const QRectF& box, const QColor& color) override;
    void Text(QPointF topLeft, const QString& text) override;
    double TextWidth(const QString& text) const override;
    double TextHeight() const override;
    void SetClip(const QRectF& box) override { clip_ = box; }
    void NewPage() override { ++page_; }
    int Page() const override { return page_; }
    bool End() override;
    void Abort() override { aborted_ = true; }

    const std::vector<Item>& Items() const { return items_; }
    // The texts drawn, in order, on one page (0: every page).
    std::vector<Item> Texts(int page = 0) const;
    int Pages() const { return page_; }
    bool Ended() const { return ended_; }
    bool Aborted() const { return aborted_; }

private:
    void Add(Kind kind, QPointF from, QPointF to, const QString& text, const QColor& color);

    double width_;
    double height_;
    double fontSize_ = 10.0;
    int drawWidth_ = 1;
    QRectF clip_;
    int page_ = 1;
    bool ended_ = false;
    bool aborted_ = false;
    std::vector<Item> items_;
};
