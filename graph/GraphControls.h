#pragma once

#include "ktGraph.h"

#include <QCursor>
#include <QString>
#include <initializer_list>
#include <optional>

class GraphSurface;
class QLabel;
class QLineEdit;
class QWidget;
class SysInfo;
class ktFileData;

// The controls around a graph engine that every graph window has (the graph tab and the
// full-screen window): the graph boxes, the readout and legend panel and the range
// editor's six boxes. It binds the engine to them, applies a data file's graph settings,
// fills the editor from the view (Quick Set) and replots from it, storing what the
// engine then holds into the file.
class GraphControls {
public:
    // The range boxes txtGPSet_0 to txtGPSet_5.
    enum RangeBox { BoxFrom, BoxTo, BoxLeftTop, BoxLeftBottom, BoxRightTop, BoxRightBottom, RangeBoxes };
    static constexpr int LegendSlots = 2;

    struct Widgets {
        GraphSurface* picGPBack = nullptr;
        QWidget* picGPFix = nullptr;
        GraphSurface* picGPMove1 = nullptr;
        GraphSurface* picGPMove2 = nullptr;
        QWidget* lnPointer = nullptr;
        QLabel* labGPLength = nullptr;
        QLabel* labGPDate = nullptr;
        QLabel* labGPTime = nullptr;
        QLabel* labGPValue[LegendSlots] = {};
        QLineEdit* txtGPLine[LegendSlots] = {};
        QWidget* shpGPLine[LegendSlots] = {};
        QLineEdit* txtGPSet[RangeBoxes] = {};
        QWidget* fmeGPSet = nullptr;  // the range editor
    };

    // The controls of a form that names them as the graph windows do.
    template <class Form>
    static Widgets WidgetsOf(Form& ui);

    // Installs the range boxes' key filters (whole numbers for the view, signed decimals
    // for the axes; each selects its text when it gets the focus).
    explicit GraphControls(const Widgets& widgets);

    // Binds the engine to the graph boxes and the readout labels.
    void Bind(ktGraph& graph, std::optional<QCursor> openHand, std::optional<QCursor> closedHand,
              const SysInfo* workArea);
    ktGraph* Graph() const { return graph_; }

    // Colours, legend, line table and axes from the file, then a replot over the boxes.
    // Legend slots from the file's channel count on are left as they are.
    void ApplyGraphSettings(ktFileData& file);
    // The engine replots over the six boxes; the range it drew goes back into boxes 0, 1.
    void ReplotFromBoxes();
    // Boxes from the engine's view and axis ranges.
    void FillFromView();
    // Replots from the boxes and stores the view's record count and the axis ranges the
    // engine then holds; saves the file's header only when one of them changed. A failed
    // save is reported in a box.
    void ReplotAndStore(ktFileData& file);

    // The range editor, or the window's view parts; the graph takes no mouse input while
    // the editor is open and the back box shows the no-drop pointer.
    void ShowEditor(bool show, std::initializer_list<QWidget*> viewParts);

    QString RangeText(RangeBox box) const;
    void SetRangeText(RangeBox box, const QString& text);
    // Boxes 0 and 1.
    void SetView(qint32 from, qint32 to);

private:
    void ShowLegend(int slot, const QString& text, qint16 axis, qint16 color);
    bool StoreGraphRange(ktFileData& file) const;

    Widgets w_;
    ktGraph* graph_ = nullptr;
};

template <class Form>
GraphControls::Widgets GraphControls::WidgetsOf(Form& ui)
{
    Widgets w;
    w.picGPBack = ui.picGPBack;
    w.picGPFix = ui.picGPFix;
    w.picGPMove1 = ui.picGPMove1;
    w.picGPMove2 = ui.picGPMove2;
    w.lnPointer = ui.lnPointer;
    w.labGPLength = ui.labGPLength;
    w.labGPDate = ui.labGPDate;
    w.labGPTime = ui.labGPTime;
    w.labGPValue[0] = ui.labGPValue_0;
    w.labGPValue[1] = ui.labGPValue_1;
    w.txtGPLine[0] = ui.txtGPLine_0;
    w.txtGPLine[1] = ui.txtGPLine_1;
    w.shpGPLine[0] = ui.shpGPLine_0;
    w.shpGPLine[1] = ui.shpGPLine_1;
    QLineEdit* boxes[RangeBoxes] = {ui.txtGPSet_0, ui.txtGPSet_1, ui.txtGPSet_2,
                                    ui.txtGPSet_3, ui.txtGPSet_4, ui.txtGPSet_5};
    for (int i = 0; i < RangeBoxes; ++i) w.txtGPSet[i] = boxes[i];
    w.fmeGPSet = ui.fmeGPSet;
    return w;
}
