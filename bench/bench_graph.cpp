// The graph of a full logger memory (130528 records) read from a data file: a replot
// into a 1900-pixel plot, one drag step, and the resident memory with it on screen.
#include "BenchTiming.h"
#include "GraphFileSupport.h"
#include "GraphSurface.h"
#include "ktGraph.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr long Records = 130528;
constexpr int PlotWidth = 1900;

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = GraphFile::Write(dir.filePath(QStringLiteral("full.csv")), Records, GraphFile::Pressure);
    RecordArrays records;
    const auto file = GraphFile::Open(path, records);

    // The tab's surfaces: a back box whose plot is 1900 pixels wide with the left axis.
    QWidget window;
    window.resize(PlotWidth + 200, 700);
    auto* back = new GraphSurface(&window);
    back->setGeometry(0, 0, PlotWidth + 2 + 94, 600);
    auto* frame = new QFrame(back);
    auto* pane1 = new GraphSurface(frame);
    auto* pane2 = new GraphSurface(frame);
    auto* pointer = new QFrame(pane1);
    auto* length = new QLabel(back);
    window.show();
    ktGraph graph;
    ktGraph::Surfaces s{back, frame, pane1, pane2, pointer, std::nullopt, std::nullopt, nullptr};
    graph.SetObject(s);
    graph.SetLabel(length, nullptr, nullptr, nullptr, nullptr);
    graph.SetData(records);
    graph.SetLine(0, 1, 9);
    graph.SetAxisLeft(1, 2, 2);
    graph.SetAxisTime(1, Records / 5, 4);

    QImage screen(back->size(), QImage::Format_RGB32);
    const auto replot = [&](qint32 from, qint32 to) {
        float top = 10, bottom = 0, rt = 100, rb = 0;
        graph.Replot(from, to, top, bottom, rt, rb);
    };
    // A replot of the whole file, painted.
    ReportTimes("graph_replot_130528_into_1900px", 30, [&] { replot(1, 2); },
                [&] {
                    replot(0, 0);
                    back->render(&screen);
                });
    std::printf("graph_replot_plot_width %d\n", graph.Frame().plotWidth);

    // One drag step over a view of 10000 records in the middle, painted.
    replot(60000, 69999);
    double x = 900;
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, double at) {
        QMouseEvent event(type, QPointF(at, 50), QPointF(at, 50), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton),
                          Qt::NoModifier);
        QApplication::sendEvent(graph.DataPane(), &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, x);
    ReportTimes("graph_drag_step", 200, [&] {},
                [&] {
                    x += 7;
                    if (x > 1500) x = 300;
                    send(QEvent::MouseMove, Qt::NoButton, x);
                    back->render(&screen);
                });
    send(QEvent::MouseButtonRelease, Qt::LeftButton, x);

    replot(0, 0);
    back->render(&screen);
    std::printf("graph_resident_mb %.1f\n", ResidentKb() / 1024.0);
    std::printf("graph_drawn_records %ld\n", graph.DrawTo() - graph.DrawFrom() + 1);
    file->CloseFile();
    return 0;
}
