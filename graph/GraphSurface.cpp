/*
 * Paints the window colour and then the installed painter's picture on each paint event, and turns
 * a left double-click into a signal.
 */
#include "GraphSurface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

GraphSurface::GraphSurface(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphSurface::SetPainter(Painter painter)
{
    painter_ = std::move(painter);
    update();
}

void GraphSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt from erasing the background, so the whole exposed rectangle
    // must be covered here.
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    if (painter_) {
        painter.setClipRect(event->rect());
        painter_(painter, event->rect());
    }
}

void GraphSurface::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}
