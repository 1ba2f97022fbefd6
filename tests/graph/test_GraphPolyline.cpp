/*
 * Checks that a line thinned out for a narrow plot looks like the line through every record. Trace
 * makes the values, Map fits a range of records to the image width, and Full and Decimated turn
 * both into points. Draw paints each set of points, and Unmatched compares the images. Smaller
 * tests pin down spikes, record order, wide pitches and values that are huge or not numbers.
 */
#include "GraphPolyline.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>
#include <gtest/gtest.h>

namespace {

constexpr int Width = 1900;
constexpr int Height = 300;
constexpr long Records = 130528;

QImage Draw(const std::vector<QPointF>& points)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    return image;
}

// Pixels set in `a` with no set pixel of `b` within one pixel.
long Unmatched(const QImage& a, const QImage& b)
{
    // The count goes one way only: marks that `b` has and `a` lacks are not seen, so callers
    // compare both ways round.
    long missing = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (a.pixel(x, y) == qRgb(255, 255, 255)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    // The bounds are tested first, so pixel() is not asked for a point outside the
                    // image.
                    near = u >= 0 && v >= 0 && u < Width && v < Height && b.pixel(u, v) != qRgb(255, 255, 255);
                }
            if (!near) ++missing;
        }
    }
    return missing;
}

// A pressure trace: slow waves, noise, steps and single-record spikes.
std::vector<float> Trace()
{
    // Element 0 is filler, so that the index is the record number.
    std::vector<float> values(Records + 1);
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0, 0.05f);
    for (long r = 1; r <= Records; ++r) {
        float v = 5 + 3 * std::sin(r / 4000.0f) + noise(random);
        if (r % 9973 == 0) v += 4;
        if (r > 60000 && r < 61000) v = 1;
        values[static_cast<std::size_t>(r)] = v;
    }
    return values;
}

GraphPolyline::Mapping Map(long first, long last)
{
    GraphPolyline::Mapping map;
    map.origin = first;
    // The first record lies at x 0 and the last at Width - 1. For the whole trace that is 1899 /
    // 130527, or about 69 records to a pixel.
    map.pitch = (Width - 1.0) / (last - first);
    map.baseY = Height;
    map.bottom = 0;
    map.scale = Height / 10.0;
    return map;
}

}  // namespace

TEST(Decimation, DrawsTheSamePixelsAsEveryRecordWithinOne)
{
    const std::vector<float> values = Trace();
    std::vector<QPointF> full, decimated;
    const GraphPolyline::Mapping map = Map(1, Records);
    GraphPolyline::Full(values.data(), 1, Records, map, full);
    GraphPolyline::Decimated(values.data(), 1, Records, map, decimated);
    // At most four points a pixel column: 7600 here instead of 130528.
    EXPECT_LE(decimated.size(), 4u * Width);
    const QImage a = Draw(full), b = Draw(decimated);
    EXPECT_EQ(Unmatched(a, b), 0);
    EXPECT_EQ(Unmatched(b, a), 0);
}

TEST(Decimation, KeepsEveryExtremeOfAColumn)
{
    std::vector<float> values(101, 0.f);
    values[50] = 9;   // a spike of one record
    values[51] = -9;
    GraphPolyline::Mapping map = Map(1, 100);
    // Records 50 and 51 now lie at x 2.45 and 2.5, so both spikes compete within one column.
    map.pitch = 0.05;  // 20 records a column
    std::vector<QPointF> points;
    GraphPolyline::Decimated(values.data(), 1, 100, map, points);
    double top = 1e9, bottom = -1e9;
    for (const QPointF& p : points) top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    EXPECT_DOUBLE_EQ(top, map.Y(9));
    EXPECT_DOUBLE_EQ(bottom, map.Y(-9));
    // In record order: the spike up comes before the spike down.
    std::size_t up = 0, down = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].y() == map.Y(9)) up = i;
        if (points[i].y() == map.Y(-9)) down = i;
    }
    EXPECT_LT(up, down);
    EXPECT_DOUBLE_EQ(points.front().x(), 0);
    EXPECT_DOUBLE_EQ(points.back().x(), map.X(100));
}

TEST(Decimation, WidePitchKeepsEveryRecord)
{
    const std::vector<float> values{0, 1, 2, 3};
    std::vector<QPointF> points;
    GraphPolyline::Decimated(values.data(), 1, 3, Map(1, 3), points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_DOUBLE_EQ(points[2].x(), Width - 1.0);
}

TEST(Mapping, FarValuesStayWithinThePaintersRange)
{
    GraphPolyline::Mapping map = Map(1, 3);
    EXPECT_LE(std::abs(map.Y(3e38f)), 1e6);
    EXPECT_LE(std::abs(map.Y(-INFINITY)), 1e6);
    // NaN compares false with everything, so a plain range check would let it through; it has to
    // land on the base line.
    EXPECT_EQ(map.Y(NAN), map.baseY);
}
