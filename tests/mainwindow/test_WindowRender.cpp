/*
 * Puts the main window, its menus and its About box into one state after another, saves a picture
 * of each in PQ71_RENDER_DIR, and fails if the layout is visibly broken. The tests only prepare a
 * state and call Render, which grabs the widget and passes it to LayoutFaults; that walks the
 * visible children and compares each with NeededSize, its parent's area and its laid-out
 * neighbours. Hidden controls are skipped, so a panel or tab must be shown before the call or it
 * goes unchecked. The image list test draws and saves its own sheet instead.
 */
#include "MainWindowFixture.h"

#include "DataFileTestSupport.h"
#include "DataGraphPanel.h"
#include "ImlTool.h"
#include "OpenedFile.h"
#include "frmAbout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QTableView>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <functional>

namespace {

// Searches nested layouts too, because itemAt gives only the direct items. A spacer has neither
// widget nor layout and is passed over.
bool InLayout(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) return true;
        if (item->layout() && InLayout(item->layout(), widget)) return true;
    }
    return false;
}

// False for a widget placed by hand and for one without a parent, so LayoutFaults may use
// parentWidget() without a null check once this is true.
bool LaidOut(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && parent->layout() && InLayout(parent->layout(), widget);
}

// The size a control needs to show its whole text (0 x 0 for controls without one). A
// push button needs its text and icon with a small margin, not the style's wider minimum.
QSize NeededSize(const QWidget* w)
{
    // A default QSize is -1 by -1, so no control compares as smaller and an empty label is never
    // reported.
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text().isEmpty() ? QSize() : w->sizeHint();
    // Has to come before the QAbstractButton branch: a check box is one too, but that branch
    // leaves no room for the indicator. The icon-only tool button below is ahead of it for a like
    // reason, since its text is not drawn.
    if (qobject_cast<const QCheckBox*>(w)) return w->sizeHint();
    if (const auto* tool = qobject_cast<const QToolButton*>(w);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
        return tool->iconSize();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        // A text 40 pixels wide with a 16 pixel icon needs 40 + 8 + 16 = 64.
        int width = button->fontMetrics().horizontalAdvance(button->text()) + 8;
        if (!button->icon().isNull()) width += button->iconSize().width();
        return QSize(width, button->fontMetrics().height() + 4);
    }
    if (qobject_cast<const QComboBox*>(w)) return w->minimumSizeHint();
    return QSize();
}

// Texts that do not fit their control, controls that overlap a neighbour of the same
// layout, tab captions cut short.
QStringList LayoutFaults(const QWidget* root)
{
    QStringList faults;
    const auto name = [](const QWidget* w) { return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName(); };
    for (const QWidget* w : root->findChildren<const QWidget*>()) {
        // Controls on a tab that is not current count as invisible, so each tab must be selected
        // and rendered in turn. Child dialogs are windows of their own and do not belong to this
        // picture.
        if (!w->isVisible() || w->isWindow()) continue;
        const QSize needed = NeededSize(w);
        if (w->width() < needed.width() || w->height() < needed.height())
            faults << QStringLiteral("%1 cut: %2x%3 < %4x%5")
                          .arg(name(w)).arg(w->width()).arg(w->height()).arg(needed.width()).arg(needed.height());
        if (LaidOut(w)) {
            // geometry() is in the parent's coordinates, the same as the parent's rect(), so the
            // two compare directly.
            if (!w->parentWidget()->rect().contains(w->geometry()))
                faults << name(w) + QStringLiteral(" lies outside ") + name(w->parentWidget());
            for (const QWidget* other : w->parentWidget()->findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == w || !other->isVisible() || !LaidOut(other) || other->isWindow()) continue;
                // Both widgets of a pair come up as w in the outer loop; comparing the pointers
                // reports the overlap once.
                if (w < other && w->geometry().intersects(other->geometry()))
                    faults << name(w) + QStringLiteral(" overlaps ") + name(other);
            }
        }
        if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i)) continue;
                if (tabs->tabRect(i).width() < tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
                    faults << QStringLiteral("tab '%1' cut").arg(tabs->tabText(i));
            }
        }
    }
    return faults;
}

class WindowRender : public MainWindowTest {
protected:
    // Saves the picture for a look and checks the layout.
    void Render(QWidget* widget, const QString& file)
    {
        // Lets pending layout and show events run first, otherwise the grab and the size checks
        // would see stale geometry.
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
        const QString path = QStringLiteral(PQ71_RENDER_DIR "/") + file;
        // An EXPECT, so the layout is still checked when the picture cannot be saved.
        EXPECT_TRUE(widget->grab().save(path)) << path.toStdString();
        const QStringList faults = LayoutFaults(widget);
        EXPECT_TRUE(faults.isEmpty()) << file.toStdString() << ": " << faults.join(QStringLiteral("; ")).toStdString();
    }

    // Sets the link state and shows the linked panels directly instead of connecting. The
    // calibrate tab is made visible too, so that the loop over the tabs can select it.
    void LinkUp()
    {
        window->vars.iLinkState = 1;
        window->ShowLoggerPanels(true);
        window->ShowConnectionState(true);
        window->EnableDataTabs(true);
        Control<QTabWidget>("tabMain")->setTabVisible(FrmMain::TabCalibrate, true);
    }
};

TEST_F(WindowRender, EveryTabAsLoaded)
{
    Render(window.get(), QStringLiteral("main-0-connection.png"));
    window->SelectTab(FrmMain::TabLogger);
    Render(window.get(), QStringLiteral("main-1-logger-closed.png"));
}

