/*
 * Shows a fixed-size box with the program's texts, two pictures and two labels that act as links.
 * The constructor does all the filling and placing once. The labels' clicks come in through
 * eventFilter, which hands the label to OpenLink, and the address opened is the one in its tool
 * tip.
 */
#include "frmAbout.h"

#include "AboutSettings.h"
#include "DesktopLinks.h"
#include "FormMetrics.h"
#include "ImlTool.h"
#include "MessageBoxService.h"
#include "ui_frmAbout.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScreen>

namespace {

// Sizes are in twips, 1/1440 inch. At 96 dpi, with 15 twips to a pixel, 4995 by 4005 comes to 333
// by 267 pixels.
constexpr int WidthTwips = 4995;
constexpr int HeightTwips = 4005;
const QSize LogoSize(TwipsToPixels(4920), TwipsToPixels(900));

}  // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::frmAbout>()),
      sysArea_(this)
{
    ImlTool::LoadImages();
    ui_->setupUi(this);
    setFont(FormFont());
    sysArea_.setObjectName(QStringLiteral("sysArea"));

    setWindowTitle(QStringLiteral(" PQ71 : About"));
    ShowTexts();
    setFixedSize(TwipsToPixels(WidthTwips), TwipsToPixels(HeightTwips));
    // Needs the final size set just above, because width() and height() enter the calculation.
    CentreOnScreen();
    ShowPictures();

    connect(ui_->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // QLabel has no clicked signal, so mouse releases are caught by the event filter.
    ui_->labURL->installEventFilter(this);
    ui_->labMail->installEventFilter(this);
}

frmAbout::~frmAbout() = default;

QString frmAbout::VersionLine(int major, int minor, int revision, const QDateTime& fileDate, const QLocale& locale)
{
    QString line = QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
    if (fileDate.isValid())
        line += QStringLiteral(" ( ") + locale.toString(fileDate.date(), QStringLiteral("d MMMM yyyy")) +
                QStringLiteral(" )");
    return line;
}

QString frmAbout::ProgramVersionLine()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // A program file that is not found gives an invalid date, which VersionLine leaves out.
    return VersionLine(PQ71_VERSION_MAJOR, PQ71_VERSION_MINOR, PQ71_VERSION_PATCH,
                       program.exists() ? program.lastModified() : QDateTime());
}

void frmAbout::ShowTexts()
{
    using namespace AboutSettings;
    ui_->labAbout_0->setText(QStringLiteral("PQ71, ") + ProductDescription);
    ui_->labAbout_1->setText(ProgramVersionLine());
    ui_->labAbout_2->setText(CompanyLine);
    ui_->labAbout_3->setText(TelephoneLine);
    ui_->labAbout_4->setText(FaxLine);
    ui_->labURL->setText(WebAddress);
    // The tool tip is also data: OpenLink builds its URL from it, so a change to this text changes
    // where the link leads.
    ui_->labURL->setToolTip(QStringLiteral("http://") + WebAddress + QStringLiteral("/"));
    ui_->labMail->setText(MailAddress);
    ui_->labMail->setToolTip(QStringLiteral("mailto:") + MailAddress);
}

void frmAbout::ShowPictures()
{
    const qreal ratio = devicePixelRatioF();
    ui_->imgLogo->setPixmap(ImlTool::Picture(QStringLiteral(":/about/banner.svg"), LogoSize, ratio));
    ui_->imgProduct->setPixmap(
        ImlTool::Picture(QStringLiteral(":/about/product.svg"), ui_->imgProduct->maximumSize(), ratio));
}

void frmAbout::CentreOnScreen()
{
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Adding the screen's own left and top puts the box on the right monitor: on a 1920 pixel wide
    // screen that begins at x = 1920, a 333 pixel box goes to 1920 + 793 = 2713.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void frmAbout::closeEvent(QCloseEvent* event)
{
    // The close box hides the box; it stays loaded for the next showing.
    event->ignore();
    // Ends a running exec() with Rejected and hides the dialog without destroying it.
    reject();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The type test must come first, since the cast to QMouseEvent is only valid for mouse events.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui_->labURL || watched == ui_->labMail) {
            OpenLink(*static_cast<QLabel*>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::OpenLink(const QLabel& link)
{
    const QUrl address(link.toolTip());
    // The second call runs only when the first returned false, so the message appears after two
    // failed tries.
    if (DesktopLinks::Open(address) || DesktopLinks::Open(address)) return;
    MessageBox::Show(QStringLiteral("No program opens the address '") + link.toolTip() + QStringLiteral("' ."),
                     MessageBox::Icon::Exclamation);
}
