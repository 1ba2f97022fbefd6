#pragma once

#include <QString>
#include <QStringList>

// Every message box of the program goes through this one service, so tests can read
// each box and answer it.
namespace MessageBox {

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct Request {
    Icon icon = Icon::None;
    QString caption;
    QString text;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 1;  // 1 = first button, 2 = second, 3 = third
};

// The answers a set of buttons offers, in button order.
QList<Answer> AnswersOf(Buttons buttons);
// The answer given by the default button of a request.
Answer DefaultAnswer(const Request& request);

// An input box: a prompt, a title and the text the box starts with.
struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

class Service {
public:
    virtual ~Service() = default;
    virtual Answer Show(const Request& request) = 0;
    // The typed text, "" when cancelled. A service without input boxes gives the
    // default text.
    virtual QString Input(const InputRequest& request) { return request.defaultText; }
};

// Installs the service that shows boxes (the widget one in the program, a responder in
// tests); returns the previous one. Without a service a box is written to stderr and
// answered with its default button.
Service* Install(Service* service);

// The program's title, the caption of boxes without a caption of their own.
QString ProgramTitle();

// Shows a box; an empty caption carries the program's title.
Answer Show(const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
            const QString& caption = QString(), int defaultButton = 1);

// Shows an input box; the typed text, "" when it was cancelled. An empty title carries
// the program's title.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());

}  // namespace MessageBox
