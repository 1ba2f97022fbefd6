/*
 * Passes each message and input box to the installed service or, without one, writes it to stderr
 * and returns the default. Show and InputBox fill in the program's title before that choice, so
 * both paths see the same caption. The service is looked up on every call, so a new one takes
 * effect with the next box.
 */
#include "MessageBoxService.h"

#include <cstdio>

namespace MessageBox {

namespace {
Service* installed = nullptr;
}

QList<Answer> AnswersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::Ok};
}

Answer DefaultAnswer(const Request& request)
{
    const QList<Answer> answers = AnswersOf(request.buttons);
    // defaultButton counts from 1: with YesNo, 2 gives index 1, No, while 0 or 3 lies outside the
    // two answers and falls back to the first, Yes.
    const int index = request.defaultButton - 1;
    return (index >= 0 && index < answers.size()) ? answers[index] : answers.front();
}

Service* Install(Service* service)
{
    Service* previous = installed;
    // Only the pointer is kept: the caller must keep the service alive until another one, or
    // nullptr, is installed.
    installed = service;
    return previous;
}

QString ProgramTitle()
{
    return QStringLiteral("Tovak PQ71");
}

Answer Show(const QString& text, Icon icon, Buttons buttons, const QString& caption,
            int defaultButton)
{
    Request request{icon, caption.isEmpty() ? ProgramTitle() : caption, text, buttons,
                    defaultButton};
    if (installed) return installed->Show(request);
    std::fprintf(stderr, "%s: %s\n", qPrintable(request.caption), qPrintable(request.text));
    return DefaultAnswer(request);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    InputRequest request{prompt, title.isEmpty() ? ProgramTitle() : title, defaultText};
    if (installed) return installed->Input(request);
    std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.prompt));
    return request.defaultText;
}

}  // namespace MessageBox
