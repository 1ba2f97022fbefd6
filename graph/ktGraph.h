#pragma once

#include "GraphAxes.h"
#include "RecordArrays.h"

#include <QColor>
#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

class GraphSurface;
class PrintSurface;
class QLabel;
class QPainter;
class QWidget;
class SysInfo;

// The graph engine: draws a range of records of one data file on the surfaces its owner
// gives it (a back box, a plot frame with two data panes, a pointer line and five
// labels): one line per channel against the left or the right value axis, the time axis
// under the plot, the pointer readout, scrolling by dragging and by keys. It reads the
// owner's record arrays in place (one copy for every window that draws them) and owns
// none of the objects it is given. Lengths are pixels of the back box.
class ktGraph : public QObject {
    Q_OBJECT

public:
    static constexpr int AxisTime = 0;
    static constexpr int AxisLeft = 1;
    static constexpr int AxisRight = 2;
    // Subscript error of a line outside the line table.
    static constexpr long ErrSubscriptOutOfRange = 9;

    struct Axis {
        qint16 grid = 0;   // 1: dotted grid drawn
        float major = 0;   // value units (time axis: records)
        qint16 minor = 0;  // minor divisions a major step
        float top = 0;
        float bottom = 0;
        float span = 0;    // top - bottom of an axis in use, as drawn
        double scale = 0;  // pixels a value unit
        int used = 0;      // 1 when a drawn line uses the axis
    };
    struct Line {
        qint16 axis = 0;   // 1 left, 2 right, 0 or less not drawn
        qint16 color = 0;  // palette number
    };

    // What the engine draws, as numbers: lines from `from` towards `to` (the end point
    // itself not drawn) and texts by their top left.
    struct SceneLine {
        QPoint from;
        QPoint to;
        int width = 1;
        bool dotted = false;
    };
    struct SceneText {
        QPoint topLeft;
        QString text;
    };
    struct Scene {
        std::vector<SceneLine> lines;
        std::vector<SceneText> texts;
        void Clear() { lines.clear(), texts.clear(); }
    };

    struct Surfaces {
        GraphSurface* parent = nullptr;  // back box: axes, labels; its keys step the view
        QWidget* axis = nullptr;         // plot frame, placed by the engine
        GraphSurface* data1 = nullptr;   // the two panes inside the frame
        GraphSurface* data2 = nullptr;
        QWidget* pointer = nullptr;      // vertical pointer line; its colour draws the grids
        std::optional<QCursor> openHand;
        std::optional<QCursor> closedHand;
        const SysInfo* workArea = nullptr;  // how far beyond the view a long file is drawn
    };

    explicit ktGraph(QObject* parent = nullptr);
    ~ktGraph() override;

    // ---- getters: a value is returned only when the caller's variable asks for it
    // (grid >= 0, major > -1, minor > 0, from and to >= 0); the others keep their values.
    void GetAxisLeft(float& top, float& bottom, qint16& grid, float& major, qint16& minor) const;
    void GetAxisRight(float& top, float& bottom, qint16& grid, float& major, qint16& minor) const;
    void GetAxisTime(qint16& grid, qint32& plotFrom, qint32& plotTo, float& major, qint16& minor) const;

    // ---- binding ----
    void SetLabel(QLabel* length, QLabel* date, QLabel* time, QLabel* value1, QLabel* value2);
    // Reads the records from these arrays, which stay the owner's and must outlive the
    // binding; the line table starts afresh (no line drawn) and nothing is drawn until
    // the next Replot.
    void SetData(const RecordArrays& records);
    void SetObject(const Surfaces& surfaces);

    // ---- settings ----
    // The line's axis always, its colour when color >= 0. An index outside the line
    // table, or an axis above 2, is a subscript error.
    void SetLine(int index, qint16 axis, qint16 color);
    // Grid always; major step when above -1; minor count when above 0.
    void SetAxisLeft(qint16 grid, float major, qint16 minor);
    void SetAxisRight(qint16 grid, float major, qint16 minor);
    // Grid always; major step (records) when 0 or more; minor count when above 0.
    void SetAxisTime(qint16 grid, qint32 major, qint32 minor);
    // Pointer line to x 0, readout to "Date", "Time", "Value 1", "Value 2".
    void ClearReport();

