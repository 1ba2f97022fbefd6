/*
 * Connects text and interval rules kept elsewhere to live widgets. The clean-ups read a box
 * through TextBox, pass its text to the function of the same name that works on strings, and write
 * the result back; the Install functions attach such steps to a box's InputFilter. For store
 * intervals, the picker's distance from its minimum is the interval, and the caller's lastSpan
 * tells whether the rate list must be rebuilt. The installed folder chooser is the one state held
 * here for the whole program.
 */
#include "mdlFormWidgets.h"

#include "ChannelScale.h"
#include "InputFilter.h"
#include "StoreInterval.h"
#include "TextBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace mdlForm {

namespace {

FolderChooser& installedChooser()
{
    static FolderChooser chooser;
    return chooser;
}

QString showFolderDialog(const FolderRequest& request)
{
    QFileDialog::Options options = QFileDialog::ReadOnly;
    // Passing options replaces the call's own default, which shows folders only, so that flag has
    // to be set here when files are not wanted.
    if (!request.includeFiles) options |= QFileDialog::ShowDirsOnly;
    return QFileDialog::getExistingDirectory(request.owner, request.title, request.startFolder, options);
}

void rewrite(QWidget* box, const std::function<QString(const QString&)>& cleanUp)
{
    TextBox text(box);
    if (text.IsValid()) text.SetText(cleanUp(text.Text()));
}

}  // namespace

void SelectAllText(QWidget* box)
{
    TextBox text(box);
    text.SetSelection(0, static_cast<int>(text.Text().size()));
}

void CleanNameText(QWidget* box, int limit, const QString& suffix)
{
    // The inner call passes a string first and so picks the text overload; it does not call
    // itself.
    rewrite(box, [&](const QString& t) { return CleanNameText(t, limit, suffix); });
}

void ClampNumberText(QWidget* box, const QString& pattern, float maximum, float minimum)
{
    rewrite(box, [&](const QString& t) { return ClampNumberText(t, pattern, maximum, minimum); });
}

void CleanDigitsText(QWidget* box, int limit)
{
    rewrite(box, [&](const QString& t) { return CleanDigitsText(t, limit); });
}

QString CleanedText(QWidget* box)
{
    if (InputFilter* filter = InputFilter::Of(box)) return filter->Clean();
    return TextBox(box).Text();
}

void AlignDateTimeText(QWidget* box)
{
    rewrite(box, [](const QString& t) { return AlignDateTimeText(t); });
}

void SetDropDownHeight(QComboBox* box, int height)
{
    QAbstractItemView* list = box->view();
    QWidget* popup = list->parentWidget();
    // What the popup has beyond its list is frame, and it comes off the height before rows are
    // counted: height 179, frame 2 and rows of 17 pixels give 177 / 17, so 10 rows.
    const int frame = popup ? popup->height() - list->height() : 0;
    // An empty list has no row to measure, so the font height stands in; the lower bound of 1
    // keeps the division below from a zero.
    const int row = std::max(1, box->count() > 0 ? list->sizeHintForRow(0) : box->fontMetrics().height());
    box->setMaxVisibleItems(std::max(1, (height - std::max(0, frame)) / row));
    if (popup) popup->setMaximumHeight(height);
}

bool DatePickerKeys(QDateTimeEdit* picker, const QKeyEvent& key, DateValue& first, DateValue& second,
                    DateValue& now)
{
    const DateValue earliest = DateValues::FromDateTime(picker->minimumDateTime());
    const DateValue latest = DateValues::FromDateTime(picker->maximumDateTime());
    // These defaults reach the caller's variables whichever key was pressed, even one that is not
    // taken. A now of 0 is thus fixed at the first key and stays at that moment while the caller
    // keeps the variable.
    if (first == 0) first = latest;
    if (second == 0) second = earliest;
    if (now == 0) now = DateValues::FromDateTime(QDateTime::currentDateTime());

    // Other modifiers are masked out, so Page Up on the number pad still matches, while
    // Ctrl+Shift+Page Up does not.
    const Qt::KeyboardModifiers shift =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    DateValue target = 0;
    if (shift == Qt::ShiftModifier && key.key() == Qt::Key_PageUp) {
        target = first;
    } else if (shift == Qt::ShiftModifier && key.key() == Qt::Key_PageDown) {
        target = second;
    } else if (key.key() == Qt::Key_F5 && earliest <= now && now <= latest) {
        target = now;
    } else {
        return false;
    }
    picker->setDateTime(DateValues::ToDateTime(target));
    return true;
}

