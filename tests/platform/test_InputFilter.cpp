/*
 * Checks what a filtered text box accepts, changes or refuses, whichever way the text arrives:
 * typed keys, an input method, the clipboard, a middle click or a drop. The fixture opens a window
 * with the box under test and a second box that can take the focus; its Install puts the filter on
 * the box and counts the refusal signals. Most rules stand in tables that run through one
 * parameterized test each. The count tells a refusal from a silent drop: a letter typed into a
 * number box just vanishes, while a second decimal point adds one.
 */
#include "InputFilter.h"
#include "mdlFormWidgets.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using mdlForm::FilterKind;
using K = FilterKind;

// Readable QString values in failure messages.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// One key press: a character typed, or a key with modifiers.
struct Stroke {
    // When this is empty, Send presses the key with its modifiers; otherwise it sends the text and
    // ignores the other two.
    QString text;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Takes UTF-16 text so that letters with no key code of their own, such as U+0141, can be typed
// too.
Stroke Typed(const char16_t* c)
{
    return {QString::fromUtf16(c)};
}

Stroke Pressed(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {QString(), key, modifiers};
}

void Send(QWidget* target, const Stroke& stroke)
{
    if (stroke.text.isEmpty()) {
        QTest::keyClick(target, stroke.key, stroke.modifiers);
    } else {
        // Carries the character as the event's text with no key code, so the filter has to judge
        // the text itself.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, stroke.text, Qt::NoModifier);
    }
}

// Drags a text onto a widget and drops it at a point.
void DragAndDrop(QWidget* target, const QPoint& at, const QString& text)
{
    // All three events point to this object, so it must live until the drop has been handled.
    QMimeData data;
    data.setText(text);
    // Enter and move come before the drop, as in a real drag, so the widget can accept the drag
    // first.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

QClipboard* Clipboard()
{
    return QGuiApplication::clipboard();
}

// A window with the filtered box and a second box to take the focus.
class FilterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(320, 140);
        other_ = new QLineEdit(&window_);
        other_->setGeometry(10, 90, 200, 24);
        window_.show();
        // A widget only has the keyboard focus in an active window, and most of these tests rely
        // on the focus.
        QApplication::setActiveWindow(&window_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    // Makes a box owned by the window, with no filter on it yet, so a test can also use it bare.
    template <class Box>
    Box* MakeBox()
    {
        auto* box = new Box(&window_);
        box->setObjectName("txtBox");
        box->setGeometry(10, 10, 240, 60);
        // A line edit gets a height of one line instead of 60. Other box types skip this at
        // compile time.
        if constexpr (std::is_same_v<Box, QLineEdit>) box->setFixedHeight(24);
        // The window is already visible, and a child added later stays hidden until it is shown.
        box->show();
        return box;
    }

    // Installs the filter, then starts a fresh count of refusals and gives the box the focus.
    // Calling it again replaces the counter, so the count starts from zero and belongs to the
    // newest filter.
    InputFilter& Install(QWidget* box, FilterKind kind, int limit = 0)
    {
        InputFilter& filter = InputFilter::Install(box, kind, limit);
        refusals_ = std::make_unique<QSignalSpy>(&filter, &InputFilter::Refused);
        box->setFocus(Qt::OtherFocusReason);
        return filter;
    }

    int Beeps() const { return static_cast<int>(refusals_->count()); }

    // Declared before the refusal counter and so destroyed after it: the counter goes while the
    // window and its boxes still exist.
    QWidget window_;
    QLineEdit* other_ = nullptr;
    std::unique_ptr<QSignalSpy> refusals_;
};

// ---- typed keys ----

struct KeyCase {
    const char* name;
    FilterKind kind;
    int limit;
    QString text;
    // The cursor position when the selection length is 0.
    int selStart;
    int selLength;
    Stroke stroke;
    QString expected;
    // How many refusals the key must cause. 0 goes both with an accepted key and with one dropped
    // in silence; the expected text tells them apart.
    int beeps;
};

class TypedKeyTest : public FilterFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TypedKeyTest, FiltersTheKeyInTheBox)
{
    const KeyCase& c = GetParam();
    auto* box = MakeBox<QLineEdit>();
    Install(box, c.kind, c.limit);
    // Text set by the program does not pass the key filter, so a case can start from any content,
    // even a full box.
    box->setText(c.text);
    if (c.selLength > 0) box->setSelection(c.selStart, c.selLength);
    else box->setCursorPosition(c.selStart);