    // Shows records from..to with the value axes' ranges (a range is taken when its top
    // is above its bottom). from and to are brought into 1..records, put in order and
    // written back; a range of one record changes nothing once the file is drawn.
    void Replot(qint32& from, qint32& to, float& leftTop, float& leftBottom, float& rightTop, float& rightBottom);

    // ---- printing (ktGraphPrint.cpp) ----
    // Draws the current view on a page set up by ktPrint.InitialGP and positioned by
    // ktPrint.PrintGraph(0): the plot from 0.7 below the surface's position to 2.5 above
    // the page's bottom, the value axes in use, the time axis and the lines, clipped to
    // the plot. A view that is not a drawn range of the current records is a subscript
    // error; nothing is printed then.
    void PrintGraph(PrintSurface& mPrintObj) const;
    // PrintGraph's check of the view alone, for a print to fail before its page begins.
    void CheckPrintableView() const;

    // ---- state, for the owners, printing and tests ----
    const RecordArrays* Records() const { return records_; }
    long RecordTotal() const { return recordTotal_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    const Line& LineAt(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
    const Axis& AxisAt(int index) const { return axes_[index]; }
    long PlotFrom() const { return plotFrom_; }
    long PlotTo() const { return plotTo_; }
    long ViewCount() const { return plotTo_ - plotFrom_ + 1; }
    long DrawFrom() const { return drawFrom_; }
    long DrawTo() const { return drawTo_; }
    double RecordPitch() const { return recordPitch_; }
    double PaneWidth() const { return paneWidth_; }
    const GraphAxes::FrameLayout& Frame() const { return frame_; }
    bool IsDrawn() const { return drawn_; }
    bool AllRecordsDrawn() const { return drawFrom_ == 1 && drawTo_ == recordTotal_; }
    bool IsDragging() const { return dragMode_; }
    GraphSurface* DataPane() const { return pData_; }
    const Scene& AxisScene() const { return axisScene_; }
    const Scene& TimeScene() const { return timeScene_; }
    const Scene& GridScene() const { return gridScene_; }
    // Pane points of a drawn line as the pane paints them over pane x from x0 to x1.
    void LinePoints(int line, double x0, double x1, std::vector<QPointF>& out) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawGraph();
    void DrawLeftAxis();
    void DrawRightAxis();
    void DrawValueAxis(int axis, bool onLeft);
    void DrawTimeAxis(bool withGrid);
    void ChooseDrawnRange();
    void PlacePane();
    void ShowLength();
    void ScaleAxes();
    // Lays the drawn view out again for a new size of the back box.
    void Relayout();
    int WorkAreaWidth() const;
    QString RecordText(long record) const;
    float Value(int line, long record) const;
    long LiveRecords() const;

    void PaintBack(QPainter& painter, const QRect& exposed) const;
    void PaintPane(const GraphSurface* pane, QPainter& painter, const QRect& exposed) const;
    void PaintScene(QPainter& painter, const Scene& scene, const QColor& color) const;

    void MouseDown(Qt::MouseButton button, double x);
    void MouseMove(double x);
    void MouseUp(Qt::MouseButton button);
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void MoveView(long from);
    void ShowReadout(double x);
    void SetPaneCursor(bool closed);
    void ShowPointer(bool visible);

    // bound objects
    QPointer<GraphSurface> picParent_;
    QPointer<QWidget> picAxis_;
    QPointer<GraphSurface> pane1_, pane2_;
    GraphSurface* pData_ = nullptr;
    QPointer<QWidget> pointer_;
    std::optional<QCursor> cursorOpen_, cursorClosed_;
    const SysInfo* workArea_ = nullptr;
    QPointer<QLabel> labLength_, labDate_, labTime_, labValue1_, labValue2_;

    // data and settings
    const RecordArrays* records_ = nullptr;
    long recordTotal_ = 0;
    std::vector<Line> lines_;
    Axis axes_[3];

    // view and layout
    long plotFrom_ = 0, plotTo_ = 0;
    long drawFrom_ = 0, drawTo_ = 0;
    double recordPitch_ = 0;
    double paneWidth_ = 0;
    GraphAxes::FrameLayout frame_;
    bool drawn_ = false;
    bool laidOut_ = false;  // a replot has laid the graph out: a new size lays it out again
    Scene axisScene_, timeScene_, gridScene_;

    // drag
    bool dragMode_ = false;
    double dragStartX_ = 0;
    long dragStartFrom_ = 0;
};
