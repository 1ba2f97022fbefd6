/*
 * Asks for a password and reports the outcome through flags and text getters that the caller reads
 * after closing. The same window serves both modes: CheckPass hides the frame with the new boxes,
 * SetPass shows it, and that frame's visibility later tells OnOk whether to check them. The new
 * boxes are guarded three times: while typing, on leaving a box, and on OK.
 */
#include "frmPass.h"

#include "FormMetrics.h"
#include "MessageBoxService.h"
#include "ui_frmPass.h"

#include <QApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QTimer>

namespace {

constexpr int CheckButtonsTop = 780;
constexpr int CheckHeight = 1680;
constexpr int ChangeButtonsTop = 1530;
constexpr int ChangeHeight = 2400;
// The window's height in twips counts its caption and borders.
constexpr int CaptionTwips = 420;

const QString ReservedText = QStringLiteral(
    "Some keyword are reserved for write config to Module, example '#' & char(13) .\r\n\r\n"
    "Please type new password with another keyword .");

// The gap from 0x7F to 0x9F holds control codes. For example, U+00E9 passes, while U+20AC is above
// 0xFF and fails.
bool IsSendableCharacter(QChar c)
{
    const ushort u = c.unicode();
    return u != '#' && ((u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF));
}

}  // namespace

frmPass::frmPass(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmPass>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(FormFont());
    setModal(true);
    ui_->fmeNew->setFrameShape(QFrame::NoFrame);
    connect(ui_->cmdOK, &QPushButton::clicked, this, &frmPass::OnOk);
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &frmPass::reject);
    // The old password box gets no filter, so "#" can still be typed there.
    for (QLineEdit* box : {ui_->txtNewPass, ui_->txtConfirmPass}) box->installEventFilter(this);
    CheckPass();
}

frmPass::~frmPass() = default;

// The mode is left as it was; CheckPass or SetPass chooses it.
void frmPass::Reset()
{
    for (QLineEdit* box : {ui_->txtPass, ui_->txtNewPass, ui_->txtConfirmPass}) box->clear();
    bCancel = false;
    bChange = false;
}

void frmPass::CheckPass()
{
    setWindowTitle(QStringLiteral(" PQ71 : Check Password"));
    ui_->fmeNew->hide();
    PlaceButtons(CheckButtonsTop, CheckHeight);
}

void frmPass::SetPass()
{
    setWindowTitle(QStringLiteral(" PQ71 : Change Password"));
    ui_->fmeNew->show();
    PlaceButtons(ChangeButtonsTop, ChangeHeight);
}

void frmPass::PlaceButtons(int topTwips, int heightTwips)
{
    for (QPushButton* button : {ui_->cmdOK, ui_->cmdCancel}) button->move(button->x(), TwipsToPixels(topTwips));
    // The client height leaves out the caption: check mode gives 1680 - 420 = 1260 twips, change
    // mode 1980.
    setFixedSize(width(), TwipsToPixels(heightTwips - CaptionTwips));
    ui_->txtPass->setFocus(Qt::OtherFocusReason);
}

QString frmPass::Password() const
{
    return ui_->txtPass->text();
}

QString frmPass::NewPassword() const
{
    return ui_->txtNewPass->text();
}

QString frmPass::ConfirmPassword() const
{
    return ui_->txtConfirmPass->text();
}

// An empty text passes, since it has no character to fail.
bool frmPass::IsSendablePassword(const QString& text)
{
    return text.size() <= LongestNewPassword && std::all_of(text.begin(), text.end(), IsSendableCharacter);
}

// The && stops at the first bad box, so one press gives one warning. Whether the two new texts
// match is not compared here.
void frmPass::OnOk()
{
    // The new boxes are checked on every way to OK (Enter, a click, a paste just before).
    if (ui_->fmeNew->isVisible() &&
        !(CheckNewPassword(ui_->txtNewPass) && CheckNewPassword(ui_->txtConfirmPass)))
        return;
    bCancel = false;
    bChange = true;
    ui_->txtPass->setFocus(Qt::OtherFocusReason);
    accept();
}

void frmPass::reject()
{
    // Cancel, Escape and the close box: never checked.
    bCancel = true;
    bChange = false;
    QDialog::reject();
}

bool frmPass::CheckNewPassword(QWidget* box)
{
    const auto* edit = static_cast<QLineEdit*>(box);
    if (IsSendablePassword(edit->text())) return true;
    // The warning box takes the focus away; the flag keeps that focus loss from queuing another
    // check.
    warning_ = true;
    MessageBox::Show(ReservedText, MessageBox::Icon::Exclamation, MessageBox::Buttons::Ok, ReservedCaption);
    warning_ = false;
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmPass::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // "#" is dropped silently; Enter goes on to the default button.
        if (key->text() == QStringLiteral("#")) return true;
    }
    if (box && event->type() == QEvent::FocusOut && !warning_ && isVisible()) {
        // Leaving for Cancel (or another window) runs no check.
        QWidget* next = QApplication::focusWidget();
        if (next && next != ui_->cmdCancel && next->window() == this && !IsSendablePassword(box->text()))
            QTimer::singleShot(0, box, [this, box] {
                if (isVisible() && !IsSendablePassword(box->text())) CheckNewPassword(box);
            });
    }
    return QDialog::eventFilter(watched, event);
}