    Send(box, c.stroke);
    EXPECT_EQ(box->text(), c.expected);
    EXPECT_EQ(Beeps(), c.beeps);
}

// Exactly as long as the limit of 25 used with it. It stands above the table because objects in
// one source file are initialised in order and the table copies it.
const QString n25(25, u'n');

// Limits apply to the text after the key. In a full name with two of 25 letters selected, "a"
// gives 24 letters and fits, while with no selection it is refused. Likewise a point typed over a
// selected "1.5" is the first point again. Letters in number boxes and edits of read-only boxes
// are dropped without a signal, but a misplaced minus or a second point counts as a refusal.
INSTANTIATE_TEST_SUITE_P(Table, TypedKeyTest, ::testing::Values(
    KeyCase{"FullNameRefusesLetter", K::Name, 25, n25, 25, 0, Typed(u"a"), n25, 1},
    KeyCase{"FullNameTakesBackspace", K::Name, 25, n25, 25, 0, Pressed(Qt::Key_Backspace), n25.left(24), 0},
    KeyCase{"SelectionInFullName", K::Name, 25, n25, 0, 2, Typed(u"a"), "a" + n25.mid(2), 0},
    KeyCase{"NameRefusesColon", K::Name, 0, "", 0, 0, Typed(u":"), "", 1},
    KeyCase{"NameTakesLatin1", K::Name, 0, "", 0, 0, Typed(u"\u00e9"), QString::fromUtf16(u"\u00e9"), 0},
    KeyCase{"NameRefusesWideLetter", K::Name, 0, "", 0, 0, Typed(u"\u0141"), "", 1},
    KeyCase{"NumberDropsColon", K::UnsignedInt, 0, "", 0, 0, Typed(u":"), "", 0},
    KeyCase{"NumberDropsLetter", K::SignedDecimal, 0, "1", 1, 0, Typed(u"x"), "1", 0},
    KeyCase{"NumberTakesDigit", K::UnsignedInt, 0, "12", 2, 0, Typed(u"3"), "123", 0},
    KeyCase{"FullNumberRefusesDigit", K::UnsignedInt, 2, "12", 2, 0, Typed(u"3"), "12", 1},
    KeyCase{"SecondPointRefused", K::UnsignedDecimal, 0, "1.5", 3, 0, Typed(u"."), "1.5", 1},
    KeyCase{"PointOverWholeText", K::UnsignedDecimal, 0, "1.5", 0, 3, Typed(u"."), ".", 0},
    KeyCase{"FirstPoint", K::UnsignedDecimal, 0, "15", 2, 0, Typed(u"."), "15.", 0},
    KeyCase{"MinusAtStart", K::SignedDecimal, 0, "5", 0, 0, Typed(u"-"), "-5", 0},
    KeyCase{"MinusBeforeMinus", K::SignedDecimal, 0, "-5", 0, 0, Typed(u"-"), "-5", 1},
    KeyCase{"MinusInside", K::SignedDecimal, 0, "5", 1, 0, Typed(u"-"), "5", 1},
    KeyCase{"UnsignedDropsMinus", K::UnsignedDecimal, 0, "5", 0, 0, Typed(u"-"), "5", 0},
    KeyCase{"NumberTakesDelete", K::UnsignedInt, 0, "12", 0, 0, Pressed(Qt::Key_Delete), "2", 0},
    KeyCase{"ReadOnlyDropsLetter", K::ReadOnly, 0, "abc", 1, 0, Typed(u"x"), "abc", 0},
    KeyCase{"ReadOnlyDropsBackspace", K::ReadOnly, 0, "abc", 1, 0, Pressed(Qt::Key_Backspace), "abc", 0},
    KeyCase{"ReadOnlyKeepsDelete", K::ReadOnly, 0, "abc", 0, 0, Pressed(Qt::Key_Delete), "abc", 0},
    KeyCase{"ReadOnlyDropsCut", K::ReadOnly, 0, "abc", 0, 3, Pressed(Qt::Key_X, Qt::ControlModifier), "abc", 0},
    KeyCase{"ReadOnlyDropsPaste", K::ReadOnly, 0, "abc", 3, 0, Pressed(Qt::Key_V, Qt::ControlModifier), "abc", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilterFixture, EnterStillReachesTheBoxAndTheDialog)
{
    auto* box = MakeBox<QLineEdit>();
    Install(box, K::UnsignedInt);
    box->setText("12");
    // Enter is no digit, yet the number filter must let it through, since the box reports it by
    // this signal.
    QSignalSpy returned(box, &QLineEdit::returnPressed);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(returned.count(), 1);
    EXPECT_EQ(box->text(), "12");
}

TEST_F(FilterFixture, ReadOnlyBoxSelectsAllAndCopiesOnly)
{
    auto* box = MakeBox<QLineEdit>();
    Install(box, K::ReadOnly);
    box->setText("12.5 bar");
    // Leaves nothing selected, so the selection checked next can only come from Ctrl+A.
    box->setCursorPosition(2);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), "12.5 bar");
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard()->text(), "12.5 bar");

    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    // Copying with nothing selected empties the clipboard text instead of keeping the earlier
    // copy.
    EXPECT_EQ(Clipboard()->text(), "");
    EXPECT_EQ(box->text(), "12.5 bar");
}

