/*
 * Judges the events of one input box before the widget sees them, so that unwanted text never gets
 * in. eventFilter routes what it handles to a method whose true result swallows the event and
 * whose false result leaves it to the widget. The methods read the box through TextBox, ask the
 * mdlForm rules for a KeyAction and carry it out. Where an event must be altered, a replacement is
 * sent with forwarding_ set, which the filter lets pass. Losing the focus runs the optional
 * clean-up.
 */
#include "InputFilter.h"

#include "TextBox.h"
#include "mdlFormWidgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <limits>

using mdlForm::FilterKind;
using mdlForm::KeyAction;

namespace {

InputFilter::SelectionReader& selectionReader()
{
    static InputFilter::SelectionReader reader;
    return reader;
}

// nullopt means there is no selection to read, and middleClicked then leaves the click to the
// widget; an empty string is still an answer, and the click is consumed.
std::optional<QString> readSelection()
{
    if (const auto& reader = selectionReader()) return reader();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) return std::nullopt;
    return clipboard->text(QClipboard::Selection);
}

// The character code of a key press as the filters see it; 0 for the keys they leave
// alone (navigation, Delete, Enter, Tab, Escape, function keys, other shortcuts).
char16_t filteredKeyCode(const QKeyEvent* event)
{
    using mdlForm::KeyCode::Backspace;
    // The shortcuts come first because the modifier test below returns 0 for Ctrl combinations,
    // which would let Ctrl+V reach the box unfiltered.
    if (event->matches(QKeySequence::SelectAll)) return mdlForm::KeyCode::SelectAll;
    if (event->matches(QKeySequence::Copy)) return mdlForm::KeyCode::Copy;
    if (event->matches(QKeySequence::Paste)) return mdlForm::KeyCode::Paste;
    if (event->matches(QKeySequence::Cut)) return mdlForm::KeyCode::Cut;
    if (event->matches(QKeySequence::Undo)) return mdlForm::KeyCode::Undo;
    if (event->matches(QKeySequence::Redo)) return 25;  // Ctrl+Y, a control key
    if (event->key() == Qt::Key_Backspace) return Backspace;
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) return 0;
    const QString text = event->text();
    if (text.isEmpty()) return 0;
    if (text.size() > 1) return u'\ufffd';  // a character beyond 16 bits: no name holds it
    const char16_t c = text[0].unicode();
    // Enter (13), Tab (9) and Escape (27) carry text below 32 and so give 0, which keyPressed
    // passes on.
    return (c >= 32 && c != 127) ? c : 0;
}

}  // namespace

InputFilter::InputFilter(QWidget* box, FilterKind kind, int limit)
    : QObject(box)
    , box_(box)
    , kind_(kind)
    , limit_(limit)
{
    TextBox text(box);
    input_ = text.InputWidget();
    box->installEventFilter(this);
    if (input_ && input_ != box) input_->installEventFilter(this);
    if (QComboBox* combo = text.Combo()) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
    }
    if (kind == FilterKind::ReadOnly) text.SetReadOnly(true);
}

InputFilter& InputFilter::Install(QWidget* box, FilterKind kind, int limit)
{
    Q_ASSERT(box);
    // The old filter goes first: two filters on one box would both judge its events, and Of could
    // return the wrong one. References from an earlier Install dangle afterwards.
    delete Of(box);
    return *new InputFilter(box, kind, limit);
}

InputFilter& InputFilter::InstallTypingLimit(QLineEdit* box, FilterKind kind)
{
    // The limit has to be read before it is lifted. It lives on in limit_, which the key and
    // input-method rules use; paste and drop pass box.MaxLength() instead.
    const int limit = box->maxLength();
    box->setMaxLength(std::numeric_limits<int>::max());
    return Install(box, kind, limit);
}

