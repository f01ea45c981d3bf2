#include "lookandfeel/VornIconData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
using Point = juce::Point<float>;

enum class Winding
{
    solid, // runs with positive area
    hole   // runs against the solids
};

float signedArea(const std::vector<Point>& points)
{
    float area = 0.0f;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto& p = points[i];
        const auto& q = points[(i + 1) % points.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return 0.5f * area;
}

void addPolygon(juce::Path& path, std::vector<Point> points, Winding winding)
{
    if ((signedArea(points) > 0.0f) != (winding == Winding::solid))
        std::reverse(points.begin(), points.end());

    path.startNewSubPath(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    path.closeSubPath();
}

// An ellipse c + cos(t) u + sin(t) v drawn with four cubic segments; with u and v along the sides
// of a parallelogram it is the ellipse seen on that face.
void addEllipse(juce::Path& path, Point c, Point u, Point v, Winding winding)
{
    const auto cross = u.x * v.y - u.y * v.x;
    if ((cross > 0.0f) != (winding == Winding::solid))
        v = -v;

    constexpr float kappa = 0.5522847f;
    const Point axes[] = {u, v, -u, -v};
    path.startNewSubPath(c + u);
    for (int i = 0; i < 4; ++i)
    {
        const auto a = axes[i];
        const auto b = axes[(i + 1) % 4];
        path.cubicTo(c + a + b * kappa, c + b + a * kappa, c + b);
    }
    path.closeSubPath();
}

// Points on a circle at the angles from..to (radians, measured as the y-down screen sees them:
// 0 along +x, pi/2 along +y), ends included.
void appendArc(std::vector<Point>& points, Point centre, float radius, float from, float to, int steps)
{
    for (int i = 0; i <= steps; ++i)
    {
        const auto angle = from + (to - from) * (float)i / (float)steps;
        points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
}

constexpr float pi = juce::MathConstants<float>::pi;

// A die: three faces of a cube with small gaps between them, and the pips of 5, 4 and 6 as holes.
juce::Path makeDie()
{
    struct Face
    {
        Point origin, u, v;
        std::vector<Point> pips;
    };

    const Point top{256.0f, 0.0f}, rightTop{480.0f, 112.0f}, frontTop{256.0f, 224.0f}, leftTop{32.0f, 112.0f},
        leftBottom{32.0f, 400.0f}, frontBottom{256.0f, 512.0f};

    const Face faces[] = {
        {top,
         rightTop - top,
         leftTop - top,
         {{0.5f, 0.5f}, {0.22f, 0.22f}, {0.78f, 0.22f}, {0.22f, 0.78f}, {0.78f, 0.78f}}},
        {leftTop,
         frontTop - leftTop,
         leftBottom - leftTop,
         {{0.27f, 0.27f}, {0.73f, 0.27f}, {0.27f, 0.73f}, {0.73f, 0.73f}}},
        {frontTop,
         rightTop - frontTop,
         frontBottom - frontTop,
         {{0.27f, 0.22f}, {0.73f, 0.22f}, {0.27f, 0.5f}, {0.73f, 0.5f}, {0.27f, 0.78f}, {0.73f, 0.78f}}},
    };

    constexpr float gap = 0.03f;      // of each face side, kept free around each face
    constexpr float pipRadius = 0.1f; // of each face side

    juce::Path die;
    for (const auto& face : faces)
    {
        const auto at = [&face](float s, float t) { return face.origin + face.u * s + face.v * t; };
        addPolygon(die, {at(gap, gap), at(1.0f - gap, gap), at(1.0f - gap, 1.0f - gap), at(gap, 1.0f - gap)},
                   Winding::solid);
    }
    for (const auto& face : faces)
        for (const auto& pip : face.pips)
            addEllipse(die, face.origin + face.u * pip.x + face.v * pip.y, face.u * pipRadius,
                       face.v * pipRadius, Winding::hole);
    return die;
}

// An eraser tilted at 45 degrees, its tip and its back as two blocks, resting on a line.
juce::Path makeEraser()
{
    const Point tipCorner{340.0f, 910.0f};
    const Point along = Point(1.0f, -1.0f) / std::sqrt(2.0f);   // towards the back, up and right
    const Point across = Point(-1.0f, -1.0f) / std::sqrt(2.0f); // across the eraser, up and left
    constexpr float length = 850.0f;
    constexpr float width = 420.0f;
    constexpr float tipLength = 0.36f * length;
    constexpr float split = 20.0f;

    const auto block = [&](float from, float to)
    {
        const auto a = tipCorner + along * from;
        const auto b = tipCorner + along * to;
        return std::vector<Point>{a, b, b + across * width, a + across * width};
    };

    juce::Path eraser;
    addPolygon(eraser, block(0.0f, tipLength), Winding::solid);
    addPolygon(eraser, block(tipLength + split, length), Winding::solid);
    addPolygon(eraser, {{10.0f, 940.0f}, {990.0f, 940.0f}, {990.0f, 990.0f}, {10.0f, 990.0f}},
               Winding::solid);
    return eraser;
}

// An almost closed ring running anticlockwise from its lower left, ending at 9 o'clock in an
// arrowhead that points down into the gap.
std::vector<Point> undoOutline()
{
    const Point centre{11.0f, 10.5f};
    constexpr float outer = 8.5f;
    constexpr float inner = 6.3f;
    constexpr int steps = 40;
    // Angles on screen: pi is 9 o'clock; the ring runs over the top round to about 7 o'clock.
    constexpr float ringEnd = pi;
    constexpr float ringStart = pi + 2.0f * pi * (300.0f / 360.0f);

    std::vector<Point> points;
    appendArc(points, centre, outer, ringEnd, ringStart, steps);
    appendArc(points, centre, inner, ringStart, ringEnd, steps);
    const auto ringMiddle = centre.x - 0.5f * (outer + inner);
    constexpr float headHalfWidth = 3.6f;
    constexpr float headLength = 5.0f;
    points.push_back({ringMiddle + headHalfWidth, centre.y});
    points.push_back({ringMiddle, centre.y + headLength});
    points.push_back({ringMiddle - headHalfWidth, centre.y});
    return points;
}

juce::Path makeUndo(bool mirrored)
{
    auto points = undoOutline();
    if (mirrored)
        for (auto& p : points)
            p.x = 20.0f - p.x;

    juce::Path arrow;
    addPolygon(arrow, points, Winding::solid);
    return arrow;
}

std::vector<Point> roundedBox(float left, float top, float right, float bottom, float corner)
{
    constexpr int steps = 8;
    std::vector<Point> points;
    appendArc(points, {right - corner, top + corner}, corner, -0.5f * pi, 0.0f, steps);
    appendArc(points, {right - corner, bottom - corner}, corner, 0.0f, 0.5f * pi, steps);
    appendArc(points, {left + corner, bottom - corner}, corner, 0.5f * pi, pi, steps);
    appendArc(points, {left + corner, top + corner}, corner, pi, 1.5f * pi, steps);
    return points;
}

// The shackle: a band bent over a half circle, its legs reaching down to the given depths.
std::vector<Point> shackle(Point centre, float outer, float inner, float leftLegEnd, float rightLegEnd)
{
    constexpr int steps = 32;
    std::vector<Point> points;
    points.push_back({centre.x - outer, leftLegEnd});
    appendArc(points, centre, outer, pi, 2.0f * pi, steps);
    points.push_back({centre.x + outer, rightLegEnd});
    points.push_back({centre.x + inner, rightLegEnd});
    appendArc(points, centre, inner, 2.0f * pi, pi, steps);
    points.push_back({centre.x - inner, leftLegEnd});
    return points;
}

// A keyhole: a round hole over a slot that widens downwards.
std::vector<Point> keyhole(Point centre, float radius, float slotBottom)
{
    constexpr float slotTopHalfWidth = 14.0f;
    constexpr float slotBottomHalfWidth = 22.0f;
    const auto join = std::acos(slotTopHalfWidth / radius); // from straight down, either side
    std::vector<Point> points;
    appendArc(points, centre, radius, 0.5f * pi + join, 2.5f * pi - join, 40);
    points.push_back({centre.x + slotBottomHalfWidth, slotBottom});
    points.push_back({centre.x - slotBottomHalfWidth, slotBottom});
    return points;
}

juce::Path makeLock(bool closed)
{
    juce::Path lock;
    if (closed)
    {
        addPolygon(lock, roundedBox(42.0f, 224.0f, 470.0f, 512.0f, 40.0f), Winding::solid);
        addPolygon(lock, shackle({256.0f, 150.0f}, 150.0f, 100.0f, 240.0f, 240.0f), Winding::solid);
        addPolygon(lock, keyhole({256.0f, 340.0f}, 36.0f, 430.0f), Winding::hole);
    }
    else
    {
        addPolygon(lock, roundedBox(63.0f, 240.0f, 449.0f, 512.0f, 36.0f), Winding::solid);
        addPolygon(lock, shackle({263.0f, 150.0f}, 150.0f, 100.0f, 256.0f, 190.0f), Winding::solid);
        addPolygon(lock, keyhole({256.0f, 356.0f}, 36.0f, 446.0f), Winding::hole);
    }
    return lock;
}

juce::MemoryBlock toData(const juce::Path& path)
{
    juce::MemoryOutputStream stream;
    path.writePathToStream(stream);
    return stream.getMemoryBlock();
}

std::array<juce::MemoryBlock, 6> buildAll()
{
    return {toData(makeDie()),      toData(makeEraser()),   toData(makeUndo(false)),
            toData(makeUndo(true)), toData(makeLock(true)), toData(makeLock(false))};
}
} // namespace

const juce::MemoryBlock& VornIconData::get(Icon icon)
{
    static const auto all = buildAll();
    return all[(size_t)icon];
}
