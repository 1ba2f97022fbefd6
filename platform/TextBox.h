#pragma once

#include "mdlForm.h"

#include <QPoint>
#include <QPointer>
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// One view on the three kinds of input box: a QLineEdit, an editable QComboBox (through
// its line edit) or a QPlainTextEdit. Any other widget gives an invalid view whose
// operations do nothing.
class TextBox {
public:
    explicit TextBox(QWidget* box);

    bool IsValid() const;
    QWidget* Widget() const { return box_; }
    QComboBox* Combo() const { return combo_; }
    // The widget that takes the mouse, drops and the context menu: the line edit, or
    // the viewport of a plain-text box.
    QWidget* InputWidget() const;

    QString Text() const;
    void SetText(const QString& text);
    QString SelectedText() const;
    mdlForm::BoxState State() const;
    // A length of 0 puts the caret at start without a selection.
    void SetSelection(int start, int length);
    // Replaces the selection with a text, as typing would (kept in the undo history).
    void Insert(const QString& text);
    // The caret position at a point of InputWidget().
    int PositionAt(const QPoint& point) const;
    // The box's own length limit; -1 when it has none.
    int MaxLength() const;
    bool IsReadOnly() const;
    void SetReadOnly(bool readOnly);

private:
    QPointer<QWidget> box_;
    QPointer<QComboBox> combo_;
    QPointer<QLineEdit> line_;
    QPointer<QPlainTextEdit> plain_;
};
