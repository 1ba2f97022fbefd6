#pragma once

#include <QWidget>
#include <functional>

class QPainter;

// A drawing surface of the graph (the back box and the two data panes): it fills itself
// with its palette's window colour and then lets its graph engine paint the part that
// needs painting, so the picture is always the engine's current state and a pane as
// wide as a whole file costs no memory. A double-click is reported as a signal.
class GraphSurface : public QWidget {
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter&, const QRect&)>;

    explicit GraphSurface(QWidget* parent = nullptr);

    // What paints the surface after its background; an empty painter leaves it plain.
    void SetPainter(Painter painter);

signals:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Painter painter_;
};