TEST_F(FilterFixture, InputMethodTextIsFilteredLikeTypedKeys)
{
    auto* box = MakeBox<QLineEdit>();
    Install(box, K::Name);
    // Committed text of an input method comes in an event of its own, not as key presses, so a
    // filter for keys alone would miss it.
    QInputMethodEvent colon;
    colon.setCommitString(":");
    QCoreApplication::sendEvent(box, &colon);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(Beeps(), 1);

    QInputMethodEvent accent;
    accent.setCommitString(QString::fromUtf16(u"\u00e9"));
    QCoreApplication::sendEvent(box, &accent);
    EXPECT_EQ(box->text(), QString::fromUtf16(u"\u00e9"));
    // Still 1, from the colon: the accented letter was accepted without a further refusal.
    EXPECT_EQ(Beeps(), 1);
}

// ---- pastes and drops ----

enum class Route { CtrlV, ShiftInsert, ContextMenu, MiddleClick, Drop };

// Used in test names, where googletest allows only letters, digits and underscores.
std::string RouteName(Route r)
{
    switch (r) {
    case Route::CtrlV: return "CtrlV";
    case Route::ShiftInsert: return "ShiftInsert";
    case Route::ContextMenu: return "ContextMenu";
    case Route::MiddleClick: return "MiddleClick";
    case Route::Drop: return "Drop";
    }
    return "";
}

// By these three routes the filter puts the cleaned text back on the clipboard. A middle click and
// a drop must leave the clipboard alone.
bool RewritesClipboard(Route r)
{
    return r == Route::CtrlV || r == Route::ShiftInsert || r == Route::ContextMenu;
}

// Offers a text to the box by one route, at the end of its text.
void Offer(QLineEdit* box, Route route, const QString& text)
{
    // Close to the right edge and half way down, beyond the short texts used here, so a click or
    // drop there lands at the end of the text.
    const QPoint end(box->width() - 4, box->height() / 2);
    switch (route) {
    case Route::CtrlV:
        Clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Route::ShiftInsert:
        Clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Route::ContextMenu: {
        Clipboard()->setText(text);
        // Sent straight to the box, which opens its own menu; the menu is then found as the active
        // popup.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(box, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // Compares only the beginning, because the entry's text can go on with its shortcut.
            if (action->text().startsWith("&Paste")) action->trigger();
        }
        // A menu left open would remain the active popup and take the events of later steps.
        menu->close();
        QCoreApplication::processEvents();
        break;
    }
    case Route::MiddleClick: {
        // Supplies the text that a middle click pastes, so the test does not depend on a selection
        // in the running desktop. The reader is shared by all filters, so the previous one is put
        // back right after the click.
        const auto previous = InputFilter::SetSelectionReader([text] { return std::optional<QString>(text); });
        QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, end);
        InputFilter::SetSelectionReader(previous);
        break;
    }
    case Route::Drop:
        DragAndDrop(box, end, text);
        break;
    }
}

struct PasteCase {
    const char* name;
    FilterKind kind;
    int limit;
    QString text;
    QString offered;
    QString expected;
    QString clipboardAfter;  // for the clipboard routes
    int beeps;
};

class PasteTest : public FilterFixture, public ::testing::WithParamInterface<std::tuple<PasteCase, Route>> {};

