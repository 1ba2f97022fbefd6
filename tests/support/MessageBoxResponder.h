#pragma once

#include "MessageBoxService.h"

#include <deque>
#include <vector>

// Records every message box and answers it: with the next queued answer, or with the
// box's default button when none is queued. Input boxes likewise: the next queued text,
// or the box's default text. Installed for its lifetime.
class MessageBoxResponder : public MessageBox::Service {
public:
    MessageBoxResponder() { previous_ = MessageBox::Install(this); }
    ~MessageBoxResponder() override { MessageBox::Install(previous_); }

    void Queue(MessageBox::Answer answer) { answers_.push_back(answer); }
    const std::vector<MessageBox::Request>& Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }
    // The text typed into the next input box; "" is Cancel.
    void QueueInput(const QString& text) { inputs_.push_back(text); }
    const std::vector<MessageBox::InputRequest>& InputBoxes() const { return inputBoxes_; }

    QString Input(const MessageBox::InputRequest& request) override
    {
        inputBoxes_.push_back(request);
        if (inputs_.empty()) return request.defaultText;
        const QString text = inputs_.front();
        inputs_.pop_front();
        return text;
    }

    MessageBox::Answer Show(const MessageBox::Request& request) override
    {
        boxes_.push_back(request);
        if (answers_.empty()) return MessageBox::DefaultAnswer(request);
        const MessageBox::Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }

private:
    MessageBox::Service* previous_ = nullptr;
    std::deque<MessageBox::Answer> answers_;
    std::vector<MessageBox::Request> boxes_;
    std::deque<QString> inputs_;
    std::vector<MessageBox::InputRequest> inputBoxes_;
};
