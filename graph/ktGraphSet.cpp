/*
 * Carries graph settings from a ktFileData into the dialog's boxes and back. Edit calls SetConfig,
 * which loads the boxes and keeps a pointer to the file, then runs the dialog until OnOK or reject
 * drops that pointer. Meanwhile typing filters clamp a box when it loses the focus, and an event
 * filter shows its range in the status bar. Several clamps read a neighbouring box or Records, so
 * the boxes have to be cleaned in dependency order. OnOK collects the axis and line values in
 * locals first, so a bad entry stops it before the file is touched.
 */
#include "ktGraphSet.h"

#include "ColorPalette.h"
#include "GraphSetRules.h"
#include "InputFilter.h"
#include "LeadingNumber.h"
#include "ModuleError.h"
#include "ktFileData.h"
#include "mdlForm.h"
#include "mdlFormWidgets.h"
#include "ui_ktGraphSet.h"

#include <QPainter>
#include <QStatusBar>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using mdlForm::FilterKind;

namespace {

constexpr QSize SwatchSize(16, 18);
const QString ScaleHint = QStringLiteral("Input Number = -9999.9 ~ 9999.9");

// A setting in its general decimal text, as a single-precision value shows it.
QString GeneralText(float value)
{
    // Seven significant digits hide the noise of single precision, so the float nearest 0.1 shows
    // as 0.1. Whole numbers of eight digits or more turn to exponent form: 12345678 shows as
    // 1.234568e+07.
    return QString::number(value, 'g', 7);
}

// A failure of OK's checks, with the text the status bar shows.
struct SetError {
    // Thrown by NumberOf and ChosenColor and caught in OnOK, which shows the text and keeps the
    // dialog open.
    QString description;
};

// A box's text as a number, as the stored settings take it; a text that is no number is
// a type mismatch.
float NumberOf(const QLineEdit* box)
{
    // The text is tested as a whole before it is converted, so an entry that merely begins with
    // digits is not cut short without notice.
    const QString text = box->text().trimmed();
    if (!mdlForm::IsNumericText(text)) throw SetError{QStringLiteral("Type mismatch")};
    return LeadingSingle(text);
}

// The list position is itself the stored colour number, because FillColorList adds the palette in
// order. An index of -1 means nothing is selected.
qint16 ChosenColor(const QComboBox* list)
{
    if (list->currentIndex() < 0) throw SetError{QStringLiteral("No colour chosen")};
    return static_cast<qint16>(list->currentIndex());
}

qint16 GridOf(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

}  // namespace

// Asking for a customised window with only the title hint leaves a title bar without a close
// button, so the user leaves through OK, Cancel or the Escape key.
ktGraphSet::ktGraphSet(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui_(std::make_unique<Ui::ktGraphSet>())
{
    ui_->setupUi(this);
    setWindowTitle(QStringLiteral(" PQ71 : Graph Setting"));
    // Entry 0 is the left axis and entry 1 the right. The file numbers them 1 and 2, hence the
    // column + 1 wherever these boxes meet the file.
    valueAxes_ = {AxisBoxes{ui_->txtYTop_0, ui_->txtYBottom_0, ui_->txtYMajor_0, ui_->txtYMinor_0},
                  AxisBoxes{ui_->txtYTop_1, ui_->txtYBottom_1, ui_->txtYMajor_1, ui_->txtYMinor_1}};
    lines_ = {LineRow{ui_->fmeLine_0, ui_->cmbLColor_0, ui_->cmbLAxis_0, ui_->chkLEn_0},
              LineRow{ui_->fmeLine_1, ui_->cmbLColor_1, ui_->cmbLAxis_1, ui_->chkLEn_1},
              LineRow{ui_->fmeLine_2, ui_->cmbLColor_2, ui_->cmbLAxis_2, ui_->chkLEn_2}};
    // The status bar is the parent and deletes both labels; the members only point to them.
    panel1_ = new QLabel(ui_->stbBar);
    panel1_->setObjectName(QStringLiteral("stbBar_1"));
    panel1_->setMinimumWidth(90);
    panel2_ = new QLabel(ui_->stbBar);
    panel2_->setObjectName(QStringLiteral("stbBar_2"));
    ui_->stbBar->addWidget(panel1_);
    // The stretch of 1 gives the hint the width that the caption panel leaves over.
    ui_->stbBar->addWidget(panel2_, 1);

    // The swatches have to exist before the lists are filled, since each list item takes its icon
    // from them.
    DrawSwatches();
    for (QComboBox* list : {ui_->cmbPAColor, ui_->cmbLColor_0, ui_->cmbLColor_1}) FillColorList(list);
    InstallFilters();
    connect(ui_->cmdOK, &QPushButton::clicked, this, &ktGraphSet::OnOK);
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &ktGraphSet::reject);
}

ktGraphSet::~ktGraphSet() = default;

// ---- palette ----

void ktGraphSet::DrawSwatches()
{
    const QColor outline = palette().color(QPalette::WindowText);
    for (int n = 0; n < ColorPalette::Count; ++n) {
        // The picture is two pixels taller than the 16 by 16 square in it, so a white row above
        // and below keeps neighbouring list entries apart. The inner 14 by 14 fill leaves a
        // one-pixel outline.
        QPixmap swatch(SwatchSize);
        swatch.fill(Qt::white);
        QPainter painter(&swatch);
        painter.fillRect(QRect(0, 1, 16, 16), outline);
        painter.fillRect(QRect(1, 2, 14, 14), ColorPalette::Color(n));
        // The array holds 16 pictures and this index is not checked, so the palette's Count must
        // not exceed 16.
        imlColor_[static_cast<size_t>(n)] = swatch;
    }
}

void ktGraphSet::FillColorList(QComboBox* list)
{
    list->setIconSize(SwatchSize);
    // Items go in by palette number; both loading and saving rely on index and colour being the
    // same.
    for (int n = 0; n < ColorPalette::Count; ++n) list->addItem(QIcon(Swatch(n)), ColorPalette::Name(n));
}

// ---- boxes ----

void ktGraphSet::InstallFilters()
{
    // The callbacks read Records and the other boxes when they run, not when they are installed,
    // so one installation serves each file loaded later.
    InputFilter::InstallTypingLimit(ui_->txtXShow, FilterKind::UnsignedInt).SelectAllOnFocus().CleanOnFocusLost([this](const QString& t) {
        return GraphSetRules::ClampRecordShow(t, Records);
    });
    InputFilter::InstallTypingLimit(ui_->txtXMajor, FilterKind::UnsignedInt).SelectAllOnFocus().CleanOnFocusLost([this](const QString& t) {
        return GraphSetRules::ClampTimeMajor(t, ui_->txtXShow->text());
    });
    InputFilter::InstallTypingLimit(ui_->txtXMinor, FilterKind::UnsignedInt).SelectAllOnFocus().CleanOnFocusLost([this](const QString& t) {
        return GraphSetRules::ClampTimeMinor(t, ui_->txtXMajor->text());
    });
    for (const AxisBoxes& axis : valueAxes_) {
        for (QLineEdit* scale : {axis.top, axis.bottom})
            InputFilter::InstallTypingLimit(scale, FilterKind::SignedDecimal).SelectAllOnFocus().CleanOnFocusLost(GraphSetRules::ClampScale);
        // The axis is captured by copy, which is four pointers, so the callback does not hang on
        // the loop's reference.
        InputFilter::InstallTypingLimit(axis.major, FilterKind::UnsignedDecimal).SelectAllOnFocus().CleanOnFocusLost([axis](const QString& t) {
            return GraphSetRules::ClampValueMajor(t, axis.top->text(), axis.bottom->text());
        });
        InputFilter::InstallTypingLimit(axis.minor, FilterKind::UnsignedInt).SelectAllOnFocus().CleanOnFocusLost(GraphSetRules::ClampValueMinor);
    }
    // Every box, list and button names its field in the status bar when it gets the focus.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control))
            control->installEventFilter(this);
    }
}

