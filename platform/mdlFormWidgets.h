#pragma once

#include "DateValue.h"
#include "mdlForm.h"

#include <QString>
#include <functional>

class QComboBox;
class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

// The procedures of the input boxes and windows that act on widgets. A box is a
// QLineEdit, an editable QComboBox or a QPlainTextEdit; the key filters themselves are
// installed with InputFilter.
namespace mdlForm {

// Selects the box's whole text.
void SelectAllText(QWidget* box);
// The clean-ups of mdlForm.h applied to a box's text, written back.
void CleanNameText(QWidget* box, int limit, const QString& suffix);
void ClampNumberText(QWidget* box, const QString& pattern, float maximum, float minimum);
void CleanDigitsText(QWidget* box, int limit);
// The box's text after the clean-up of its InputFilter (written back to the box); the
// text as it is for a box without one. Code that reads a box's setting reads it so.
QString CleanedText(QWidget* box);

// The box's text rewritten by the date-time alignment of mdlForm.h (a box that shows a
// date and time as text: the clock dialog's computer time).
void AlignDateTimeText(QWidget* box);

// Makes the opened list of a combo box at most height pixels high; the box itself keeps
// its place and size.
void SetDropDownHeight(QComboBox* box, int height);

// The hot keys of a date picker, for its key-down handler: Shift+Page Up sets first,
// Shift+Page Down second, F5 the now value when the picker's range holds it. A 0 in
// first, second or now is replaced (in the caller's variable) by the picker's latest
// date, its earliest date and the present moment. Returns true when it set the value:
// the caller then eats the key, since the picker would step its field on Page Up/Down.
bool DatePickerKeys(QDateTimeEdit* picker, const QKeyEvent& key, DateValue& first,
                    DateValue& second, DateValue& now);

// ---- a store-interval picker with its sampling-rate box (the rules of StoreInterval.h) ----
// Seconds from the picker's earliest time to its value.
qint32 StoreSpan(const QDateTimeEdit* picker);
// The picker's focus-lost check: what was typed is taken, the value kept within 2 seconds
// and 18 hours and, when the interval is not lastSpan, lastSpan becomes it and the box's
// list is rebuilt with the text it keeps.
void CheckStoreInterval(QDateTimeEdit* picker, QComboBox* rates, long& lastSpan);
// Fills the sampling-rate list of a store interval (nothing when it is lastSpan, which it
// then becomes), keeping the typed rate when the interval allows it.
void ShowSamplingList(QComboBox* rates, qint32 span, long& lastSpan);
// The box's focus-lost snap: a chosen entry stays; a typed rate becomes the entry that
// StoreInterval::SnapSamplingRate gives. Returns the box's text.
QString SnapSamplingRate(QComboBox* rates, const QString& text);
// Shift+Page Up sets the longest interval, Shift+Page Down the shortest; true when the
// key was taken.
bool StoreIntervalKeys(QDateTimeEdit* picker, const QKeyEvent& key);

// ---- the boxes shared by the configuration editors (Logger tab, configuration files) ----
// A name box: its text selected on focus, cleaned up when the focus leaves.
void InstallNameBox(QLineEdit* box);
// A scale box: a signed number kept within the channel's scale limits ("0.0#").
void InstallScaleBox(QLineEdit* box);
// The sampling-rate box of a store-interval picker: five digits, snapped to the list when
// the focus leaves. Its opened list is SamplingListHeight pixels high (SetDropDownHeight).
void InstallSamplingRateBox(QComboBox* rates);
inline constexpr int SamplingListHeight = 179;

// The folder chooser, opened in the start folder ("": where the dialog chooses), with
// the files listed too when includeFiles; the chosen folder, "" when cancelled. The chooser lets
// nothing be made, renamed or deleted. newStyle has no effect: the dialog is always
// resizable.
QString BrowseForFolder(QWidget* owner, const QString& startFolder, const QString& title,
                        bool includeFiles, bool newStyle);

struct FolderRequest {
    QWidget* owner = nullptr;
    QString startFolder;
    QString title;
    bool includeFiles = false;
    bool newStyle = false;
};
using FolderChooser = std::function<QString(const FolderRequest&)>;
// Replaces what BrowseForFolder shows (tests answer the chooser so); returns the
// chooser it replaces. An empty chooser restores the dialog.
FolderChooser InstallFolderChooser(FolderChooser chooser);

// Enter clicks the window's default button and Escape its cancel button, when that button
// is shown and enabled; true when the key was taken.
bool ClickKeyButton(const QKeyEvent& key, QPushButton* defaultButton, QPushButton* cancelButton);

}  // namespace mdlForm
