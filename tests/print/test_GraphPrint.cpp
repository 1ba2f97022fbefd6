// The graph engine's print on the recording surface: the plot box of each axis
// combination on A4 both ways, label places, the lines kept inside the plot, a view that
// cannot print; and a full memory's graph as a PDF.
#include "../graph/GraphFixture.h"
#include "ColorPalette.h"
#include "ModuleError.h"
#include "PrintRecorder.h"
#include "PrinterSurface.h"
#include "ktPrint.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Kind = PrintRecorder::Kind;

namespace {

constexpr double Near = 1e-9;
constexpr double HeaderBottom = 5.0;  // where the layout leaves the print position

struct Box {
    double left, top, right, bottom;
};

// The frame: the last box drawn.
Box frameOf(const PrintRecorder& rec)
{
    for (auto it = rec.Items().rbegin(); it != rec.Items().rend(); ++it) {
        if (it->kind == Kind::Box) return {it->from.x(), it->from.y(), it->to.x(), it->to.y()};
    }
    ADD_FAILURE() << "no frame";
    return {};
}

struct AxesCase {
    const char* name;
    qint16 line0Axis;
    qint16 line1Axis;
    double width;
    double height;
};

class GraphPrintAxes : public ::testing::TestWithParam<AxesCase> {};

}  // namespace

// Scale left 0: x0 = 1.5 + 1.1 + 1.1 x U1, right edge 1.2 + 1.1 + 1.1 x U2 from the page's
// right, bottom 2.5 above the page's bottom, top 0.7 below the layout's position.
TEST_P(GraphPrintAxes, PlotBoxFollowsTheAxesInUse)
{
    const AxesCase& c = GetParam();
    GraphHost host;
    host.Fill(100, [](long r) { return static_cast<float>(r % 10); }, 2);
    host.graph.SetLine(0, c.line0Axis, 9);
    host.graph.SetLine(1, c.line1Axis, 12);
    host.Replot(1, 100);
    PrintRecorder rec(c.width, c.height);
    rec.SetCurrentY(HeaderBottom);
    rec.SetFontSize(9);
    host.graph.PrintGraph(rec);

    const bool u1 = c.line0Axis == 1 || c.line1Axis == 1;
    const bool u2 = c.line0Axis == 2 || c.line1Axis == 2;
    const Box frame = frameOf(rec);
    EXPECT_NEAR(frame.left, 2.6 + 1.1 * u1, Near);
    EXPECT_NEAR(frame.right, c.width - 2.3 - 1.1 * u2, Near);
    EXPECT_NEAR(frame.bottom, c.height - 2.5, Near);
    EXPECT_NEAR(frame.top, HeaderBottom + 0.7, Near);
    EXPECT_EQ(rec.DrawWidth(), 10);

    // Every coloured stroke (a line of the data) is clipped to the plot.
    int coloured = 0;
    for (const auto& item : rec.Items()) {
        if (item.color == QColor(Qt::black)) continue;
        ++coloured;
        EXPECT_NEAR(item.clip.left(), frame.left, Near);
        EXPECT_NEAR(item.clip.right(), frame.right, Near);
        EXPECT_NEAR(item.clip.top(), frame.top, Near);
        EXPECT_NEAR(item.clip.bottom(), frame.bottom, Near);
        EXPECT_EQ(item.drawWidth, 5);
    }
    EXPECT_EQ(coloured > 0, u1 || u2);
    // Labels: a value label's top 0.22 above its tick; left labels end 0.35 left of the
    // plot, right ones start 0.4 right of it; a date 0.8 left of its tick, 0.3 below.
    const double scale = (frame.bottom - frame.top) / 10.0;
    for (const auto& t : rec.Texts()) {
        if (t.from.y() >= frame.bottom) continue;  // the time axis
        const double value = t.text.toDouble();
        EXPECT_NEAR(t.from.y(), frame.bottom - value * scale - 0.22, 1e-6) << t.text.toStdString();
        const bool left = t.from.x() < frame.left;
        if (left) EXPECT_NEAR(t.to.x(), frame.left - 0.35, 1e-6) << t.text.toStdString();
        else EXPECT_NEAR(t.from.x(), frame.right + 0.4, 1e-6) << t.text.toStdString();
    }
    const auto texts = rec.Texts();
    const auto date = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "01/02/2026"; });
    ASSERT_NE(date, texts.end());
    EXPECT_NEAR(date->from.x(), frame.left - 0.8, Near);
    EXPECT_NEAR(date->from.y(), frame.bottom + 0.3, Near);
    const auto clock = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "08:00:00"; });
    ASSERT_NE(clock, texts.end());
    EXPECT_NEAR(clock->from.x(), frame.left - 0.65, Near);
}