InputFilter* InputFilter::Of(const QWidget* box)
{
    // Only direct children count, so a filter on a widget nested deeper in the box is not mistaken
    // for the box's own.
    return box ? box->findChild<InputFilter*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

InputFilter& InputFilter::SelectAllOnFocus(bool on)
{
    selectAllOnFocus_ = on;
    return *this;
}

InputFilter& InputFilter::CleanNameOnFocusLost(int limit, const QString& suffix)
{
    return CleanOnFocusLost([limit, suffix](const QString& text) {
        return mdlForm::CleanNameText(text, limit, suffix);
    });
}

InputFilter& InputFilter::ClampNumberOnFocusLost(const QString& pattern, float maximum, float minimum)
{
    return CleanOnFocusLost([pattern, maximum, minimum](const QString& text) {
        return mdlForm::ClampNumberText(text, pattern, maximum, minimum);
    });
}

InputFilter& InputFilter::CleanDigitsOnFocusLost(int limit)
{
    return CleanOnFocusLost([limit](const QString& text) {
        return mdlForm::CleanDigitsText(text, limit);
    });
}

InputFilter& InputFilter::CleanOnFocusLost(CleanUp cleanUp)
{
    // There is one clean-up per filter; a later call replaces it, so chaining two of these methods
    // keeps just the last.
    cleanUp_ = std::move(cleanUp);
    return *this;
}

QString InputFilter::Clean()
{
    TextBox box(box_);
    if (!cleanUp_) return box.Text();
    const QString cleaned = cleanUp_(box.Text());
    box.SetText(cleaned);
    return cleaned;
}

InputFilter::SelectionReader InputFilter::SetSelectionReader(SelectionReader reader)
{
    return std::exchange(selectionReader(), std::move(reader));
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Lets the events re-sent by inputMethod and dropped go on to the widget. box_ is a QPointer
    // and turns null once the box is destroyed.
    if (forwarding_ || !box_) return false;
    const bool onBox = watched == box_;
    const bool onInput = watched == input_;
    switch (event->type()) {
    case QEvent::KeyPress:
        return onBox && keyPressed(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return (onBox || onInput) && inputMethod(watched, static_cast<QInputMethodEvent*>(event));
    case QEvent::FocusIn:
        if (onBox && selectAllOnFocus_) mdlForm::SelectAllText(box_);
        return false;
    case QEvent::FocusOut:
        if (onBox) focusLost(static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::ContextMenu:
        return onInput && contextMenu(static_cast<QContextMenuEvent*>(event));
    case QEvent::MouseButtonRelease:
        return onInput && middleClicked(static_cast<QMouseEvent*>(event));
    case QEvent::Drop:
        return onInput && dropped(watched, static_cast<QDropEvent*>(event));
    default:
        return false;
    }
}

// The key rule decides who acts: true means the key is finished here, false that the box still
// handles it. A code of 0 never reaches the rule.
bool InputFilter::keyPressed(QKeyEvent* event)
{
    const char16_t key = filteredKeyCode(event);
    if (key == 0) return false;
    TextBox box(box_);
    switch (mdlForm::FilterKey(kind_, box.State(), key, limit_)) {
    case KeyAction::Pass:
        return false;
    case KeyAction::Drop:
        return true;
    case KeyAction::Refuse:
        refuse();
        return true;
    case KeyAction::SelectAllPass:
        mdlForm::SelectAllText(box_);
        return false;
    case KeyAction::CopyPass:
        // The box copies a selection itself; an empty one leaves an empty clipboard.
        if (box.SelectedText().isEmpty()) QGuiApplication::clipboard()->setText(QString());
        return false;
    // The press is swallowed because the box would otherwise insert the unchecked clipboard text
    // as well.
    case KeyAction::Paste:
        PasteClipboard();
        return true;
    case KeyAction::Complete:
        return typedIntoCombo(QChar(key));
    }
    return false;
}

bool InputFilter::typedIntoCombo(QChar typed)
{
    TextBox box(box_);
    QComboBox* combo = box.Combo();
    if (!combo) {
        // Not a combo box: a plain name box.
        const bool full = mdlForm::IsFull(box.State(), limit_);
        if (full) refuse();
        return full;
    }
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) entries.append(combo->itemText(i));
    const mdlForm::ComboTyping typing =
        mdlForm::TypeIntoCombo(box.State(), typed, limit_, entries, box.IsReadOnly());
    switch (typing.action) {
    case KeyAction::Refuse:
        refuse();
        return true;
    case KeyAction::Complete:
        // The order matters: setCurrentIndex puts the entry's own text into the editor,
        // setEditText then replaces it with the typed result, and the selection comes last because
        // setting text discards it.
        combo->setCurrentIndex(typing.entry);
        combo->setEditText(typing.text);
        box.SetSelection(typing.selStart, typing.selLength);
        return true;
    default:
        return false;
    }
}

bool InputFilter::inputMethod(QObject* watched, QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty() || kind_ == FilterKind::None) return false;
    const mdlForm::BoxState state = TextBox(box_).State();
    // The loop below judges each character against the text before the commit, so the whole commit
    // needs its own length test: with a limit of 25 and 24 characters present, two committed
    // characters make 26 and are refused. A limit of 0 means none, and with a selection this test
    // is skipped.
    const bool noRoom = state.selLength == 0 && limit_ > 0 && state.text.size() + commit.size() > limit_;
    bool refused = noRoom;
    bool dropped = false;
    for (QChar c : commit) {
        // The key rule would take codes below 32 for shortcuts, as 25 is for redo.
        const KeyAction action = c.unicode() < 32 ? KeyAction::Drop
                                                  : mdlForm::FilterKey(kind_, state, c.unicode(), limit_);
        if (action == KeyAction::Refuse) refused = true;
        // One unwanted character holds back the whole commit; there is no partial insert.
        if (action != KeyAction::Pass && action != KeyAction::Complete) dropped = true;
    }
    if (!refused && !dropped) return false;
    if (refused) refuse();
    // The composition ends without its text.
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    forwarding_ = true;
    QCoreApplication::sendEvent(watched, &withoutCommit);
    forwarding_ = false;
    return true;
}

bool InputFilter::contextMenu(QContextMenuEvent* event)
{
    if (kind_ == FilterKind::None) return false;
    TextBox box(box_);
    QMenu* menu = nullptr;
    QAction* pasteAction = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(input_.data())) {
        menu = line->createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            // This form of disconnect returns true just for the action wired to paste(), so the
            // entry is found without its translated label and loses its unchecked paste in the
            // same step.
            if (QObject::disconnect(action, SIGNAL(triggered()), line, SLOT(paste()))) {
                pasteAction = action;
            }
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box_.data())) {
        menu = plain->createStandardContextMenu(event->pos());
        pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        if (pasteAction) QObject::disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
    }
    if (!menu) return false;
    if (pasteAction) connect(pasteAction, &QAction::triggered, this, &InputFilter::PasteClipboard);
    // popup returns at once, so the menu must outlive this call and delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
    return true;
}

