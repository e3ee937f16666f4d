// Line2: line intersections in 32-bit floats; no game code other than tests calls it yet.
#include "game/rope/Line2.h"

#include <limits>

#include "game/toolkit/FuncMath.h"

namespace {
// Finds where two lines meet by solving their two equations with determinants. The member intersec
// accepts the point only if it lies on both segments, while the static one filters it by x alone
// through RegionAllowed. Both report no result as a pair of NaNs, which must be tested with isnan
// because NaN equals nothing, itself included.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Line coefficients A·x + B·y = C.
struct LineCoefficients {
    // The declaration order matters: c is computed from a and b, and members are initialised in
    // the order they are declared.
    float a, b, c;
    explicit LineCoefficients(const Line2& line)
        : a(line.endPoint.y - line.startPoint.y),
          b(line.startPoint.x - line.endPoint.x),
          c(a * line.startPoint.x + b * line.startPoint.y) {}
};

// Whether x is allowed by the three region flags of a line from xs to xe.
bool RegionAllowed(float x, float xs, float xe, bool overStart, bool center, bool overEnd) {
    // The regions share their borders: with xs 0 and xe 4, x = 0 is both over the start and in the
    // center, so both flags must be true.
    if (!overStart && Line2::isOverStart(x, xs, xe)) return false;
    if (!center && FuncMath::isBeetween(x, xs, xe)) return false;
    return overEnd || !Line2::isOverEnd(x, xs, xe);
}
}  // namespace

Vector2 Line2::intersec(const Line2& line) const {
    const LineCoefficients l1(*this), l2(line);
    const float det = l1.a * l2.b - l2.a * l1.b;
    // Zero for parallel lines and for a line whose two points coincide.
    if (det == 0.0f) return {kNaN, kNaN};
    // For (0, 0)-(2, 2) and (0, 2)-(2, 0) the determinant is -8 and x is -8 / -8 = 1; y below
    // comes out as 1 too.
    const float x = (l2.b * l1.c - l1.b * l2.c) / det;
    if (!FuncMath::isBeetween(x, startPoint.x, endPoint.x) ||
        !FuncMath::isBeetween(x, line.startPoint.x, line.endPoint.x)) {
        return {kNaN, kNaN};
    }
    const float y = (l1.a * l2.c - l2.a * l1.c) / det;
    // A vertical segment has a single x, so only the y test can tell whether the point is on it.
    if (!FuncMath::isBeetween(y, startPoint.y, endPoint.y) ||
        !FuncMath::isBeetween(y, line.startPoint.y, line.endPoint.y)) {
        return {kNaN, kNaN};
    }
    return {x, y};
}

Vector2 Line2::intersec(const Line2& line1, bool line1OverStart, bool line1Center,
                        bool line1OverEnd, const Line2& line2, bool line2OverStart,
                        bool line2Center, bool line2OverEnd) {
    const LineCoefficients l1(line1), l2(line2);
    const float det = l1.a * l2.b - l2.a * l1.b;
    if (det == 0.0f) return {kNaN, kNaN};
    const float x = (l2.b * l1.c - l1.b * l2.c) / det;
    const float y = (l1.a * l2.c - l2.a * l1.c) / det;
    if (!RegionAllowed(x, line1.startPoint.x, line1.endPoint.x, line1OverStart, line1Center,
                       line1OverEnd) ||
        !RegionAllowed(x, line2.startPoint.x, line2.endPoint.x, line2OverStart, line2Center,
                       line2OverEnd)) {
        return {kNaN, kNaN};
    }
    return {x, y};
}

bool Line2::isOverStart(float param, float start, float end) {
    return start < end ? param <= start : param >= start;
}

bool Line2::isOverEnd(float param, float start, float end) {
    return start < end ? param >= end : param <= end;
}
