/*
 * Exercises the form helpers on real Qt widgets, so a QApplication has to exist before the tests
 * run. The drop-down tests open the list in a shown window and measure it, and the key tests hand
 * key events straight to the helper and read back the picker and the three date values. The folder
 * tests first swap in a chooser of their own, then drive the real modal dialog from a timer,
 * because the call under test does not return until that dialog closes.
 */
#include "mdlFormWidgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// ---- date-time text of a box ----

TEST(AlignDateTimeText, RewritesTheTextOfTheBox)
{
    QLineEdit box;
    box.setText(QStringLiteral("5/3/2008 9:05:01"));
    mdlForm::AlignDateTimeText(&box);
    // The single digits 5, 3 and 9 get a space on both sides, while 2008, 05 and 01 stay as they
    // are. The two spaces before the 9 are the separator plus its padding, and two more close the
    // text.
    EXPECT_EQ(box.text(), QStringLiteral(" 5 / 3 /2008  9 :05:01  "));
    QWidget notABox;
    mdlForm::AlignDateTimeText(&notABox);  // does nothing
}

// ---- drop-down height ----

class DropDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(300, 300);
        // The window owns the box and deletes it, so the fixture must not.
        combo_ = new QComboBox(&window_);
        combo_->setObjectName("cmbLGSampling");
        combo_->setGeometry(20, 20, 120, 24);
        window_.show();
        // The popup can only be measured on a window that is really on screen; a failure here
        // keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // Measures the popup's own top-level window, not the box, and closes it again so that the next
    // call starts from a closed list. -1 means that it did not open, which the lower bounds of the
    // tests catch.
    int OpenedHeight()
    {
        combo_->showPopup();
        QWidget* popup = combo_->view()->window();
        const int height = popup->isVisible() ? popup->height() : -1;
        combo_->hidePopup();
        return height;
    }

    QWidget window_;
    QComboBox* combo_ = nullptr;
};

TEST_F(DropDownTest, LimitsTheOpenedListAndKeepsTheBox)
{
    for (int i = 1; i <= 60; ++i) combo_->addItem(QString::number(i));
    const QRect before = combo_->geometry();
    // Has to be measured before the limit is set, as the box keeps the limit from then on.
    const int unlimited = OpenedHeight();
    mdlForm::SetDropDownHeight(combo_, 179);
    const int row = combo_->view()->sizeHintForRow(0);
    const int limited = OpenedHeight();
    EXPECT_LE(limited, 179);
    // The popup may fall short of the limit because of whole rows and its frame. With rows of 20,
    // heights from 140 to 179 would pass.
    EXPECT_GT(limited, 179 - 2 * row);
    EXPECT_NE(limited, unlimited);
    EXPECT_EQ(combo_->geometry(), before);
}

TEST_F(DropDownTest, AShortListStaysShort)
{
    combo_->addItems({"2", "3", "6"});
    mdlForm::SetDropDownHeight(combo_, 179);
    const int height = OpenedHeight();
    EXPECT_GT(height, 0);
    // 179 / 2 is integer division, so three rows must stay below 89: the limit is a maximum, not a
    // fixed height.
    EXPECT_LT(height, 179 / 2);
}

// ---- date-picker keys ----

const QDateTime Earliest(QDate(2000, 1, 1), QTime(0, 0, 0));
const QDateTime Latest(QDate(2099, 12, 31), QTime(23, 59, 59));
// Lies strictly between the two limits, so an untouched picker cannot be mistaken for one set to
// either end.
const QDateTime Start(QDate(2010, 5, 5), QTime(12, 0, 0));

struct PickerCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool handled;
    QDateTime expected;  // invalid: the present moment
};

class DatePickerKeysTest : public ::testing::TestWithParam<PickerCase> {};

TEST_P(DatePickerKeysTest, SetsTheValueOfTheKey)
{
    const PickerCase& c = GetParam();
    QDateTimeEdit picker;
    picker.setDateTimeRange(Earliest, Latest);
    picker.setDateTime(Start);
    // Zero stands for "not given": the call fills first with the latest date of the range and
    // second with the earliest, even when it does not handle the key.
    DateValue first = 0, second = 0, now = 0;
    const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(mdlForm::DatePickerKeys(&picker, key, first, second, now), c.handled);

    EXPECT_EQ(first, DateValues::FromDateTime(Latest));
    EXPECT_EQ(second, DateValues::FromDateTime(Earliest));
    // Date values count in days, so 5.0 / 86400 is five seconds, the time allowed between the call
    // and this check.
    EXPECT_NEAR(now, DateValues::FromDateTime(QDateTime::currentDateTime()), 5.0 / 86400);
    if (c.expected.isValid()) {
        EXPECT_EQ(picker.dateTime(), c.expected);
    } else {
        EXPECT_LE(std::abs(picker.dateTime().secsTo(QDateTime::currentDateTime())), 5);
    }
}