bool ktGraphSet::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed; the base class still decides, so focus handling goes on as
    // usual.
    if (event->type() == QEvent::FocusIn) ShowFieldHint(watched);
    return QDialog::eventFilter(watched, event);
}

void ktGraphSet::ShowStatus(const QString& caption, const QString& hint)
{
    panel1_->setText(caption);
    panel2_->setText(hint);
}

QString ktGraphSet::StatusPanel(int panel) const
{
    // A number other than 1 gives the second panel.
    return panel == 1 ? panel1_->text() : panel2_->text();
}

void ktGraphSet::ShowFieldHint(QObject* box)
{
    const QString from1 = QStringLiteral("Input Number = 1 ~ ");
    if (box == ui_->txtXShow)
        return ShowStatus(ui_->labXShow->text(), QStringLiteral("Input Number = 2 ~ ") + QString::number(Records));
    // The upper limit is the neighbour's present text, so the hint follows what the user has just
    // typed there.
    if (box == ui_->txtXMajor) return ShowStatus(ui_->labXMajor->text(), from1 + ui_->txtXShow->text());
    if (box == ui_->txtXMinor) return ShowStatus(ui_->labXMinor->text(), from1 + ui_->txtXMajor->text());
    for (const AxisBoxes& axis : valueAxes_) {
        if (box == axis.top) return ShowStatus(ui_->labYTop->text(), ScaleHint);
        if (box == axis.bottom) return ShowStatus(ui_->labYBottom->text(), ScaleHint);
        if (box == axis.major)
            return ShowStatus(ui_->labYMajor->text(), GraphSetRules::ValueMajorHint(axis.top->text(), axis.bottom->text()));
        if (box == axis.minor) return ShowStatus(ui_->labYMinor->text(), QStringLiteral("Input Number = 1 ~ 99"));
    }
    // Controls without a range of their own, such as check boxes, lists and buttons, clear both
    // panels, so no hint of the previous box remains.
    ShowStatus(QString(), QString());
}

