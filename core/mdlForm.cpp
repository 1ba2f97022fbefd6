#include "mdlForm.h"

#include "LeadingNumber.h"
#include "mdlMain.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace mdlForm {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isNameKind(FilterKind kind)
{
    return kind == FilterKind::Name || kind == FilterKind::NameCombo;
}

// A box state whose selection lies inside its text.
BoxState bounded(const BoxState& box)
{
    BoxState b = box;
    const int size = static_cast<int>(b.text.size());
    b.selStart = std::clamp(b.selStart, 0, size);
    b.selLength = std::clamp(b.selLength, 0, size - b.selStart);
    return b;
}

// A "." passes unless the box is full or the text already holds one outside the
// selection (the typed point replaces a selected one).
KeyAction decimalPointRule(const BoxState& box, int limit)
{
    if (IsFull(box, limit)) return KeyAction::Refuse;
    const int p = static_cast<int>(box.text.indexOf(u'.')) + 1;  // 1-based, 0 = none
    const bool insideSelection = box.selStart < p && p <= box.selStart + box.selLength;
    if (p > 0 && !insideSelection) return KeyAction::Refuse;
    return KeyAction::Pass;
}

// A "-" passes only at the start, in a box not full, and not before a minus that stays.
KeyAction minusRule(const BoxState& box, int limit)
{
    if (box.selStart != 0 || IsFull(box, limit)) return KeyAction::Refuse;
    if (box.selLength == 0 && box.text.startsWith(u'-')) return KeyAction::Refuse;
    return KeyAction::Pass;
}

KeyAction controlKey(FilterKind kind, char16_t key)
{
    const bool readOnly = kind == FilterKind::ReadOnly;
    switch (key) {
    case KeyCode::SelectAll: return KeyAction::SelectAllPass;
    case KeyCode::Copy: return readOnly ? KeyAction::CopyPass : KeyAction::Pass;
    case KeyCode::Paste: return readOnly ? KeyAction::Drop : KeyAction::Paste;
    case KeyCode::Cut:
    case KeyCode::Undo:
    case KeyCode::Backspace: return readOnly ? KeyAction::Drop : KeyAction::Pass;
    default: return isNameKind(kind) ? KeyAction::Pass : KeyAction::Drop;
    }
}

KeyAction typedCharacter(FilterKind kind, const BoxState& box, QChar c, int limit)
{
    const KeyAction digitAction = IsFull(box, limit) ? KeyAction::Refuse : KeyAction::Pass;
    switch (kind) {
    case FilterKind::Name:
        return IsNameCharacter(c) ? digitAction : KeyAction::Refuse;
    case FilterKind::NameCombo:
        return IsNameCharacter(c) ? KeyAction::Complete : KeyAction::Refuse;
    case FilterKind::UnsignedInt:
        return isDigit(c) ? digitAction : KeyAction::Drop;
    case FilterKind::UnsignedDecimal:
        if (isDigit(c)) return digitAction;
        return c == u'.' ? decimalPointRule(box, limit) : KeyAction::Drop;
    case FilterKind::SignedDecimal:
        if (isDigit(c)) return digitAction;
        if (c == u'.') return decimalPointRule(box, limit);
        return c == u'-' ? minusRule(box, limit) : KeyAction::Drop;
    case FilterKind::ReadOnly:
        return KeyAction::Drop;
    case FilterKind::None:
        break;
    }
    return KeyAction::Pass;
}

bool isNonNegativeNumber(const QString& text)
{
    return IsNumericText(text) && !(LeadingNumber(text) < 0.0);
}

// The paste rule of each filter on the offered text: the text to paste, or no value
// with the action that ends the paste.
struct RuleResult {
    KeyAction action = KeyAction::Pass;
    QString text;
};

RuleResult pasteRule(FilterKind kind, const QString& offered)
{
    switch (kind) {
    case FilterKind::None:
        return {KeyAction::Pass, offered};
    case FilterKind::ReadOnly:
        return {KeyAction::Drop, {}};
    case FilterKind::Name:
    case FilterKind::NameCombo: {
        const QString cleaned = RemoveNonNameCharacters(offered);
        return {cleaned.isEmpty() ? KeyAction::Drop : KeyAction::Pass, cleaned};
    }
    case FilterKind::UnsignedInt: {
        if (!isNonNegativeNumber(offered)) return {KeyAction::Refuse, offered};
        const double value = LeadingNumber(offered);
        const double whole = std::floor(value);
        if (whole > std::numeric_limits<qint32>::max()) return {KeyAction::Refuse, offered};
        if (whole == value) return {KeyAction::Pass, offered};
        return {KeyAction::Pass, QString::number(static_cast<qint32>(whole))};
    }
    case FilterKind::UnsignedDecimal:
        return {isNonNegativeNumber(offered) ? KeyAction::Pass : KeyAction::Refuse, offered};
    case FilterKind::SignedDecimal:
        return {IsNumericText(offered) ? KeyAction::Pass : KeyAction::Refuse, offered};
    }
    return {KeyAction::Drop, {}};
}

