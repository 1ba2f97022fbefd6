#pragma once

#include "GraphSurface.h"
#include "RecordArrays.h"
#include "ktGraph.h"

#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

// A graph engine bound to surfaces of its own in a hidden window: a back box of a given
// size, the frame, two panes, the pointer line and the five labels.
class GraphHost {
public:
    explicit GraphHost(int width = 896, int height = 400)
    {
        window.resize(width + 20, height + 20);
        back = new GraphSurface(&window);
        back->setGeometry(0, 0, width, height);
        frame = new QFrame(back);
        pane1 = new GraphSurface(frame);
        pane2 = new GraphSurface(frame);
        pane2->hide();
        pointer = new QFrame(pane1);
        pointer->setAutoFillBackground(true);
        for (QLabel** label : {&length, &date, &time, &value1, &value2}) *label = new QLabel(&window);
        ktGraph::Surfaces s;
        s.parent = back;
        s.axis = frame;
        s.data1 = pane1;
        s.data2 = pane2;
        s.pointer = pointer;
        graph.SetObject(s);
        graph.SetLabel(length, date, time, value1, value2);
    }

    // Records 1..n at one a minute from 1 Feb 2026 08:00, valued by `value`.
    void Fill(long n, const std::function<float(long)>& value = [](long r) { return static_cast<float>(r % 10); },
              int channels = 1)
    {
        records.lRecords = n;
        records.stTimeText.assign(static_cast<std::size_t>(n + 1), QString());
        records.sValue.assign(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(n + 1)));
        const QDateTime start(QDate(2026, 2, 1), QTime(8, 0));
        for (long r = 1; r <= n; ++r) {
            records.stTimeText[static_cast<std::size_t>(r)] =
                start.addSecs(60 * (r - 1)).toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss"));
            for (auto& line : records.sValue) line[static_cast<std::size_t>(r)] = value(r);
        }
        graph.SetData(records);
    }

    // A file of n records with its line on the left axis, shown over from..to.
    void Show(long n, qint32 from = 0, qint32 to = 0, float top = 10, float bottom = 0)
    {
        Fill(n);
        graph.SetLine(0, 1, 0);
        Replot(from, to, top, bottom);
    }

    // Replots over from..to with both axes 0..10; returns the written-back range.
    std::pair<qint32, qint32> Replot(qint32 from, qint32 to, float top = 10, float bottom = 0)
    {
        float rt = top, rb = bottom;
        graph.Replot(from, to, top, bottom, rt, rb);
        return {from, to};
    }

    QWidget window;
    GraphSurface* back;
    QFrame* frame;
    GraphSurface* pane1;
    GraphSurface* pane2;
    QFrame* pointer;
    QLabel *length, *date, *time, *value1, *value2;
    RecordArrays records;
    ktGraph graph;
};
