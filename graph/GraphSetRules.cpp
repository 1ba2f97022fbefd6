/*
 * Bounds the numbers typed into the settings boxes, working from text to text. The record and
 * count boxes keep the typed text when its number is within bounds, while the value-axis step is
 * always written anew in ScalePattern.
 */
#include "GraphSetRules.h"

#include "LeadingNumber.h"
#include "mdlForm.h"

namespace GraphSetRules {

namespace {

const QString ScalePattern = QStringLiteral("0.0##");

// A number in its general decimal text, as a single-precision value shows it.
QString GeneralText(double value)
{
    return QString::number(static_cast<float>(value), 'g', 7);
}

float Span(const QString& top, const QString& bottom)
{
    return LeadingSingle(top) - LeadingSingle(bottom);
}

}  // namespace

QString ClampRecordShow(const QString& text, qint32 records)
{
    // The lower bound is applied last and wins: for a file of 1 record, "5" becomes "1" and then
    // "2".
    QString kept = LeadingNumber(text) > records ? QString::number(records) : text;
    return LeadingNumber(kept) < 2 ? QStringLiteral("2") : kept;
}

QString ClampTimeMajor(const QString& text, const QString& recordShow)
{
    QString kept = LeadingNumber(text) > LeadingNumber(recordShow) ? recordShow : text;
    return LeadingNumber(kept) < 1 ? QStringLiteral("1") : kept;
}

QString ClampTimeMinor(const QString& text, const QString& timeMajor)
{
    const double major = LeadingNumber(timeMajor);
    QString kept = LeadingNumber(text) > major ? GeneralText(major) : text;
    return LeadingNumber(kept) < 1 ? QStringLiteral("1") : kept;
}

QString ClampScale(const QString& text)
{
    return mdlForm::ClampNumberText(text, ScalePattern, LargestScale, SmallestScale);
}

QString ClampValueMajor(const QString& text, const QString& top, const QString& bottom)
{
    const float span = Span(top, bottom);
    float value = LeadingSingle(text);
    // The negated test also catches NaN. With top 1 and bottom 5 the span is -4, so a typed 2
    // becomes -4 here and the next line lifts it to 0.001.
    if (value > span || !(value > 0)) value = span;
    if (value < SmallestMajor) value = SmallestMajor;
    return mdlForm::FormatNumber(value, ScalePattern);
}

QString ClampValueMinor(const QString& text)
{
    return LeadingNumber(text) < 1 ? QStringLiteral("1") : text;
}

QString ValueMajorHint(const QString& top, const QString& bottom)
{
    return QStringLiteral("Input Number = 0.001 ~ ") + mdlForm::FormatNumber(Span(top, bottom), ScalePattern);
}

}  // namespace GraphSetRules
