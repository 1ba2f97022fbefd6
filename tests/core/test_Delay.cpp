#include "mdlMain.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using mdlMain::Delay;

TEST(Delay, ZeroOrLessReturnsAtOnceWithoutEvents)
{
    bool ran = false;
    QTimer pending;
    pending.setSingleShot(true);
    QObject::connect(&pending, &QTimer::timeout, [&] { ran = true; });
    pending.start(0);
    QElapsedTimer t;
    t.start();
    Delay(0.0f);
    Delay(-1.0f);
    EXPECT_LT(t.elapsed(), 5);
    EXPECT_FALSE(ran);
}

TEST(Delay, WaitsItsTimeWhileTimersRun)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QElapsedTimer t;
    t.start();
    Delay(0.08f);
    const qint64 ms = t.elapsed();
    EXPECT_GE(ms, 80);
    EXPECT_LT(ms, 150);
    EXPECT_GE(ticks, 4);
}

// The wait runs on a monotonic clock: a short wait that spans midnight of the wall
// clock ends after its own length, neither at once nor never. A nested wait started
// from a timer inside it ends on time too.
TEST(Delay, NestedWaitsEachEndOnTime)
{
    qint64 innerMs = -1;
    QTimer::singleShot(10, [&] {
        QElapsedTimer inner;
        inner.start();
        Delay(0.03f);
        innerMs = inner.elapsed();
    });
    QElapsedTimer t;
    t.start();
    Delay(0.02f);
    EXPECT_GE(innerMs, 30);
    EXPECT_GE(t.elapsed(), 20);
}
