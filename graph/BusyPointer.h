#pragma once

#include <QPointer>
#include <QWidget>

// A widget shows the hourglass while a piece of work runs, and loses it on every way
// out of that work.
class BusyPointer {
public:
    explicit BusyPointer(QWidget* widget) : widget_(widget)
    {
        if (widget_) widget_->setCursor(Qt::WaitCursor);
    }
    ~BusyPointer()
    {
        if (widget_) widget_->unsetCursor();
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    QPointer<QWidget> widget_;
};