// ---- loading ----

void ktGraphSet::SetConfig(ktFileData& mFile)
{
    // Only the address is kept, so the file object has to live until OK or Cancel.
    oSetFile_ = &mFile;
    bChange = false;
    ShowStatus(QString(), QString());
    // An earlier load may have failed and left the button disabled.
    ui_->cmdOK->setEnabled(true);
    try {
        LoadFields(mFile);
    } catch (const ModuleError& failure) {
        // The boxes after the failing one still hold another file's values.
        ShowStatus(QStringLiteral("Load Error !"), failure.Description());
        ui_->cmdOK->setEnabled(false);
    }
}

void ktGraphSet::LoadFields(ktFileData& file)
{
    ui_->cmbPAColor->setCurrentIndex(ColorPalette::Clamp(file.PlotColor));
    // Set for each file, because the clamp and the hint of the records box take it as their upper
    // limit.
    Records = file.RecordCount();
    ui_->txtXShow->setText(QString::number(file.RecordShow));
    ui_->txtXMajor->setText(GeneralText(file.AxisMajor(ktFileData::AxisTime)));
    ui_->txtXMinor->setText(GeneralText(file.AxisMinor(ktFileData::AxisTime)));
    ui_->chkXGrid->setChecked(file.AxisGrid(ktFileData::AxisTime) != 0);
    for (int column = 0; column < 2; ++column) {
        LoadValueAxis(file, column);
        (column == 0 ? ui_->chkYGrid_0 : ui_->chkYGrid_1)->setChecked(file.AxisGrid(qint16(column + 1)) != 0);
    }
    // A file may have more channels than the dialog has rows; those beyond the third are neither
    // shown nor written by OK.
    const int shownLines = std::min<int>(file.Channels, static_cast<int>(lines_.size()));
    for (int ch = 0; ch < shownLines; ++ch) {
        const LineRow& row = lines_[static_cast<size_t>(ch)];
        // The sign holds visibility and the size holds the axis: -2 is a hidden line on the right
        // axis, which selects list entry 1 and leaves the box unticked.
        const int axis = std::abs(int(file.LineAxis(qint16(ch))));
        row.frame->show();
        auto* shown = static_cast<QCheckBox*>(row.shown);
        shown->setText(file.LineName(qint16(ch)));
        // Line 0 is always shown.
        shown->setChecked(ch == 0 || file.LineAxis(qint16(ch)) > 0);
        // An empty list has nothing to select, so it gets -1 rather than a palette number.
        row.color->setCurrentIndex(row.color->count() > 0 ? ColorPalette::Clamp(file.LineColor(qint16(ch))) : -1);
        // Axis 0 and 1 both select the first entry, and a number beyond the list selects the last.
        row.axis->setCurrentIndex(axis > 1 ? std::min(axis - 1, row.axis->count() - 1) : 0);
    }
    ui_->LabLEn->setText(file.LineName(0));
}

// Serves the first load and also OnOK, which calls it to put a rejected range back.
void ktGraphSet::LoadValueAxis(ktFileData& file, int column)
{
    const qint16 axis = qint16(column + 1);
    const AxisBoxes& boxes = valueAxes_[static_cast<size_t>(column)];
    boxes.top->setText(GeneralText(file.AxisTop(axis)));
    boxes.bottom->setText(GeneralText(file.AxisBottom(axis)));
    boxes.major->setText(GeneralText(file.AxisMajor(axis)));
    boxes.minor->setText(GeneralText(file.AxisMinor(axis)));
}

// ---- OK and Cancel ----

