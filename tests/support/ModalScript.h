#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

// Answers the modal windows as they open: step i runs on the modal window of its class
// once steps 0 to i - 1 have run. A step that opens another modal window clicks later
// (Later), so the script goes on answering meanwhile.
class ModalScript {
public:
    struct Step {
        const char* className;
        std::function<void(QWidget*)> action;
    };
    explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps))
    {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (done_ >= steps_.size() || !modal || !modal->isVisible() ||
                !modal->inherits(steps_[done_].className))
                return;
            steps_[done_++].action(modal);
        });
        poll_.start();
    }
    size_t Done() const { return done_; }

    static void Later(QWidget* window, const char* button)
    {
        QTimer::singleShot(0, window->findChild<QPushButton*>(QString::fromLatin1(button)), &QPushButton::click);
    }

private:
    std::vector<Step> steps_;
    size_t done_ = 0;
    QTimer poll_;
};