bool InputFilter::middleClicked(QMouseEvent* event)
{
    if (event->button() != Qt::MiddleButton || kind_ == FilterKind::None) return false;
    const std::optional<QString> text = readSelection();
    if (!text) return false;
    TextBox box(box_);
    if (!box.IsReadOnly()) {
        // paste works on the box's current selection, so the caret has to be at the click first;
        // length 0 keeps an existing selection from being replaced.
        box.SetSelection(box.PositionAt(event->position().toPoint()), 0);
        paste(*text, false);
    }
    event->accept();
    return true;
}

bool InputFilter::dropped(QObject* watched, QDropEvent* event)
{
    if (kind_ == FilterKind::None || !event->mimeData()->hasText()) return false;
    TextBox box(box_);
    mdlForm::BoxState state = box.State();
    // The rule is asked about the drop point, not the caret, and with nothing selected, so no
    // present text counts as replaced.
    state.selStart = box.PositionAt(event->position().toPoint());
    state.selLength = 0;
    const mdlForm::PasteOutcome outcome =
        mdlForm::PasteText(kind_, state, event->mimeData()->text(), box.MaxLength());
    if (outcome.action != KeyAction::Pass) {
        // Taken with no action, so that no other widget takes it either.
        if (outcome.action == KeyAction::Refuse) refuse();
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        return true;
    }
    // The box drops the checked text itself, as a copy: the source keeps its text.
    QMimeData checked;
    checked.setText(outcome.inserted);
    QDropEvent copy(event->position(), Qt::CopyAction, &checked, event->buttons(),
                    event->modifiers(), event->type());
    // Without the flag the copy would come back into dropped and be checked and sent again.
    // sendEvent is synchronous, so the stack objects outlive its use of them.
    forwarding_ = true;
    QCoreApplication::sendEvent(watched, &copy);
    forwarding_ = false;
    event->setDropAction(copy.dropAction());
    event->setAccepted(copy.isAccepted());
    return true;
}

void InputFilter::focusLost(Qt::FocusReason reason)
{
    // A list or menu opening, or another window taking over, leaves the box in use.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    // A box that is not shown (its window hidden or being torn down) was not left by the
    // user, and its form may already be gone.
    if (!box_->isVisible()) return;
    if (cleanUp_) Clean();
}

void InputFilter::PasteClipboard()
{
    paste(QGuiApplication::clipboard()->text(), true);
}

void InputFilter::paste(const QString& offered, bool rewriteClipboard)
{
    TextBox box(box_);
    // PasteClipboard can also be called from outside eventFilter, whose null check on box_ then
    // does not apply.
    if (!box.IsValid()) return;
    const mdlForm::PasteOutcome outcome = mdlForm::PasteText(kind_, box.State(), offered, box.MaxLength());
    // This precedes the switch, so the cleaned text reaches the clipboard even when the paste is
    // then refused.
    if (rewriteClipboard && outcome.sourceChanged) QGuiApplication::clipboard()->setText(outcome.cleaned);
    switch (outcome.action) {
    case KeyAction::Pass:
        box.Insert(outcome.inserted);
        break;
    case KeyAction::Refuse:
        refuse();
        break;
    default:
        break;
    }
}

void InputFilter::refuse()
{
    QApplication::beep();
    emit Refused();
}