INSTANTIATE_TEST_SUITE_P(
    A4, GraphPrintAxes,
    ::testing::Values(AxesCase{"NoneTall", 0, 0, 19.0, 27.7}, AxesCase{"LeftTall", 1, 0, 19.0, 27.7},
                      AxesCase{"RightTall", 0, 2, 19.0, 27.7}, AxesCase{"BothTall", 1, 2, 19.0, 27.7},
                      AxesCase{"NoneWide", 0, 0, 27.7, 19.0}, AxesCase{"LeftWide", 1, 0, 27.7, 19.0},
                      AxesCase{"RightWide", 0, 2, 27.7, 19.0}, AxesCase{"BothWide", 1, 2, 27.7, 19.0},
                      AxesCase{"HiddenLeftWide", -1, 2, 27.7, 19.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphPrint, LinesOutsideTheAxisRangeStayInsideThePlot)
{
    GraphHost host;
    host.Fill(50, [](long r) { return r % 2 ? 25.0f : -15.0f; });
    host.graph.SetLine(0, 1, 9);
    host.Replot(1, 50);
    PrintRecorder rec(19.0, 27.7);
    rec.SetCurrentY(HeaderBottom);
    host.graph.PrintGraph(rec);
    const Box frame = frameOf(rec);
    int lines = 0;
    for (const auto& item : rec.Items()) {
        if (item.kind != Kind::Line || item.color != ColorPalette::Color(9)) continue;
        ++lines;
        EXPECT_EQ(item.clip, QRectF(QPointF(frame.left, frame.top), QPointF(frame.right, frame.bottom)));
    }
    EXPECT_GT(lines, 0);
    for (const auto& item : rec.Items()) EXPECT_NE(item.kind, Kind::FilledBox) << "no masks";
}

TEST(GraphPrint, AViewThatIsNotDrawnPrintsNothing)
{
    GraphHost host;
    PrintRecorder rec(19.0, 27.7);
    EXPECT_THROW(host.graph.PrintGraph(rec), ModuleError);  // no file
    host.Show(20);
    host.records.stTimeText.resize(5);  // the owner's arrays now hold fewer records
    EXPECT_THROW(host.graph.PrintGraph(rec), ModuleError);
    EXPECT_TRUE(rec.Items().empty());
}

TEST(GraphPrint, AOneRecordFileIsADotAndOneLabel)
{
    GraphHost host;
    host.Show(1);
    ASSERT_EQ(host.graph.ViewCount(), 1);
    PrintRecorder rec(19.0, 27.7);
    rec.SetCurrentY(HeaderBottom);
    host.graph.PrintGraph(rec);
    int dots = 0;
    for (const auto& item : rec.Items()) dots += item.kind == Kind::FilledBox ? 1 : 0;
    EXPECT_EQ(dots, 1);
    int dates = 0;
    for (const auto& t : rec.Texts()) dates += t.text == "01/02/2026" ? 1 : 0;
    EXPECT_EQ(dates, 1);
}

// The layout and the engine on one page: the plot starts 0.7 under the position the
// layout measured, and the layout's frame stands at that position.
TEST(GraphPrint, BelowTheLayoutsHeader)
{
    GraphHost host;
    host.Show(30);
    PrintRecorder rec(19.0, 27.7);
    ktPrint print;
    print.SetHDColWidth({4, 4, 4.6, 4.6});
    print.InitialGP(rec);
    print.SetHDText(0, {"PQ71 DataGraph", "/a/b.csv"});
    print.SetHDLine(0, "Pi", "0~10 Bar", 1, 255 * 65536, " Blue");
    print.PrintGraph(0);
    const double measured = rec.CurrentY();
    host.graph.PrintGraph(rec);
    EXPECT_NEAR(frameOf(rec).top, measured + 0.7, Near);
    print.PrintGraph(1);
    const Box pageFrame = frameOf(rec);
    EXPECT_NEAR(pageFrame.top, measured, Near);
    EXPECT_NEAR(pageFrame.left, 1.5, Near);
}

TEST(GraphPrintPdf, AFullMemoryPageStaysSmall)
{
    GraphHost host;
    host.Fill(130528, [](long r) { return static_cast<float>(5 + 4 * std::sin(r / 700.0) + (r % 7) * 0.1); });
    host.graph.SetLine(0, 1, 9);
    host.Replot(1, 130528);
    QTemporaryDir dir;
    const QString path = dir.filePath("graph.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Landscape);
    PrinterSurface surface(printer);
    ASSERT_TRUE(surface.IsActive());
    ktPrint print;
    print.SetHDColWidth({4, 4, 4.6, 4.6});
    print.InitialGP(surface);
    print.SetHDText(0, {"PQ71 DataGraph", "/home/u/.../site/full.csv"});
    print.SetHDText(1, {"Logger Name", "Tank 3", "View From", host.records.stTimeText[1]});
    print.SetHDText(2, {"Store Time", "00:01:00", "View To", host.records.stTimeText[130528]});
    print.SetHDText(3, {});
    print.SetHDText(4, {"DataName", "Input Type", "Axis", "Color"});
    print.SetHDLine(0, "Pi", "0~10 Bar", 1, 255 * 65536, " Blue");
    print.PrintGraph(0);
    host.graph.PrintGraph(surface);
    print.PrintGraph(1);
    ASSERT_TRUE(print.PrintEnd());
    EXPECT_LT(QFileInfo(path).size(), 500 * 1024);
    if (const QByteArray keep = qgetenv("PQ71_KEEP_PRINTS"); !keep.isEmpty())
        QFile::copy(path, QString::fromLocal8Bit(keep) + "/graph-full.pdf");
}