qint32 StoreSpan(const QDateTimeEdit* picker)
{
    return static_cast<qint32>(picker->minimumDateTime().secsTo(picker->dateTime()));
}

void CheckStoreInterval(QDateTimeEdit* picker, QComboBox* rates, long& lastSpan)
{
    // Takes over typed text first; without it the span could still be that of the previous value.
    picker->interpretText();
    const qint32 span = StoreInterval::Clamp(StoreSpan(picker));
    // Writes to the picker only when the limits changed the span: 1 second past the minimum
    // becomes 2.
    if (span != StoreSpan(picker)) picker->setDateTime(picker->minimumDateTime().addSecs(span));
    ShowSamplingList(rates, span, lastSpan);
}

void ShowSamplingList(QComboBox* rates, qint32 span, long& lastSpan)
{
    if (span == lastSpan) return;
    lastSpan = span;

    // Must come before clear(), which can take the box's current text with it.
    const StoreInterval::SamplingList list = StoreInterval::BuildSamplingList(span, rates->currentText());
    rates->clear();
    rates->addItems(list.items);
    // Adding to an empty list chooses its first entry: the box starts with the kept text.
    rates->setCurrentIndex(-1);
    rates->setEditText(list.text);
}

QString SnapSamplingRate(QComboBox* rates, const QString& text)
{
    QStringList items;
    for (int i = 0; i < rates->count(); ++i) items << rates->itemText(i);
    const int chosen = rates->currentIndex();
    // The index alone does not prove a choice, since it can stay on an entry while the user types
    // over its text; both have to agree. An empty list has nothing to snap to.
    if (items.isEmpty() || (chosen >= 0 && items[chosen] == rates->currentText())) return text;
    const int snapped = StoreInterval::SnapSamplingRate(items, text);
    rates->setCurrentIndex(snapped);
    return items[snapped];
}

void InstallNameBox(QLineEdit* box)
{
    InputFilter::Install(box, FilterKind::Name).SelectAllOnFocus().CleanNameOnFocusLost();
}

void InstallScaleBox(QLineEdit* box)
{
    InputFilter::Install(box, FilterKind::SignedDecimal)
        .SelectAllOnFocus()
        .ClampNumberOnFocusLost(ValuePattern, LargestScale, SmallestScale);
}

void InstallSamplingRateBox(QComboBox* rates)
{
    constexpr int RateDigits = 5;
    InputFilter::Install(rates, FilterKind::UnsignedInt, RateDigits)
        .CleanOnFocusLost([rates](const QString& text) { return SnapSamplingRate(rates, text); });
}

bool StoreIntervalKeys(QDateTimeEdit* picker, const QKeyEvent& key)
{
    const QDateTime earliest = picker->minimumDateTime();
    // The limits become dates by adding them to the picker's minimum: with a minimum at midnight,
    // the longest interval of 18 hours is 18:00.
    DateValue longest = DateValues::FromDateTime(earliest.addSecs(StoreInterval::Longest));
    DateValue shortest = DateValues::FromDateTime(earliest.addSecs(StoreInterval::Shortest));
    // No "now" lies in the picker's range, so F5 stays the picker's own.
    DateValue never = -1;
    // The -1 matters: a 0 would be replaced by the present moment.
    return DatePickerKeys(picker, key, longest, shortest, never);
}

QString BrowseForFolder(QWidget* owner, const QString& startFolder, const QString& title,
                        bool includeFiles, bool newStyle)
{
    const FolderRequest request{owner, startFolder, title, includeFiles, newStyle};
    const FolderChooser& chooser = installedChooser();
    return chooser ? chooser(request) : showFolderDialog(request);
}

FolderChooser InstallFolderChooser(FolderChooser chooser)
{
    return std::exchange(installedChooser(), std::move(chooser));
}

bool ClickKeyButton(const QKeyEvent& key, QPushButton* defaultButton, QPushButton* cancelButton)
{
    QPushButton* target = nullptr;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        target = defaultButton;
    else if (key.key() == Qt::Key_Escape)
        target = cancelButton;
    // isVisible() is also false when a parent is hidden, so a button on a hidden page does not
    // take the key.
    if (!target || !target->isVisible() || !target->isEnabled()) return false;
    // The connected slots run inside click() and may close the window, so the buttons are not used
    // after it.
    target->click();
    return true;
}

}  // namespace mdlForm