// The page keys need Shift and no other modifier, whereas F5 also works with Ctrl. An unhandled
// key leaves the picker at Start.
INSTANTIATE_TEST_SUITE_P(Table, DatePickerKeysTest, ::testing::Values(
    PickerCase{"ShiftPageUpLatest", Qt::Key_PageUp, Qt::ShiftModifier, true, Latest},
    PickerCase{"ShiftPageDownEarliest", Qt::Key_PageDown, Qt::ShiftModifier, true, Earliest},
    PickerCase{"PageUpAloneNothing", Qt::Key_PageUp, Qt::NoModifier, false, Start},
    PickerCase{"CtrlShiftPageUpNothing", Qt::Key_PageUp, Qt::ShiftModifier | Qt::ControlModifier, false, Start},
    PickerCase{"F5Now", Qt::Key_F5, Qt::NoModifier, true, QDateTime()},
    PickerCase{"CtrlF5Now", Qt::Key_F5, Qt::ControlModifier, true, QDateTime()},
    PickerCase{"OtherKeyNothing", Qt::Key_A, Qt::ShiftModifier, false, Start}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatePickerKeys, KeepsGivenValuesAndLeavesARangeWithoutTheNow)
{
    QDateTimeEdit picker;
    // The range ends in 2005, so the present moment lies outside it and F5 must be refused without
    // moving the picker.
    picker.setDateTimeRange(Earliest, QDateTime(QDate(2005, 1, 1), QTime(0, 0)));
    picker.setDateTime(Start.addYears(-7));
    const QDateTime chosen(QDate(2003, 3, 3), QTime(3, 3, 3));
    // Not zero, so it must survive the F5 call below and then be what Shift+PageUp sets, instead
    // of the end of the range.
    DateValue first = DateValues::FromDateTime(chosen), second = 0, now = 0;
    const QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    EXPECT_FALSE(mdlForm::DatePickerKeys(&picker, f5, first, second, now));
    EXPECT_EQ(picker.dateTime(), Start.addYears(-7));

    const QKeyEvent up(QEvent::KeyPress, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_TRUE(mdlForm::DatePickerKeys(&picker, up, first, second, now));
    EXPECT_EQ(picker.dateTime(), chosen);
}

// ---- folder chooser ----

TEST(BrowseForFolder, AsksTheInstalledChooser)
{
    mdlForm::FolderRequest seen;
    const auto previous = mdlForm::InstallFolderChooser([&](const mdlForm::FolderRequest& r) {
        seen = r;
        return QString("/chosen");
    });
    EXPECT_EQ(mdlForm::BrowseForFolder(nullptr, "/start", "Pick", true, true), "/chosen");
    EXPECT_EQ(seen.startFolder, "/start");
    EXPECT_EQ(seen.title, "Pick");
    EXPECT_TRUE(seen.includeFiles);
    EXPECT_TRUE(seen.newStyle);
    // The installed lambda refers to a local variable, so it must not outlive this test; the tests
    // below also need the real dialog.
    mdlForm::InstallFolderChooser(previous);
}

// Runs `answer` on the folder dialog once it is shown.
void WhenTheDialogShows(std::function<void(QFileDialog*)> answer)
{
    // Must be called before the dialog is opened: the timer then fires inside the dialog's own
    // event loop.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Returning without stopping the timer means another try 10 ms later.
        if (!dialog || !dialog->isVisible()) return;
        // Stopped before answering, so that the answer runs once. deleteLater is used because the
        // timer is still inside its own signal here.
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start(10);
}

TEST(BrowseForFolder, OpensInTheStartFolderAndReturnsTheChoice)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir("site"));
    const QString site = QDir(root.path()).filePath("site");

    QString openedIn;
    QFileDialog::Options options;
    WhenTheDialogShows([&](QFileDialog* dialog) {
        openedIn = dialog->directory().absolutePath();
        // Read while the dialog is open, since it need not exist any more once the call has
        // returned.
        options = dialog->options();
        dialog->reject();
    });
    EXPECT_EQ(mdlForm::BrowseForFolder(nullptr, root.path(), "Please select folder", false, true), "");
    EXPECT_EQ(openedIn, QDir(root.path()).absolutePath());
    EXPECT_TRUE(options.testFlag(QFileDialog::ShowDirsOnly));
    EXPECT_TRUE(options.testFlag(QFileDialog::ReadOnly));

    WhenTheDialogShows([&](QFileDialog* dialog) {
        options = dialog->options();
        dialog->setDirectory(site);
        // accept is protected in QFileDialog, so it is invoked by name as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(QDir(mdlForm::BrowseForFolder(nullptr, root.path(), "Please select folder", true, true)),
              QDir(site));
    EXPECT_FALSE(options.testFlag(QFileDialog::ShowDirsOnly));
}

}  // namespace