// Whether a number box may hold the text a paste would leave.
bool acceptsResult(FilterKind kind, const QString& result)
{
    switch (kind) {
    case FilterKind::UnsignedInt:
    case FilterKind::UnsignedDecimal: return isNonNegativeNumber(result);
    case FilterKind::SignedDecimal: return IsNumericText(result);
    default: return true;
    }
}

bool isBlank(QChar c)
{
    return c == u' ';
}

QString trimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from])) ++from;
    while (to > from && isBlank(text[to - 1])) --to;
    return text.mid(from, to - from);
}

// The decimal digits of a number written in fixed notation, rounded half away from zero
// to `decimals` places.
struct DecimalText {
    bool negative = false;
    QString whole;
    QString fraction;
};

template <class Number>
DecimalText shortestDecimal(Number value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::fixed);
    QString text = ec == std::errc() ? QString::fromLatin1(buffer, end - buffer)
                                     : QStringLiteral("0");
    DecimalText d;
    if (text.startsWith(u'-')) {
        d.negative = true;
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(u'.');
    d.whole = point < 0 ? text : text.left(point);
    d.fraction = point < 0 ? QString() : text.mid(point + 1);
    return d;
}

// Adds one to the last digit of a digit string; "99" becomes "100".
QString incremented(QString digits)
{
    qsizetype i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return QStringLiteral("1") + digits;
}

void roundTo(DecimalText& d, int decimals)
{
    if (d.fraction.size() <= decimals) return;
    const bool up = d.fraction[decimals] >= u'5';
    d.fraction.truncate(decimals);
    if (!up) return;
    QString digits = incremented(d.whole + d.fraction);
    d.whole = digits.left(digits.size() - decimals);
    d.fraction = digits.right(decimals);
}

}  // namespace

bool IsNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    const bool printableLatin1 = (u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF);
    return printableLatin1 && !ForbiddenNameCharacters.contains(c);
}

QString RemoveNonNameCharacters(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (IsNameCharacter(c)) out.append(c);
    }
    return out;
}

bool IsNumericText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) { ++i; ++digits; }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i])) { ++i; ++digits; }
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
        qsizetype expDigits = 0;
        while (i < n && isDigit(text[i])) { ++i; ++expDigits; }
        if (expDigits == 0) return false;
    }
    return i == n;
}

bool IsFull(const BoxState& box, int limit)
{
    return box.selLength == 0 && limit > 0 && box.text.size() >= limit;
}

KeyAction FilterKey(FilterKind kind, const BoxState& box, char16_t key, int limit)
{
    if (kind == FilterKind::None) return KeyAction::Pass;
    const BoxState b = bounded(box);
    if (key < 32) return controlKey(kind, key);
    return typedCharacter(kind, b, QChar(key), limit);
}

PasteOutcome PasteText(FilterKind kind, const BoxState& box, const QString& offered,
                       int maxLength)
{
    const BoxState b = bounded(box);
    PasteOutcome out;
    const RuleResult rule = pasteRule(kind, offered);
    out.cleaned = rule.text;
    out.sourceChanged = rule.action != KeyAction::Refuse && kind != FilterKind::ReadOnly
                        && rule.text != offered;
    out.action = rule.action;
    if (rule.action != KeyAction::Pass) return out;

    const QString before = b.text.left(b.selStart);
    const QString after = b.text.mid(b.selStart + b.selLength);
    out.inserted = rule.text;
    if (maxLength >= 0) {
        const qsizetype room = std::max<qsizetype>(0, maxLength - before.size() - after.size());
        out.inserted.truncate(room);
    }
    out.result = before + out.inserted + after;
    out.caret = static_cast<int>(before.size() + out.inserted.size());
    if (!acceptsResult(kind, out.result)) out.action = KeyAction::Refuse;
    return out;
}

ComboTyping TypeIntoCombo(const BoxState& box, QChar typed, int limit,
                          const QStringList& entries, bool locked)
{
    const BoxState b = bounded(box);
    ComboTyping out;
    if (!IsNameCharacter(typed) || IsFull(b, limit)) {
        out.action = KeyAction::Refuse;
        return out;
    }
    if (locked) {
        out.action = KeyAction::Pass;
        return out;
    }
    const QString typedText = b.text.left(b.selStart) + typed + b.text.mid(b.selStart + b.selLength);
    out.action = KeyAction::Complete;
    out.selStart = b.selStart + 1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].startsWith(typedText, Qt::CaseInsensitive)) {
            out.entry = i;
            out.text = entries[i];
            out.selLength = static_cast<int>(entries[i].size() - typedText.size());
            return out;
        }
    }
    out.text = typedText;
    return out;
}

QString CleanNameText(const QString& text, int limit, const QString& suffix)
{
    if (text.isEmpty()) return text;
    QString cleaned = trimBlanks(RemoveNonNameCharacters(text));
    if (!cleaned.endsWith(suffix)) {
        if (limit > 0) cleaned.truncate(limit);
        cleaned += suffix;
    }
    return cleaned;
}

