#pragma once

#include "mdlForm.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QWidget;

// The key filter of one input box (QLineEdit, editable QComboBox or QPlainTextEdit)
// with its kind and limit. Every way text enters the box goes through the same rules:
// typed keys and input-method text by the key rule; Ctrl+V, Shift+Insert, the context
// menu's Paste, the middle button and drag and drop by the paste rule, checked on the
// text that would result. A refusal beeps. Optionally the box selects its whole text
// when it gets the focus and is cleaned up when it loses it.
//
//   InputFilter::Install(txtFile, mdlForm::FilterKind::Name, 25)
//       .SelectAllOnFocus().CleanNameOnFocusLost(25, ".csv");
//
// A combo box gets its filter once it is editable; installing makes it add no typed
// entries to its list and drops Qt's own completion (the name filter completes).
// A read-only filter also makes the box read-only, so no edit key or menu entry
// changes it.
class InputFilter : public QObject {
    Q_OBJECT

public:
    using CleanUp = std::function<QString(const QString&)>;

    // Installs a filter on a box, which owns it; a second install replaces the first.
    static InputFilter& Install(QWidget* box, mdlForm::FilterKind kind, int limit = 0);
    // The same for a line box whose own length limit the filter takes over: the length
    // then limits what is typed, never what the program writes into the box.
    static InputFilter& InstallTypingLimit(QLineEdit* box, mdlForm::FilterKind kind);
    // The filter installed on a box, or nullptr.
    static InputFilter* Of(const QWidget* box);

    InputFilter& SelectAllOnFocus(bool on = true);
    InputFilter& CleanNameOnFocusLost(int limit = 0, const QString& suffix = QString());
    InputFilter& ClampNumberOnFocusLost(const QString& pattern, float maximum, float minimum);
    InputFilter& CleanDigitsOnFocusLost(int limit = 0);
    InputFilter& CleanOnFocusLost(CleanUp cleanUp);

    mdlForm::FilterKind Kind() const { return kind_; }
    int Limit() const { return limit_; }

    // Runs the clean-up on the box's text, writes it back and returns it (the text as it
    // is when there is no clean-up). Readers of a box call it through CleanedText.
    QString Clean();

    // Pastes the clipboard's text through the paste rule, as Ctrl+V does.
    void PasteClipboard();

    // Where a middle-button click reads the text it pastes: the selection clipboard
    // when the platform has one, nothing otherwise. Returns the reader it replaces; an
    // empty reader restores the default.
    using SelectionReader = std::function<std::optional<QString>()>;
    static SelectionReader SetSelectionReader(SelectionReader reader);

signals:
    // A key, paste or drop was refused with a beep.
    void Refused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputFilter(QWidget* box, mdlForm::FilterKind kind, int limit);

    bool keyPressed(QKeyEvent* event);
    bool typedIntoCombo(QChar typed);
    bool inputMethod(QObject* watched, QInputMethodEvent* event);
    bool contextMenu(QContextMenuEvent* event);
    bool middleClicked(QMouseEvent* event);
    bool dropped(QObject* watched, QDropEvent* event);
    void focusLost(Qt::FocusReason reason);
    // Pastes an offered text at the box's selection; the clipboard gets the cleaned
    // text when the rule rewrote it and rewriteClipboard is set.
    void paste(const QString& offered, bool rewriteClipboard);
    void refuse();

    QPointer<QWidget> box_;
    QPointer<QWidget> input_;
    mdlForm::FilterKind kind_;
    int limit_;
    bool selectAllOnFocus_ = false;
    CleanUp cleanUp_;
    bool forwarding_ = false;
};