TEST_P(PasteTest, ChecksTheTextThatWouldResult)
{
    const auto& [c, route] = GetParam();
    auto* box = MakeBox<QLineEdit>();
    Install(box, c.kind, c.limit);
    box->setText(c.text);
    // With the cursor at the end the offered text is appended: "ab" and "x:(y)" must give "abxy".
    box->setCursorPosition(static_cast<int>(c.text.size()));
    // A marker, so that a route which should not touch the clipboard can be seen to have left it
    // alone.
    Clipboard()->setText("untouched");

    Offer(box, route, c.offered);
    EXPECT_EQ(box->text(), c.expected);
    EXPECT_EQ(Beeps(), c.beeps);
    EXPECT_EQ(Clipboard()->text(), RewritesClipboard(route) ? c.clipboardAfter : QString("untouched"));
}

// Runs each case by each route. A name paste is cleaned but not cut to the limit: "de" into a full
// "abc" gives "abcde". A number paste is judged by the whole result: "-5" after "3" would give
// "3-5" and is refused, with the clipboard unchanged. In a whole-number box 12.75 loses its
// fraction, while 12.0 stays as it is.
INSTANTIATE_TEST_SUITE_P(Table, PasteTest, ::testing::Combine(::testing::Values(
    PasteCase{"NameCleans", K::Name, 0, "ab", "x:(y)", "abxy", "xy", 0},
    PasteCase{"NameCleanTextUntouched", K::Name, 0, "ab", "x y", "abx y", "x y", 0},
    PasteCase{"NameIntoFullBox", K::Name, 3, "abc", "de", "abcde", "de", 0},
    PasteCase{"NameDropsWideCharacters", K::Name, 0, "", QString::fromUtf16(u"\u0141\u00f3d\u017a"),
              QString::fromUtf16(u"\u00f3d"), QString::fromUtf16(u"\u00f3d"), 0},
    PasteCase{"WholeRefusesLetters", K::UnsignedInt, 0, "1", "abc", "1", "abc", 1},
    PasteCase{"WholeRefusesNegative", K::UnsignedInt, 0, "", "-5", "", "-5", 1},
    PasteCase{"WholeCutsFraction", K::UnsignedInt, 0, "", "12.75", "12", "12", 0},
    PasteCase{"WholeKeepsZeroFraction", K::UnsignedInt, 0, "", "12.0", "12.0", "12.0", 0},
    PasteCase{"DecimalRefusesNegative", K::UnsignedDecimal, 0, "", "-1.5", "", "-1.5", 1},
    PasteCase{"DecimalRefusesSecondPoint", K::UnsignedDecimal, 0, "2.5", "1.5", "2.5", "1.5", 1},
    PasteCase{"SignedTakesNegative", K::SignedDecimal, 0, "", "-2.5", "-2.5", "-2.5", 0},
    PasteCase{"SignedRefusesInnerMinus", K::SignedDecimal, 0, "3", "-5", "3", "-5", 1},
    PasteCase{"ReadOnlyTakesNothing", K::ReadOnly, 0, "abc", "x", "abc", "x", 0}),
    ::testing::Values(Route::CtrlV, Route::ShiftInsert, Route::ContextMenu, Route::MiddleClick, Route::Drop)),
    [](const auto& info) {
        // Joins case and route, as in "NameCleans_Drop", because a test name must be unique within
        // the suite.
        return std::string(std::get<0>(info.param).name) + "_" + RouteName(std::get<1>(info.param));
    });

TEST_F(FilterFixture, PasteReplacesTheSelection)
{
    auto* box = MakeBox<QLineEdit>();
    Install(box, K::SignedDecimal);
    box->setText("12.5");
    box->selectAll();
    Clipboard()->setText("-3");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // The selection goes before the result is judged, so the minus stands at the start. Without
    // that, the text would be "12.5-3" and refused.
    EXPECT_EQ(box->text(), "-3");
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(FilterFixture, PlainTextBoxIsFilteredToo)
{
    auto* box = MakeBox<QPlainTextEdit>();
    Install(box, K::Name);
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, ":", Qt::NoModifier);
    EXPECT_EQ(box->toPlainText(), "");
    EXPECT_EQ(Beeps(), 1);

    Clipboard()->setText("a:b");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), "ab");

    // A text area receives drops on its viewport, not on the outer widget. The point lies to the
    // right of "ab", so the "c" is added at the end.
    DragAndDrop(box->viewport(), QPoint(200, 10), "(c)");
    EXPECT_EQ(box->toPlainText(), "abc");
}

