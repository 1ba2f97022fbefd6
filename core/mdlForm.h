#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

// The rules of the input boxes, without widgets: what each key filter does with a key
// or a pasted text, the clean-ups a box gets when it loses the focus, and the path and
// list helpers of the windows. platform/InputFilter applies them to real boxes.
namespace mdlForm {

// The 13 characters that no name or file name may hold.
inline constexpr QStringView ForbiddenNameCharacters = u"\\/:*?\"<>|,()#";

// A character a name may hold: printable single-byte (Latin-1) text, none of the
// forbidden ones. Files and the logger store names as single bytes.
bool IsNameCharacter(QChar c);
// The text without the characters a name may not hold.
QString RemoveNonNameCharacters(const QString& text);

// One whole number, as the readers of number boxes take it: an optional sign, digits
// with at most one ".", at least one digit, an optional exponent; no blanks.
bool IsNumericText(QStringView text);

// The key filters; None applies no key rule (a box that only cleans or selects).
enum class FilterKind { None, Name, NameCombo, UnsignedInt, UnsignedDecimal, SignedDecimal, ReadOnly };

// The character codes of the control keys the filters single out.
namespace KeyCode {
inline constexpr char16_t SelectAll = 1;  // Ctrl+A
inline constexpr char16_t Copy = 3;       // Ctrl+C
inline constexpr char16_t Backspace = 8;
inline constexpr char16_t Paste = 22;     // Ctrl+V
inline constexpr char16_t Cut = 24;       // Ctrl+X
inline constexpr char16_t Undo = 26;      // Ctrl+Z
}  // namespace KeyCode

// What a box holds when a key or a paste arrives.
struct BoxState {
    QString text;
    int selStart = 0;   // 0-based caret position
    int selLength = 0;
};

// Nothing selected, a limit above 0 and at least limit characters: a typed character
// is refused.
bool IsFull(const BoxState& box, int limit);

enum class KeyAction {
    Pass,           // the box handles the key as usual
    Drop,           // the key is dropped silently
    Refuse,         // the key is dropped with a beep
    SelectAllPass,  // the whole text is selected, then the key passes
    CopyPass,       // the selection goes to the clipboard (empty selection: empty
                    // clipboard), then the key passes
    Paste,          // the pasted text goes through PasteText
    Complete,       // a combo box: the filter types the key itself (ComboTyping)
};

// What a filter does with one key (a character code; below 32 a control key).
KeyAction FilterKey(FilterKind kind, const BoxState& box, char16_t key, int limit);

// A paste or a drop into a box: the offered text as the filter's paste rule gives it,
// then checked as the text that would result.
struct PasteOutcome {
    KeyAction action = KeyAction::Drop;  // Pass (apply), Drop or Refuse
    QString cleaned;             // the offered text after the filter's paste rule
    bool sourceChanged = false;  // the rule rewrote the offered text: a clipboard
                                 // paste puts `cleaned` on the clipboard
    QString inserted;            // `cleaned` cut to the room the box has
    QString result;              // the box's text after the paste
    int caret = 0;               // the caret after the paste
};
// maxLength is the box's own length limit (below 0: none); it cuts the pasted text as
// the box would. The filter's limit governs typed characters only.
PasteOutcome PasteText(FilterKind kind, const BoxState& box, const QString& offered,
                       int maxLength = -1);

// A character typed into a file-name combo box with completion from its list.
struct ComboTyping {
    KeyAction action = KeyAction::Pass;  // Complete, or Pass / Refuse as for FilterKey
    int entry = -1;       // the list entry chosen, -1 when none begins with the text
    QString text;         // the box's new text
    int selStart = 0;
    int selLength = 0;
};
// locked: the box takes no typing (the key passes and the box ignores it).
ComboTyping TypeIntoCombo(const BoxState& box, QChar typed, int limit,
                          const QStringList& entries, bool locked);

// ---- clean-ups run when a box loses the focus ----
// Forbidden and non-name characters removed, blanks trimmed; without the suffix at its
// end the text is cut to limit characters (limit > 0) and the suffix appended. An empty
// text stays empty.
QString CleanNameText(const QString& text, int limit, const QString& suffix);
// The leading-number value as a single-precision number, clamped to [minimum, maximum]
// (maximum equal to minimum clamps to that value; maximum below minimum applies no
// bound), written with the pattern ("0", "0.0#", "0.0##"...) and "." as the point.
QString ClampNumberText(const QString& text, const QString& pattern, float maximum,
                        float minimum);
// Only the decimal digits, cut to limit (limit > 0); a numeric text without an "e" and
// an empty text stay as they are.
QString CleanDigitsText(const QString& text, int limit);

// A float written with a format pattern: the digits "0" before the point (a "#" alone
// writes no leading zero), after it required "0"s then optional "#"s; rounded half away
// from zero on the number's shortest decimal form; "." whatever the locale.
QString FormatNumber(float value, const QString& pattern);
// The same for a number kept in double precision, rounded on its own shortest decimal
// form (FormatNumber of it would round the float nearest to it).
QString FormatDouble(double value, const QString& pattern);

// ---- date-time text ----
// The text of a date and time with its one-character day, month and hour fields padded
// with a blank on each side and two blanks after it, so that texts of any date line up:
// "5/3/2008 9:05:01" gives " 5 / 3 /2008  9 :05:01  ". gregorian: the user's calendar
// is the Gregorian one (GetYearOffset of now is 0; the one-argument form asks it);
// otherwise the year field gets a blank before it and the text one at its start. A text
// without "/" is returned as it is.
QString AlignDateTimeText(const QString& text, bool gregorian);
QString AlignDateTimeText(const QString& text);

// ---- path and list helpers ----
// The path with its middle folders left out for a caption: the root (or "//server"),
// head folders, "/...", tail folders and the last part. Unchanged when nothing would be
// left out. Negative head or tail count as 0.
QString ShortenPath(const QString& path, int head, int tail);
// The sampling-rate choices of a store time of n seconds: every divisor from 2 to n \ 2,
// then n itself; empty below 2.
QStringList ListDivisors(qint32 n);

}  // namespace mdlForm
