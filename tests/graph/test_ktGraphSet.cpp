// The graph settings dialog: the boxes' clamps as a table, the swatches, loading a file's
// settings (palette numbers brought into range, a load error), the hints, OK through
// Enter with every clamp, OK that writes all or nothing, a hidden line 0, and a look.
#include "ColorPalette.h"
#include "GraphSetRules.h"
#include "MessageBoxResponder.h"
#include "ktFileData.h"
#include "ktGraphSet.h"
#include "ui_ktGraphSet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// ---- the clamps ----

struct ClampCase {
    const char* name;
    // The clamp runs when the test body calls it, so building the table during static
    // initialisation computes no result.
    std::function<QString()> clamp;
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure; without it the struct would be dumped as raw bytes.
void PrintTo(const ClampCase& c, std::ostream* os)
{
    *os << c.name;
}

class GraphSetClamps : public ::testing::TestWithParam<ClampCase> {};

TEST_P(GraphSetClamps, Table)
{
    EXPECT_EQ(GetParam().clamp(), GetParam().expected);
}

using namespace GraphSetRules;
const QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Where two limits conflict the lower one wins: 50 shown of a one-record file gives 2, not 1.
// ClampValueMajor takes the step, then the axis's top and bottom. Its upper limit is the span, so
// top 10.5 and bottom -2 turn a step of 30 into 12.5. A step of 0 becomes the whole span, while a
// tiny positive one such as 0.0001 is raised to 0.001. Empty text gives the low limit in the count
// boxes and 0.0 in the scale boxes.
INSTANTIATE_TEST_SUITE_P(
    Rules, GraphSetClamps,
    ::testing::Values(
        ClampCase{"ShowWithin", [] { return ClampRecordShow(S("50"), 100); }, "50"},
        ClampCase{"ShowAboveRecords", [] { return ClampRecordShow(S("500"), 100); }, "100"},
        ClampCase{"ShowBelowTwo", [] { return ClampRecordShow(S("1"), 100); }, "2"},
        ClampCase{"ShowEmpty", [] { return ClampRecordShow(S(""), 100); }, "2"},
        ClampCase{"ShowOfAOneRecordFile", [] { return ClampRecordShow(S("50"), 1); }, "2"},
        ClampCase{"TimeMajorAboveShown", [] { return ClampTimeMajor(S("80"), S("50")); }, "50"},
        ClampCase{"TimeMajorZero", [] { return ClampTimeMajor(S("0"), S("50")); }, "1"},
        ClampCase{"TimeMajorWithin", [] { return ClampTimeMajor(S("5"), S("50")); }, "5"},
        ClampCase{"TimeMinorAboveMajor", [] { return ClampTimeMinor(S("9"), S("5")); }, "5"},
        ClampCase{"TimeMinorEmpty", [] { return ClampTimeMinor(S(""), S("5")); }, "1"},
        ClampCase{"ScaleWhole", [] { return ClampScale(S("12")); }, "12.0"},
        ClampCase{"ScaleThreeDecimals", [] { return ClampScale(S("1.23456")); }, "1.235"},
        ClampCase{"ScaleAboveLimit", [] { return ClampScale(S("12345")); }, "9999.9"},
        ClampCase{"ScaleBelowLimit", [] { return ClampScale(S("-12345")); }, "-9999.9"},
        ClampCase{"ScaleLoneMinus", [] { return ClampScale(S("-")); }, "0.0"},
        ClampCase{"ScaleEmpty", [] { return ClampScale(S("")); }, "0.0"},
        ClampCase{"ValueMajorWithin", [] { return ClampValueMajor(S("2"), S("10"), S("0")); }, "2.0"},
        ClampCase{"ValueMajorZero", [] { return ClampValueMajor(S("0"), S("10"), S("0")); }, "10.0"},
        ClampCase{"ValueMajorAboveSpan", [] { return ClampValueMajor(S("30"), S("10.5"), S("-2")); }, "12.5"},
        ClampCase{"ValueMajorBelowTheHintsMinimum", [] { return ClampValueMajor(S("0.0001"), S("10"), S("0")); },
                  "0.001"},
        ClampCase{"ValueMajorFraction", [] { return ClampValueMajor(S("0.25"), S("1"), S("0")); }, "0.25"},
        ClampCase{"ValueMinorZero", [] { return ClampValueMinor(S("0")); }, "1"},
        ClampCase{"ValueMinorWithin", [] { return ClampValueMinor(S("99")); }, "99"},
        ClampCase{"MajorHint", [] { return ValueMajorHint(S("10"), S("-2.5")); }, "Input Number = 0.001 ~ 12.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// The Arabic and Persian locales bring digits of their own and German a decimal comma, so a clamp
// that read or wrote numbers through the default locale would fail here.
TEST(GraphSetClampTexts, AreWrittenWithAPointWhateverTheLocale)
{
    // A default-constructed QLocale copies the current default. That default belongs to the whole
    // process, so it is put back after the loop. The checks are EXPECT rather than ASSERT, so a
    // mismatch cannot return before that and leave later tests in another locale.
    const QLocale saved;
    for (const char* name : {"ar_EG", "fa_IR", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        EXPECT_EQ(ClampScale(S("12.5")), "12.5") << name;
        EXPECT_EQ(ClampValueMajor(S("0"), S("1.5"), S("-1")), "2.5") << name;
        EXPECT_EQ(ClampTimeMinor(S("9"), S("2.5")), "2.5") << name;
        EXPECT_EQ(ValueMajorHint(S("1.5"), S("-1")), "Input Number = 0.001 ~ 2.5") << name;
    }
    QLocale::setDefault(saved);
}

// ---- the dialog ----

// A file object with settings of its own: 200 records, left axis 0 to 10, right 0 to 100.
void Fill(ktFileData& file)
{
    // The record count is the upper limit of the Record Show box, here 200; the 50 records shown
    // are in turn the upper limit of the time axis's major step.
    file.setRecordCount(200);
    file.PlotColor = 15;
    file.RecordShow = 50;
    // Axis 0 is time, 1 the left and 2 the right value axis. The dialog's Y boxes count from 0, so
    // txtYTop_0 belongs to axis 1 and txtYTop_1 to axis 2.
    file.setAxisMajor(0, 5);
    file.setAxisMinor(0, 4);
    file.setAxisGrid(0, 0);
    file.setAxisTop(1, 10);
    file.setAxisBottom(1, 0);
    file.setAxisMajor(1, 2);
    file.setAxisMinor(1, 2);
    file.setAxisGrid(1, 1);
    file.setAxisTop(2, 100);
    file.setAxisBottom(2, 0);
    file.setAxisMajor(2, 10);
    file.setAxisMinor(2, 2);
    file.setAxisGrid(2, 0);
    file.setLineName(0, QStringLiteral("Pi"));
    // A line's axis number is 1 for left and 2 for right. A negative number keeps the side but
    // hides the line, so -2 means hidden on the right.
    file.setLineAxis(0, 1);
    file.setLineColor(0, 9);
    file.setLineAxis(1, 2);
    file.setLineColor(1, 12);
}

// Every graph setting of a file object, for before-and-after comparisons.
QStringList Settings(const ktFileData& f)
{
    // Held as text so that one comparison covers the whole list and a failure prints the differing
    // entry.
    QStringList s{QString::number(f.PlotColor), QString::number(f.RecordShow)};
    for (qint16 a = 0; a < 3; ++a)
        s << QString::number(f.AxisGrid(a)) << QString::number(f.AxisMajor(a)) << QString::number(f.AxisMinor(a))
          << QString::number(f.AxisTop(a)) << QString::number(f.AxisBottom(a));
    for (qint16 ch = 0; ch < 2; ++ch) s << QString::number(f.LineAxis(ch)) << QString::number(f.LineColor(ch));
    return s;
}

// Each test starts with a freshly filled file and a dialog that has loaded it. Tests change the
// controls through ui() and then read the file object itself, because OK writes into the object
// that was given to SetConfig or Edit.
class GraphSettingsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fill(file);
        dialog.SetConfig(file);
        dialog.show();
        // Child widgets report isVisible() as true only while the dialog is shown, and the focus
        // tests need a live window. If the window never appears, the fatal failure in SetUp keeps
        // the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    Ui::ktGraphSet& ui() { return dialog.ui(); }

    MessageBoxResponder boxes;
    // Declared before the dialog and so destroyed after it, since the dialog works on this object
    // and not on a copy.
    ktFileData file;
    ktGraphSet dialog;
};

TEST_F(GraphSettingsDialog, DrawsSixteenSwatchesAndListsThePalette)
{
    const QImage swatch = dialog.Swatch(12).toImage();
    // The swatch has a white row above and below a 16 by 16 outlined square. The pixels checked
    // are the corners of each part: the outline runs from (0, 1) to (15, 16), the fill from (1, 2)
    // to (14, 15). The size is asserted first because those coordinates must lie inside the image.
    ASSERT_EQ(swatch.size(), QSize(16, 18));
    // Taken from the dialog's own palette, so the check holds under a light or a dark theme.
    const QColor outline = dialog.palette().color(QPalette::WindowText);
    EXPECT_EQ(swatch.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(swatch.pixelColor(0, 1), outline);
    EXPECT_EQ(swatch.pixelColor(15, 16), outline);
    EXPECT_EQ(swatch.pixelColor(1, 2), QColor(255, 0, 0));
    EXPECT_EQ(swatch.pixelColor(14, 15), QColor(255, 0, 0));
    EXPECT_EQ(swatch.pixelColor(15, 17), QColor(Qt::white));
    for (QComboBox* list : {ui().cmbPAColor, ui().cmbLColor_0, ui().cmbLColor_1}) {
        ASSERT_EQ(list->count(), 16);
        EXPECT_EQ(list->itemText(0), " Black");
        EXPECT_EQ(list->itemText(15), " White");
    }
    EXPECT_EQ(ui().cmbLColor_2->count(), 0);
    EXPECT_EQ(dialog.windowTitle(), " PQ71 : Graph Setting");
}

TEST_F(GraphSettingsDialog, SetConfigLoadsTheFilesSettings)
{
    EXPECT_FALSE(dialog.bChange);
    EXPECT_EQ(dialog.Records, 200);
    EXPECT_EQ(ui().cmbPAColor->currentIndex(), 15);
    EXPECT_EQ(ui().txtXShow->text(), "50");
    EXPECT_EQ(ui().txtXMajor->text(), "5");
    EXPECT_EQ(ui().txtYTop_1->text(), "100");
    EXPECT_TRUE(ui().chkYGrid_0->isChecked());
    EXPECT_FALSE(ui().chkYGrid_1->isChecked());
    EXPECT_EQ(ui().LabLEn->text(), "Pi");
    EXPECT_EQ(ui().cmbLColor_0->currentText(), " Blue");
    EXPECT_EQ(ui().cmbLAxis_0->currentText(), "Left");
    EXPECT_TRUE(ui().fmeLine_0->isVisible());
    EXPECT_FALSE(ui().fmeLine_1->isVisible());
    EXPECT_TRUE(ui().cmdOK->isEnabled());
}

// A box's length limits typing only: an axis of more characters loads whole and OK keeps it.
TEST_F(GraphSettingsDialog, AnAxisLongerThanItsBoxLoadsWholeAndOKKeepsIt)
{
    // As text the two values have 8 and 9 characters, more than the 7 that can be typed. Both lie
    // within ±9999.9 and have three decimals, so the scale clamp leaves them as they are on OK.
    file.setAxisTop(1, 1234.567f);
    file.setAxisBottom(1, -1234.567f);
    const QLocale saved;
    for (const char* name : {"de_DE", "ar_EG", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        dialog.SetConfig(file);
        EXPECT_EQ(ui().txtYTop_0->text(), "1234.567") << name;
        EXPECT_EQ(ui().txtYBottom_0->text(), "-1234.567") << name;
    }
    QLocale::setDefault(saved);
    ui().cmdOK->click();
    EXPECT_FLOAT_EQ(file.AxisTop(1), 1234.567f);
    EXPECT_FLOAT_EQ(file.AxisBottom(1), -1234.567f);
    ui().txtYTop_0->setFocus();
    ui().txtYTop_0->selectAll();
    // Nine keys are sent and the box stops at seven characters.
    QTest::keyClicks(ui().txtYTop_0, "123456789");
    EXPECT_EQ(ui().txtYTop_0->text(), "1234567");
}

TEST_F(GraphSettingsDialog, PaletteNumbersOutsideThePaletteAreBroughtIntoIt)
{
    // The numbers are set straight into the object, so the limiting has to happen in SetConfig: 40
    // becomes the last entry, 15, and -7 the first, 0.
    file.PlotColor = 40;
    file.setLineColor(0, -7);
    dialog.SetConfig(file);
    EXPECT_EQ(ui().cmbPAColor->currentIndex(), 15);
    EXPECT_EQ(ui().cmbLColor_0->currentIndex(), 0);
}

TEST_F(GraphSettingsDialog, ALoadErrorIsShownAndDisablesOK)
{
    // A file whose line table holds no number in the axis cell.
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.csv");
    ktFileData written;
    written.OpenNew(path);
    written.setRecordCount(2);
    ktFileData::RecordTimes times{40000.0, 40000.5};
    ktFileData::RecordValues values{{1.0f, 2.0f}};
    written.LetData(times, values);
    written.SaveFile();
    // The file is rewritten below, which needs write permission whatever SaveFile left behind.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    const qsizetype at = bytes.indexOf("\r\nData Name,Unit,Axis,Color");
    // A heading that is not found gives -1; stopping here keeps the edit below from hitting an
    // unrelated byte.
    ASSERT_GT(at, 0);
    const qsizetype line = bytes.indexOf("\r\n", at + 2) + 2;
    // The axis is the third cell, so two commas are passed. In a row such as "Pi,bar,1,9" they
    // stand at offsets 2 and 6, and the axis cell starts at 7.
    const qsizetype axisCell = bytes.indexOf(',', bytes.indexOf(',', line) + 1) + 1;
    bytes[axisCell] = 'x';
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    ktFileData damaged;
    damaged.OpenFile(path);
    dialog.SetConfig(damaged);
    EXPECT_EQ(dialog.StatusPanel(1), "Load Error !");
    EXPECT_EQ(dialog.StatusPanel(2), "Type mismatch");
    EXPECT_FALSE(ui().cmdOK->isEnabled());
    // The next file loads and may be written again.
    dialog.SetConfig(file);
    EXPECT_TRUE(ui().cmdOK->isEnabled());
    EXPECT_EQ(dialog.StatusPanel(1), "");
}

TEST_F(GraphSettingsDialog, EachBoxNamesItsFieldAndRange)
{
    struct Case {
        QWidget* box;
        const char* caption;
        const char* hint;
    };
    // The ranges follow the loaded file: 200 records, 50 shown, a time step of 5, and a right axis
    // from 0 to 100. The three controls without a hint come last, right after a box that has one,
    // so a caption or hint left standing would be noticed.
    for (const Case& c : {Case{ui().txtXShow, "Record Show", "Input Number = 2 ~ 200"},
                          Case{ui().txtXMajor, "Major Scale", "Input Number = 1 ~ 50"},
                          Case{ui().txtXMinor, "Minor Trick", "Input Number = 1 ~ 5"},
                          Case{ui().txtYTop_0, "Top Scale", "Input Number = -9999.9 ~ 9999.9"},
                          Case{ui().txtYBottom_1, "Bottom Scale", "Input Number = -9999.9 ~ 9999.9"},
                          Case{ui().txtYMajor_1, "Major Scale", "Input Number = 0.001 ~ 100.0"},
                          Case{ui().txtYMinor_0, "Minor Trick", "Input Number = 1 ~ 99"},
                          Case{ui().cmbLAxis_0, "", ""}, Case{ui().chkXGrid, "", ""}, Case{ui().cmdCancel, "", ""}}) {
        c.box->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(dialog.StatusPanel(1), c.caption) << c.box->objectName().toStdString();
        EXPECT_EQ(dialog.StatusPanel(2), c.hint) << c.box->objectName().toStdString();
    }
}

TEST_F(GraphSettingsDialog, LeavingABoxClampsIt)
{
    // Moving the focus does two jobs in this test: it enters the next box and makes the previous
    // one clamp its text. Each text is therefore set while its box has the focus.
    ui().txtXShow->setFocus(Qt::OtherFocusReason);
    ui().txtXShow->setText("999");
    ui().txtXMajor->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(ui().txtXShow->text(), "200");
    ui().txtXMajor->setText("0");
    ui().txtYTop_0->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(ui().txtXMajor->text(), "1");
    ui().txtYTop_0->setText("12");
    ui().txtYMajor_0->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(ui().txtYTop_0->text(), "12.0");
    // The step of 0 turns into the span of the left axis as it now stands in the boxes, 12.0 - 0 =
    // 12.0, so the top has to be changed before this step.
    ui().txtYMajor_0->setText("0");
    ui().txtYMinor_0->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(ui().txtYMajor_0->text(), "12.0");
}

TEST_F(GraphSettingsDialog, EnterRunsEveryClampBeforeOK)
{
    ui().txtYBottom_0->setFocus(Qt::OtherFocusReason);
    ui().txtYBottom_0->setText("-");
    ui().txtYTop_0->setFocus(Qt::OtherFocusReason);
    ui().txtYTop_0->setText("12345");
    // These two boxes never get the focus, so no focus change can clamp them; the Enter key sent
    // to the top box has to do it. The lone minus was already clamped when the focus moved from
    // bottom to top.
    ui().txtYMajor_0->setText("0.0001");
    ui().txtXShow->setText("9999");
    QTest::keyClick(ui().txtYTop_0, Qt::Key_Return);
    ASSERT_TRUE(dialog.bChange);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FLOAT_EQ(file.AxisTop(1), 9999.9f);
    EXPECT_FLOAT_EQ(file.AxisBottom(1), 0.0f);
    EXPECT_FLOAT_EQ(file.AxisMajor(1), 0.001f);
    EXPECT_EQ(file.RecordShow, 200);
}

TEST_F(GraphSettingsDialog, OKWritesTheSettingsBack)
{
    ui().cmbPAColor->setCurrentIndex(7);
    ui().txtXShow->setText("100");
    ui().txtXMajor->setText("10");
    // Above the major step of 10 entered just before, so it is stored as 10: the minor step is
    // limited by the new major step, not by the old one of 5.
    ui().txtXMinor->setText("20");
    ui().chkXGrid->setChecked(true);
    ui().txtYTop_1->setText("50");
    ui().txtYBottom_1->setText("-50");
    ui().txtYMajor_1->setText("25");
    ui().txtYMinor_1->setText("5");
    ui().cmbLColor_0->setCurrentIndex(12);
    // The list counts from 0 and the file from 1, so entry 1, "Right", is stored as axis 2.
    ui().cmbLAxis_0->setCurrentIndex(1);
    ui().cmdOK->click();
    ASSERT_TRUE(dialog.bChange);
    EXPECT_EQ(file.PlotColor, 7);
    EXPECT_EQ(file.RecordShow, 100);
    EXPECT_FLOAT_EQ(file.AxisMajor(0), 10);
    EXPECT_FLOAT_EQ(file.AxisMinor(0), 10);  // at most the major step
    EXPECT_EQ(file.AxisGrid(0), 1);
    EXPECT_FLOAT_EQ(file.AxisTop(2), 50);
    EXPECT_FLOAT_EQ(file.AxisBottom(2), -50);
    EXPECT_FLOAT_EQ(file.AxisMajor(2), 25);
    EXPECT_FLOAT_EQ(file.AxisMinor(2), 5);
    EXPECT_EQ(file.LineColor(0), 12);
    EXPECT_EQ(file.LineAxis(0), 2);
    // One channel: line 1 is stored hidden on the left.
    EXPECT_EQ(file.LineAxis(1), -1);
}

TEST_F(GraphSettingsDialog, AnAxisWhoseTopIsNotAboveItsBottomKeepsItsStoredValues)
{
    // Equal ends are the edge case: the span is 0. The whole axis is then skipped, including the
    // step of 3, while OK still succeeds for the rest.
    ui().txtYTop_0->setText("5");
    ui().txtYBottom_0->setText("5");
    ui().txtYMajor_0->setText("3");
    ui().cmdOK->click();
    ASSERT_TRUE(dialog.bChange);
    EXPECT_FLOAT_EQ(file.AxisTop(1), 10);
    EXPECT_FLOAT_EQ(file.AxisBottom(1), 0);
    EXPECT_FLOAT_EQ(file.AxisMajor(1), 2);
}

TEST_F(GraphSettingsDialog, AFailedOKChangesNothingAndStoresNoColourOfMinusTwo)
{
    const QStringList before = Settings(file);
    ui().txtXShow->setText("120");
    ui().cmbPAColor->setCurrentIndex(3);
    ui().txtYTop_1->setText("70");
    // An index of -1 means that no colour is chosen. The three edits before it are valid, so any
    // of them found in the file would show that OK had begun to write before it failed.
    ui().cmbLColor_0->setCurrentIndex(-1);
    ui().cmdOK->click();
    EXPECT_EQ(dialog.StatusPanel(1), "Set Error !");
    EXPECT_FALSE(dialog.StatusPanel(2).isEmpty());
    EXPECT_FALSE(dialog.bChange);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Settings(file), before);
    // Choosing a colour lets OK through.
    ui().cmbLColor_0->setCurrentIndex(4);
    ui().cmdOK->click();
    EXPECT_TRUE(dialog.bChange);
    EXPECT_EQ(file.LineColor(0), 4);
    // The edits made before the failed attempt are still in the boxes, so the second OK stores
    // them too.
    EXPECT_EQ(file.RecordShow, 120);
}

TEST_F(GraphSettingsDialog, AHiddenLineZeroOpensShownAndIsStoredShown)
{
    file.setLineAxis(0, -2);
    dialog.SetConfig(file);
    EXPECT_TRUE(ui().cmdOK->isEnabled());
    EXPECT_EQ(ui().cmbLAxis_0->currentText(), "Right");
    EXPECT_EQ(ui().LabLEn->text(), "Pi");
    ui().cmdOK->click();
    ASSERT_TRUE(dialog.bChange);
    EXPECT_EQ(file.LineAxis(0), 2);
}

TEST_F(GraphSettingsDialog, CancelLeavesTheFileUntouched)
{
    const QStringList before = Settings(file);
    // Both edits are valid and would be stored by OK, so an unchanged list shows that they live in
    // the controls alone until then.
    ui().txtXShow->setText("120");
    ui().cmbPAColor->setCurrentIndex(3);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.bChange);
    EXPECT_EQ(Settings(file), before);
}

TEST_F(GraphSettingsDialog, EditShowsItModallyAndSaysWhetherItChanged)
{
    dialog.hide();
    // Edit blocks until the dialog closes, so the click is queued beforehand and runs in Edit's
    // own event loop. It depends on the dialog being the active modal widget, which is how the
    // test checks for modality.
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() == &dialog) ui().cmdOK->click();
    });
    EXPECT_TRUE(dialog.Edit(file));
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() == &dialog) ui().cmdCancel->click();
    });
    // The first call returned true, so this also shows that each call reports its own outcome.
    EXPECT_FALSE(dialog.Edit(file));
}

TEST_F(GraphSettingsDialog, Render)
{
    ui().txtXShow->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(PQ71_RENDER_DIR "/graph-settings.png")));
    // The popup is a window of its own and would not appear in a grab of the dialog, so it gets a
    // picture of its own.
    ui().cmbLColor_0->showPopup();
    QCoreApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->grab().save(QStringLiteral(PQ71_RENDER_DIR "/graph-settings-colours.png")));
    ui().cmbLColor_0->hidePopup();
}

}  // namespace