// ---- the file-name combo box ----

class ComboFixture : public FilterFixture {
protected:
    QComboBox* MakeCombo(int limit)
    {
        auto* combo = MakeBox<QComboBox>();
        combo->setFixedHeight(26);
        // A combo box has a line edit only once it is editable, so this comes before the filter is
        // installed.
        combo->setEditable(true);
        combo->addItems({"Data1", "Data2"});
        Install(combo, K::NameCombo, limit);
        // Adding entries to an empty combo box selects the first one, so both the index and the
        // text are cleared for the tests.
        combo->setCurrentIndex(-1);
        combo->setEditText("");
        return combo;
    }
};

TEST_F(ComboFixture, CompletesFromItsListAndTypesOverTheTail)
{
    QComboBox* combo = MakeCombo(20);
    // The key without Shift types a small "d". It matches "Data1" regardless of case, and the box
    // takes the entry's own spelling.
    QTest::keyClick(combo, Qt::Key_D);
    EXPECT_EQ(combo->currentText(), "Data1");
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->lineEdit()->selectedText(), "ata1");

    // The completed tail "ata1" is selected, so the next letter replaces it and leaves "Dx", which
    // matches no entry.
    QTest::keyClick(combo, Qt::Key_X);
    EXPECT_EQ(combo->currentText(), "Dx");
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 2);
    EXPECT_FALSE(combo->lineEdit()->hasSelectedText());

    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->count(), 2);  // typed names are not added to the list
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(ComboFixture, RefusesWhenFullAndCleansPastes)
{
    QComboBox* combo = MakeCombo(3);
    combo->setEditText("abc");
    QTest::keyClick(combo, Qt::Key_D);
    EXPECT_EQ(combo->currentText(), "abc");
    // The fourth character does not fit into a limit of 3. The colon below is refused as well and
    // raises the count to 2.
    EXPECT_EQ(Beeps(), 1);
    QTest::keyClick(combo, Qt::Key_Colon);
    EXPECT_EQ(Beeps(), 2);

    Clipboard()->setText("<x>");
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    // As in the plain box, a paste is cleaned but may go beyond the limit: four characters where
    // three is the limit for typing.
    EXPECT_EQ(combo->currentText(), "abcx");
    EXPECT_EQ(Clipboard()->text(), "x");
}

TEST_F(ComboFixture, LockedComboTakesNoTyping)
{
    QComboBox* combo = MakeCombo(20);
    // Locks only the inner line edit; the filter must notice that and neither complete the letter
    // nor signal a refusal.
    combo->lineEdit()->setReadOnly(true);
    QTest::keyClick(combo, Qt::Key_D);
    EXPECT_EQ(combo->currentText(), "");
    EXPECT_EQ(Beeps(), 0);
}

// ---- focus: select all, clean-ups, readers ----

TEST_F(FilterFixture, SelectsAllWhenTheBoxGetsTheFocus)
{
    auto* box = MakeBox<QLineEdit>();
    InputFilter::Install(box, K::Name).SelectAllOnFocus();
    box->setText("abc");
    // Takes the focus away and gives it back after the text is set, so that the selection comes
    // from a real change of focus.
    other_->setFocus(Qt::OtherFocusReason);
    box->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(box->selectedText(), "abc");
}

struct CleanUpCase {
    const char* name;
    // Adds the clean-up under test to a filter that is already installed.
    std::function<void(InputFilter&)> configure;
    FilterKind kind;
    QString text;
    QString expected;
};

class FocusLostTest : public FilterFixture, public ::testing::WithParamInterface<CleanUpCase> {};

TEST_P(FocusLostTest, CleansTheBoxWhenTheFocusMovesOn)
{
    const CleanUpCase& c = GetParam();
    auto* box = MakeBox<QLineEdit>();
    c.configure(Install(box, c.kind));
    box->setText(c.text);
    QTest::keyClick(box, Qt::Key_Tab);
    // Without a real change of focus no clean-up would run and the comparison below would mean
    // nothing, so the test stops here.
    ASSERT_TRUE(other_->hasFocus());
    EXPECT_EQ(box->text(), c.expected);
}

