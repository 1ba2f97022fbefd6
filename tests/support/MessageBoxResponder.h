#pragma once

#include "MessageBoxService.h"

#include <deque>
#include <vector>

// Records every message box and answers it: with the next queued answer, or with the
// box's default button when none is queued. Installed for its lifetime.
class MessageBoxResponder : public MessageBox::Service {
public:
    MessageBoxResponder() { previous_ = MessageBox::Install(this); }
    ~MessageBoxResponder() override { MessageBox::Install(previous_); }

    void Queue(MessageBox::Answer answer) { answers_.push_back(answer); }
    const std::vector<MessageBox::Request>& Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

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
};
