/*
 * Stores each drawing call as an Item instead of printing it. The drawing methods go through Add,
 * which stamps the item with the page, line width, font size and clip in force, so later changes
 * of these leave earlier items as they were.
 */
#include "PrintRecorder.h"

namespace {

constexpr double CentimetresPerPoint = 2.54 / 72.0;

}  // namespace

void PrintRecorder::Add(Kind kind, QPointF from, QPointF to, const QString& text, const QColor& color)
{
    Item item;
    item.kind = kind;
    item.from = from;
    item.to = to;
    item.text = text;
    item.color = color;
    item.page = page_;
    // An invalid colour is recorded as black, so readers of the items always find a usable one.
    item.color = item.color.isValid() ? item.color : QColor(Qt::black);
    item.drawWidth = drawWidth_;
    item.fontSize = fontSize_;
    item.clip = clip_;
    items_.push_back(std::move(item));
}

void PrintRecorder::Line(QPointF from, QPointF to, const QColor& color)
{
    Add(Kind::Line, from, to, {}, color);
}

void PrintRecorder::Box(const QRectF& box, const QColor& color)
{
    Add(Kind::Box, box.topLeft(), box.bottomRight(), {}, color);
}

void PrintRecorder::FilledBox(const QRectF& box, const QColor& color)
{
    Add(Kind::FilledBox, box.topLeft(), box.bottomRight(), {}, color);
}

void PrintRecorder::Text(QPointF topLeft, const QString& text)
{
    // The second corner comes from the measuring rule, so it depends on the font size set before
    // the call.
    Add(Kind::Text, topLeft, topLeft + QPointF(TextWidth(text), TextHeight()), text, Qt::black);
}

double PrintRecorder::TextWidth(const QString& text) const
{
    // Ten characters at 10 points measure 10 * 0.5 * 10 * 2.54 / 72, about 1.76 cm.
    return text.size() * 0.5 * fontSize_ * CentimetresPerPoint;
}

double PrintRecorder::TextHeight() const
{
    return 1.15 * fontSize_ * CentimetresPerPoint;
}

bool PrintRecorder::End()
{
    ended_ = true;
    return true;
}

std::vector<PrintRecorder::Item> PrintRecorder::Texts(int page) const
{
    std::vector<Item> texts;
    for (const Item& item : items_) {
        if (item.kind == Kind::Text && (page == 0 || item.page == page)) texts.push_back(item);
    }
    return texts;
}
