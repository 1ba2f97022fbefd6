#pragma once

#include "MessageBoxService.h"

// The message-box service of the program: a modal QMessageBox.
class WidgetMessageBox : public MessageBox::Service {
public:
    MessageBox::Answer Show(const MessageBox::Request& request) override;
    QString Input(const MessageBox::InputRequest& request) override;
};