QString ClampNumberText(const QString& text, const QString& pattern, float maximum,
                        float minimum)
{
    constexpr double largest = std::numeric_limits<float>::max();
    float value = static_cast<float>(std::clamp(LeadingNumber(text), -largest, largest));
    if (maximum >= minimum) value = std::clamp(value, minimum, maximum);
    return FormatNumber(value, pattern);
}

QString CleanDigitsText(const QString& text, int limit)
{
    if (text.isEmpty()) return text;
    if (!text.contains(u'e', Qt::CaseInsensitive) && IsNumericText(text)) return text;
    QString digits;
    for (QChar c : text) {
        if (isDigit(c)) digits.append(c);
    }
    if (limit > 0) digits.truncate(limit);
    return digits;
}

namespace {

template <class Number>
QString formatNumber(Number value, const QString& pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    const QString wholePattern = point < 0 ? pattern : pattern.left(point);
    const QString fractionPattern = point < 0 ? QString() : pattern.mid(point + 1);
    const auto minWholeDigits = wholePattern.count(u'0');
    const auto required = static_cast<int>(fractionPattern.count(u'0'));
    const auto optional = static_cast<int>(fractionPattern.count(u'#'));

    DecimalText d = shortestDecimal(value);
    roundTo(d, required + optional);
    while (d.fraction.size() > required && d.fraction.endsWith(u'0')) d.fraction.chop(1);
    while (d.fraction.size() < required) d.fraction.append(u'0');
    while (d.whole.size() > 0 && d.whole.startsWith(u'0')) d.whole.remove(0, 1);
    while (d.whole.size() < minWholeDigits) d.whole.prepend(u'0');

    const QString digits = d.whole + d.fraction;
    const bool allZero = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
    QString out = (d.negative && !allZero) ? QStringLiteral("-") : QString();
    out += d.whole;
    if (!d.fraction.isEmpty()) out += u'.' + d.fraction;
    if (out.isEmpty() || out == u"-") out = QStringLiteral("0");
    return out;
}

}  // namespace

QString FormatNumber(float value, const QString& pattern)
{
    return formatNumber(value, pattern);
}

QString FormatDouble(double value, const QString& pattern)
{
    return formatNumber(value, pattern);
}

QString AlignDateTimeText(const QString& text, bool gregorian)
{
    // Positions below count from 1; 0 stands for "not found".
    auto find = [](const QString& t, QChar c, qsizetype from = 1) { return t.indexOf(c, from - 1) + 1; };
    // The text with the character at a position framed by blanks.
    auto framed = [](const QString& t, qsizetype at) {
        return t.left(at - 1) + u' ' + t[at - 1] + u' ' + t.mid(at);
    };
    QString t = text;
    qsizetype a = find(t, u'/');
    if (a == 0) return t;
    if (a == 2) {
        t = framed(t, 1);
        a = 4;
    }
    qsizetype b = find(t, u'/', a + 1);
    if (b == 0) return t;
    if (b - a == 2) {
        t = framed(t, b - 1);
        b += 2;
    }
    if (gregorian) {
        t.replace(QStringLiteral("   "), QStringLiteral("  "));
    } else {
        if (t.mid(b, 1) != u" ") t = t.left(b) + u' ' + t.mid(b);
        t.prepend(u' ');
    }
    const qsizetype l = t.lastIndexOf(u' ') + 1;
    const qsizetype c = find(t, u':');
    if (l == 0 || c == 0) return t;
    if (c - l == 2) t = framed(t, c - 1);
    return t + QStringLiteral("  ");
}

QString AlignDateTimeText(const QString& text)
{
    const DateValue now = DateValues::FromDateTime(QDateTime::currentDateTime());
    return AlignDateTimeText(text, mdlMain::GetYearOffset(now) == 0);
}

QString ShortenPath(const QString& path, int head, int tail)
{
    const QStringList parts = path.split(u'/');
    const int n = static_cast<int>(parts.size()) - 1;
    const int k = path.startsWith(u"//") ? 2 : 0;
    head = std::max(head, 0);
    tail = std::max(tail, 0);
    if (n - k - head - tail - 1 <= 0) return path;

    QString out = parts[0];
    for (int i = 1; i <= k + head; ++i) out += u'/' + parts[i];
    out += u"/...";
    for (int i = n - tail; i <= n; ++i) out += u'/' + parts[i];
    return out;
}

QStringList ListDivisors(qint32 n)
{
    if (n < 2) return {};
    QStringList small;
    QStringList large;
    for (qint64 d = 2; d * d <= n; ++d) {
        if (n % d != 0) continue;
        small.append(QString::number(d));
        if (d != n / d) large.prepend(QString::number(n / d));
    }
    return small + large + QStringList{QString::number(n)};
}

}  // namespace mdlForm