void ktGraphSet::OnOK()
{
    // The pointer is null once the dialog has been accepted or cancelled, and OK then does
    // nothing.
    if (!oSetFile_) return;
    ktFileData& file = *oSetFile_;
    // Every box's clamp runs, whichever box had the focus.
    for (QLineEdit* box : {ui_->txtXShow, ui_->txtXMajor, ui_->txtXMinor}) mdlForm::CleanedText(box);
    for (int column = 0; column < 2; ++column) {
        const AxisBoxes& axis = valueAxes_[static_cast<size_t>(column)];
        mdlForm::CleanedText(axis.top);
        mdlForm::CleanedText(axis.bottom);
        // The major clamp needs a positive span, so top and bottom are cleaned and compared first.
        // Top 10 with bottom 20, or two equal values, brings back all four stored values.
        if (LeadingNumber(axis.top->text()) > LeadingNumber(axis.bottom->text())) {
            mdlForm::CleanedText(axis.major);
            mdlForm::CleanedText(axis.minor);
        } else {
            // The axis keeps its stored range.
            LoadValueAxis(file, column);
        }
    }

    struct ValueAxis {
        float top, bottom, major, minor;
        qint16 grid;
    };
    struct Line {
        qint16 color, axis;
    };
    qint16 plotColor = 0;
    // Values wait here because a later box can still fail; writing them straight away would leave
    // the file half changed.
    std::array<ValueAxis, 2> values{};
    std::vector<Line> lines;
    try {
        plotColor = ChosenColor(ui_->cmbPAColor);
        for (int column = 0; column < 2; ++column) {
            const AxisBoxes& axis = valueAxes_[static_cast<size_t>(column)];
            values[size_t(column)] = {NumberOf(axis.top), NumberOf(axis.bottom), NumberOf(axis.major),
                                      NumberOf(axis.minor), GridOf(column == 0 ? ui_->chkYGrid_0 : ui_->chkYGrid_1)};
        }
        const int shownLines = std::min<int>(file.Channels, static_cast<int>(lines_.size()));
        for (int ch = 0; ch < shownLines; ++ch) {
            const LineRow& row = lines_[static_cast<size_t>(ch)];
            const bool shown = ch == 0 || static_cast<QCheckBox*>(row.shown)->isChecked();
            const qint16 axis = static_cast<qint16>(std::max(0, row.axis->currentIndex()) + 1);
            lines.push_back({ChosenColor(row.color), static_cast<qint16>(shown ? axis : -axis)});
        }
    } catch (const SetError& failure) {
        ShowStatus(QStringLiteral("Set Error !"), failure.description);
        return;
    }

    // Everything checked: the settings are written all together.
    file.PlotColor = plotColor;
    file.RecordShow = static_cast<qint32>(std::nearbyint(LeadingNumber(ui_->txtXShow->text())));
    file.setAxisMajor(ktFileData::AxisTime, LeadingSingle(ui_->txtXMajor->text()));
    file.setAxisMinor(ktFileData::AxisTime, LeadingSingle(ui_->txtXMinor->text()));
    file.setAxisGrid(ktFileData::AxisTime, GridOf(ui_->chkXGrid));
    for (int column = 0; column < 2; ++column) {
        const qint16 axis = qint16(column + 1);
        const ValueAxis& v = values[size_t(column)];
        file.setAxisTop(axis, v.top);
        file.setAxisBottom(axis, v.bottom);
        file.setAxisMajor(axis, v.major);
        file.setAxisMinor(axis, v.minor);
        file.setAxisGrid(axis, v.grid);
    }
    for (size_t ch = 0; ch < lines.size(); ++ch) {
        file.setLineColor(qint16(ch), lines[ch].color);
        file.setLineAxis(qint16(ch), lines[ch].axis);
    }
    for (int ch = file.Channels; ch <= 1; ++ch) file.setLineAxis(qint16(ch), -1);
    // Set before accept ends the modal loop, because Edit returns this flag and not the dialog's
    // result code.
    bChange = true;
    oSetFile_ = nullptr;
    accept();
}

// Cancel and the Escape key both end here. The file is untouched and bChange keeps the false that
// SetConfig gave it.
void ktGraphSet::reject()
{
    oSetFile_ = nullptr;
    QDialog::reject();
}

bool ktGraphSet::Edit(ktFileData& mFile)
{
    SetConfig(mFile);
    exec();
    return bChange;
}

void ktGraphSet::showEvent(QShowEvent* event)
{
    // Centred on its owner.
    if (const QWidget* owner = parentWidget()) {
        const QRect area = owner->frameGeometry();
        // An owner of 800 by 600 at (100, 100) has its centre at (499, 399), so a dialog of 400 by
        // 300 moves to (299, 249).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}
