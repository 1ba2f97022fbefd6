/*
 * Lets callers read, write and select text without knowing the kind of box. The constructor
 * settles the kind once by casts, and the operations then branch on the pointers it set. The view
 * does not own the widget: its pointers clear themselves when the widget is destroyed, and from
 * then on it acts as an invalid view.
 */
#include "TextBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

TextBox::TextBox(QWidget* box)
    : box_(box)
{
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        combo_ = combo;
        // A combo box that is not editable has no line edit, so the view is invalid although
        // Combo() still returns the box.
        line_ = combo->lineEdit();
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line_ = line;
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain_ = plain;
    }
}

bool TextBox::IsValid() const
{
    return line_ || plain_;
}

QWidget* TextBox::InputWidget() const
{
    if (line_) return line_;
    if (plain_) return plain_->viewport();
    return nullptr;
}

QString TextBox::Text() const
{
    if (line_) return line_->text();
    if (plain_) return plain_->toPlainText();
    return {};
}

void TextBox::SetText(const QString& text)
{
    // An editable combo box has both combo_ and line_ set, so it must be tested first to be
    // written through its own call.
    if (combo_) {
        combo_->setEditText(text);
    } else if (line_) {
        line_->setText(text);
    } else if (plain_) {
        plain_->setPlainText(text);
    }
}

QString TextBox::SelectedText() const
{
    if (line_) return line_->selectedText();
    if (plain_) return plain_->textCursor().selectedText();
    return {};
}

mdlForm::BoxState TextBox::State() const
{
    mdlForm::BoxState state;
    state.text = Text();
    if (line_) {
        // selectionStart() is -1 when nothing is selected, so the caret position stands in for it.
        state.selStart = line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
        state.selLength = line_->hasSelectedText() ? line_->selectionLength() : 0;
    } else if (plain_) {
        const QTextCursor cursor = plain_->textCursor();
        state.selStart = cursor.selectionStart();
        state.selLength = cursor.selectionEnd() - cursor.selectionStart();
    }
    return state;
}

void TextBox::SetSelection(int start, int length)
{
    if (line_) {
        if (length > 0) {
            line_->setSelection(start, length);
        } else {
            line_->setCursorPosition(start);
        }
    } else if (plain_) {
        QTextCursor cursor = plain_->textCursor();
        // This moves the anchor along and so drops the old selection; the next move keeps the
        // anchor. Start 2 and length 3 select positions 2 to 5. The cursor is a copy, so it takes
        // effect only when set back.
        cursor.setPosition(start);
        if (length > 0) cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        plain_->setTextCursor(cursor);
    }
}

void TextBox::Insert(const QString& text)
{
    if (line_) {
        line_->insert(text);
    } else if (plain_) {
        plain_->insertPlainText(text);
    }
}

int TextBox::PositionAt(const QPoint& point) const
{
    if (line_) return line_->cursorPositionAt(point);
    if (plain_) return plain_->cursorForPosition(point).position();
    return 0;
}

int TextBox::MaxLength() const
{
    return line_ ? line_->maxLength() : -1;
}

bool TextBox::IsReadOnly() const
{
    if (line_) return line_->isReadOnly();
    if (plain_) return plain_->isReadOnly();
    return true;
}

void TextBox::SetReadOnly(bool readOnly)
{
    if (line_) line_->setReadOnly(readOnly);
    if (plain_) plain_->setReadOnly(readOnly);
}