TEST_F(WindowRender, EveryTabWithALinkAndAFile)
{
    LinkUp();
    Control("fmeModem")->show();
    Control<QCheckBox>("chkModem")->setChecked(true);
    Render(window.get(), QStringLiteral("main-0-connection-modem.png"));
    // Indexed by tab number, which needs the tab constants to run from TabLogger = 1 to
    // TabCalibrate = 5 in this order. Entry 0 is unused because the loop starts at TabLogger.
    const char* files[] = {nullptr, "main-1-logger.png", "main-2-datalist.png", "main-3-datatable.png",
                           "main-4-datagraph.png", "main-5-calibrate.png"};
    for (int tab = FrmMain::TabLogger; tab <= FrmMain::TabCalibrate; ++tab) {
        window->SelectTab(tab);
        Render(window.get(), QString::fromLatin1(files[tab]));
    }
    window->SelectTab(FrmMain::TabDataGraph);
    window->DataGraph().ShowRangeEditor(true);
    Render(window.get(), QStringLiteral("main-4-datagraph-editor.png"));
}

TEST_F(WindowRender, DataTableWithAFile)
{
    // Maxima at every 97th record, a slow wave between.
    const auto value = [](qsizetype i) {
        // The wave stays between 2 and 8, rounded to hundredths, so 9.75 stands above it at i =
        // 40, 137, 234 and so on up to 1495: 16 peaks in 1500 values.
        return i % 97 == 40 ? 9.75f : float(std::nearbyint(100.0 * (5.0 + 3.0 * std::sin(double(i) / 25.0))) / 100.0);
    };
    DataFileTest::FileFacts facts;
    // Kept equal to the 60 given to MakeDownload, so the stated store time agrees with the
    // records.
    facts.storeTime = 60;
    const QString path = dataFolder.filePath(QStringLiteral("render.csv"));
    DataFileTest::WriteDataFile(path, DataFileTest::MakeDownload(1500, DataFileTest::Date(2024, 3, 1, 8), 60, value),
                                facts);
    SetChannelUnit(path, QStringLiteral("Bar"));
    OpenInWindow(*window, path);
    window->SelectTab(FrmMain::TabDataTable);
    Render(window.get(), QStringLiteral("main-3-datatable-file.png"));

    auto* maxima = Control<QListWidget>("lstTBMax_0");
    Control<QTabWidget>("tabTB")->setCurrentIndex(1);
    maxima->setCurrentRow(3);
    Render(window.get(), QStringLiteral("main-3-datatable-hits.png"));

    Control<QComboBox>("cmbTBView")->setCurrentIndex(1);
    Control<QCheckBox>("chkTBView_2")->setChecked(false);
    Render(window.get(), QStringLiteral("main-3-datatable-bytime.png"));
}

TEST_F(WindowRender, PhoneBookPanelOpen)
{
    // The panels are shown by hand, since hidden ones would drop out of the layout check.
    Control<QCheckBox>("chkModem")->setChecked(true);
    Control("fmeModem")->show();
    Control("fmePhone")->show();
    Control("labCMStat")->show();
    Control("labCMStatus")->show();
    Render(window.get(), QStringLiteral("main-0-connection-phonebook.png"));
}

// Every image of the window's image list, drawn from the program's own pictures.
TEST_F(WindowRender, ImageList)
{
    const QStringList keys = {"OpenCon", "SaveCon", "Config", "Connect", "Disconnect", "SetTime",
                              "SendCon", "LoadCon", "LoadData", "Print", "lt"};
    // One cell of 40 x 40 per key, with the 32 pixel picture 4 pixels in from its edges. The third
    // key (i = 2) is drawn at x = 84 in the cell from 80 to 120.
    QImage sheet(keys.size() * 40, 40, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < keys.size(); ++i) {
        const QIcon icon = ImlTool::Image(keys[i]);
        ASSERT_FALSE(icon.isNull()) << keys[i].toStdString();
        const QPixmap picture = icon.pixmap(QSize(32, 32));
        ASSERT_FALSE(picture.isNull()) << keys[i].toStdString();
        // A picture that drew nothing is all transparent.
        const QImage drawn = picture.toImage();
        // Both loops stop at the first pixel with any alpha.
        bool inked = false;
        for (int y = 0; y < drawn.height() && !inked; ++y)
            for (int x = 0; x < drawn.width() && !inked; ++x) inked = qAlpha(drawn.pixel(x, y)) > 0;
        EXPECT_TRUE(inked) << keys[i].toStdString();
        painter.drawPixmap(i * 40 + 4, 4, picture);
    }
    // An unknown key gives a null icon, which is what makes the null check in the loop able to
    // catch a missing picture.
    EXPECT_TRUE(ImlTool::Image(QStringLiteral("Nothing")).isNull());
    // The painter has to finish with the sheet before it is saved.
    painter.end();
    QDir().mkpath(QStringLiteral(PQ71_RENDER_DIR));
    EXPECT_TRUE(sheet.save(QStringLiteral(PQ71_RENDER_DIR "/image-list.png")));
}

TEST_F(WindowRender, MenusAndAboutBox)
{
    for (const char* menu : {"mnuFile", "mnuLogger"}) {
        QMenu* popup = Control<QMenu>(menu);
        // popup() returns at once, where exec() would block until the menu closed, so Render can
        // grab it while it is open.
        popup->popup(window->mapToGlobal(QPoint(0, 0)));
        Render(popup, QString::fromLatin1(menu) + QStringLiteral(".png"));
        popup->hide();
    }
    frmAbout& about = window->AboutBox();
    // Shown with show() for the same reason: a modal exec() would not return to Render.
    about.show();
    Render(&about, QStringLiteral("about.png"));
    about.hide();
}

}  // namespace