// The name case trims blanks, drops the colon and adds the suffix: "  my:file  " becomes
// "myfile.csv". Numbers are held in range and rounded to the format, so 12345 gives 9999.9 and
// -2.346 gives -2.35. With no clean-up set, " a:b " stays as it is, although the colon could not
// have been typed.
INSTANTIATE_TEST_SUITE_P(Table, FocusLostTest, ::testing::Values(
    CleanUpCase{"NameWithSuffix", [](InputFilter& f) { f.CleanNameOnFocusLost(25, ".csv"); }, K::Name,
                "  my:file  ", "myfile.csv"},
    CleanUpCase{"NumberClamped", [](InputFilter& f) { f.ClampNumberOnFocusLost("0.0#", 9999.9f, -9999.9f); },
                K::SignedDecimal, "12345", "9999.9"},
    CleanUpCase{"NumberRounded", [](InputFilter& f) { f.ClampNumberOnFocusLost("0.0#", 9999.9f, -9999.9f); },
                K::SignedDecimal, "-2.346", "-2.35"},
    CleanUpCase{"DigitsOnly", [](InputFilter& f) { f.CleanDigitsOnFocusLost(); }, K::UnsignedInt,
                "+1 800-555", "1800555"},
    CleanUpCase{"OwnCleanUp", [](InputFilter& f) { f.CleanOnFocusLost([](const QString& t) { return t + "!"; }); },
                K::None, "x", "x!"},
    CleanUpCase{"NoCleanUp", [](InputFilter&) {}, K::Name, " a:b ", " a:b "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilterFixture, OpeningAPopupDoesNotCleanTheBox)
{
    auto* box = MakeBox<QLineEdit>();
    Install(box, K::Name).CleanNameOnFocusLost(0, ".csv");
    box->setText("a:b");
    // Opening a menu also sends a focus-out event, but the user has not left the box. The reason
    // in the event is what tells the two apart.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(box, &popup);
    EXPECT_EQ(box->text(), "a:b");
}

TEST_F(FilterFixture, ReadersGetTheCleanedTextWithoutAFocusChange)
{
    auto* box = MakeBox<QLineEdit>();
    Install(box, K::SignedDecimal).ClampNumberOnFocusLost("0.0#", 10.0f, -10.0f);
    box->setText("12");
    ASSERT_TRUE(box->hasFocus());
    // The focus is still in the box, so leaving it has not cleaned anything yet. The call brings
    // 12 down to the maximum, written "10.0", and stores that in the box as well as returning it.
    EXPECT_EQ(mdlForm::CleanedText(box), "10.0");
    EXPECT_EQ(box->text(), "10.0");

    other_->setText("plain");
    // A box with no filter gives its text unchanged.
    EXPECT_EQ(mdlForm::CleanedText(other_), "plain");
}

TEST_F(FilterFixture, BoxProceduresActOnTheBox)
{
    // No filter is installed here: these functions work on any line edit.
    auto* box = MakeBox<QLineEdit>();
    box->setText(" data:1 ");
    mdlForm::CleanNameText(box, 0, ".csv");
    EXPECT_EQ(box->text(), "data1.csv");
    box->setText("abc");
    // "abc" is not a number. With both limits at 5 the result must be 5, whatever value the text
    // is read as.
    mdlForm::ClampNumberText(box, "0", 5.0f, 5.0f);
    EXPECT_EQ(box->text(), "5");
    box->setText("0171 / 22");
    // The digits alone are 017122, and the limit of 5 keeps the first five.
    mdlForm::CleanDigitsText(box, 5);
    EXPECT_EQ(box->text(), "01712");
    mdlForm::SelectAllText(box);
    EXPECT_EQ(box->selectedText(), "01712");
}

TEST_F(FilterFixture, ASecondInstallReplacesTheFirst)
{
    auto* box = MakeBox<QLineEdit>();
    InputFilter::Install(box, K::Name);
    InputFilter& second = Install(box, K::UnsignedInt);
    EXPECT_EQ(InputFilter::Of(box), &second);
    // The first filter must be gone and not merely bypassed, or both would act on each key.
    EXPECT_EQ(box->findChildren<InputFilter*>().size(), 1);
    QTest::keyClick(box, Qt::Key_A);
    // The name filter would have let the letter in. The number filter drops it without a signal,
    // so the second one is in charge.
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(Beeps(), 0);
}

}  // namespace
