/*
 * Shows requests as modal Qt dialogs and translates between the service's answers and Qt's
 * buttons. Show adds a standard button for each offered answer and afterwards walks the same list
 * to turn the pressed button back into an answer, so no two answers may share a button. Both
 * dialogs belong to the active window and turn CR LF into plain line feeds.
 */
#include "WidgetMessageBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::StandardButton standardButton(MessageBox::Answer answer)
{
    using A = MessageBox::Answer;
    switch (answer) {
    case A::Ok: return QMessageBox::Ok;
    case A::Cancel: return QMessageBox::Cancel;
    case A::Abort: return QMessageBox::Abort;
    case A::Retry: return QMessageBox::Retry;
    case A::Ignore: return QMessageBox::Ignore;
    case A::Yes: return QMessageBox::Yes;
    case A::No: return QMessageBox::No;
    }
    // Reached for a value without a case above; with no default label, compilers can warn about a
    // missing one.
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(MessageBox::Icon icon)
{
    using I = MessageBox::Icon;
    switch (icon) {
    case I::None: return QMessageBox::NoIcon;
    case I::Critical: return QMessageBox::Critical;
    case I::Question: return QMessageBox::Question;
    case I::Exclamation: return QMessageBox::Warning;
    case I::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageBox::Answer WidgetMessageBox::Show(const MessageBox::Request& request)
{
    QMessageBox box(boxIcon(request.icon), request.caption,
                    QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::NoButton, QApplication::activeWindow());
    const QList<MessageBox::Answer> answers = MessageBox::AnswersOf(request.buttons);
    for (MessageBox::Answer a : answers) box.addButton(standardButton(a));
    // Must follow the loop: a standard button can become the default only once it has been added
    // to the box.
    box.setDefaultButton(standardButton(MessageBox::DefaultAnswer(request)));
    const int pressed = box.exec();
    for (MessageBox::Answer a : answers)
        if (pressed == standardButton(a)) return a;
    // Closed with Escape or the title bar: the last button (Cancel / No) when offered.
    return answers.size() > 1 ? answers.back() : answers.front();
}

QString WidgetMessageBox::Input(const MessageBox::InputRequest& request)
{
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(request.title);
    box.setLabelText(QString(request.prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setTextValue(request.defaultText);
    // The default text comes back only when the user accepts; cancelling gives "" whatever the
    // field holds.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}
