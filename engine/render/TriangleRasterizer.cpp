// TriangleRasterizer: each triangle is split at its middle corner into an upper and a lower
// half, each walked row by row between a fixed left and right edge. Edges and colours step in
// 16.16 fixed point; a band that starts below a triangle's first row jumps its walks ahead by
// whole steps, which lands on exactly the values row-by-row stepping would reach. A convex
// polygon walks its left and right outlines edge by edge with the same edge walks, so each
// of its edges lands on the columns a triangle with that edge would.
#include "engine/render/TriangleRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cwchar>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/render/PixelBlend.h"

namespace {

inline uint32_t Channel(uint32_t argb, int k) {
    return (argb >> (8 * (3 - k))) & 0xFF;  // k: 0 = alpha, 1 = red, 2 = green, 3 = blue
}

// std::ceil is a library call on baseline x86-64; this is exact for the pixel range.
inline int Ceil(float v) {
    int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

// v kept to the range pixel positions convert in exactly; NaN (from far-off corners whose
// differences overflow) goes to the low end rather than into an integer conversion.
inline float InRange(float v) {
    return std::min(std::max(-1.0e7f, v), 1.0e7f);
}

// First pixel row whose centre is at or below v.
inline int FirstCentreAt(float v) {
    return Ceil(InRange(v) - 0.5f);
}

// 16.16 fixed point; far-off values are clamped first so the conversion cannot overflow.
inline int64_t ToFixed(float v) {
    return static_cast<int64_t>(InRange(v) * 65536.0f);
}

inline uint32_t FixedToByte(int64_t v) {
    return static_cast<uint32_t>(std::clamp<int64_t>(v >> 16, 0, 255));
}

// A channel ramp over a span [from, to) that 32-bit lanes walk exactly: both ends and four
// steps stay well inside int32 (always so inside a triangle; far-off extrapolation is not).
inline bool FitsLanes(int64_t first, int64_t step, int count) {
    constexpr int64_t kLimit = int64_t{1} << 30;
    const int64_t last = first + step * (count - 1);
    return first > -kLimit && first < kLimit && last > -kLimit && last < kLimit &&
           step > -kLimit / 4 && step < kLimit / 4;
}

// The four-pixel group of a row [0, width) that holds the last one to three pixels [x, to)
// of a span, so they blend as one group; -1 when the row is narrower than four pixels.
inline int TailGroup(int x, int to, int width) {
    if (width < 4) return -1;
    return x + 4 <= width ? x : to - 4;
}

// Which lanes of the group at column `base` hold columns [from, to).
inline PixelBlend::U32x4 LanesOf(int base, int from, int to) {
    const PixelBlend::I32x4 column = PixelBlend::I32x4{0, 1, 2, 3} + base;
    return reinterpret_cast<PixelBlend::U32x4>((column >= from) & (column < to));
}

// Writes `blended` in the lanes of `mask` and puts `old` back in the others.
inline void StoreLanes(uint32_t* pixels, PixelBlend::U32x4 blended, PixelBlend::U32x4 old,
                       PixelBlend::U32x4 mask) {
    PixelBlend::Store(pixels, (blended & mask) | (old & ~mask));
}

// The ramp's values at four columns from `first`, and its step over four columns.
inline PixelBlend::I32x4 Lanes(int64_t first, int64_t step) {
    const auto f = static_cast<int32_t>(first), s = static_cast<int32_t>(step);
    return PixelBlend::I32x4{f, f + s, f + 2 * s, f + 3 * s};
}

// The order corners are walked down in: by row, then left to right.
inline bool Above(const ScreenVertex& p, const ScreenVertex& q) {
    return p.y < q.y || (p.y == q.y && p.x < q.x);
}

// One colour over spans with one coverage (translucent flat fills), its vectors set up once
// for all the rows of a triangle.
class FlatSpanBlend {
public:
    FlatSpanBlend(uint32_t opaque, uint32_t coverage) : opaque_(opaque), coverage_(coverage) {
        using namespace PixelBlend;
        const U32x4 src = U32x4{} + opaque;
        const U16x8 a = Spread(U32x4{} + coverage);
        blueRed_ = BlueRed(src) * a + 128;
        greenAlpha_ = GreenAlpha(src) * a + 128;
        inv_ = 255 - a;
    }

    // Pixels [from, to) of a row `width` pixels wide, four at a time (the last one to three
    // as a group of four too).
    __attribute__((always_inline)) void Blend(uint32_t* pixels, int from, int to, int width) const {
        using namespace PixelBlend;
        int x = from;
        for (; x + 4 <= to; x += 4)
            Store(pixels + x, FourWeighed(Load(pixels + x), blueRed_, greenAlpha_, inv_));
        if (x == to) return;
        if (const int base = TailGroup(x, to, width); base >= 0) {
            const U32x4 old = Load(pixels + base);
            StoreLanes(pixels + base, FourWeighed(old, blueRed_, greenAlpha_, inv_), old,
                       LanesOf(base, x, to));
            return;
        }
        for (; x < to; ++x)
            pixels[x] = One(pixels[x], opaque_, coverage_);
    }

private:
    uint32_t opaque_, coverage_;
    PixelBlend::U16x8 blueRed_, greenAlpha_, inv_;
};

// One colour over spans with a coverage ramp (edge fringes, soft shadows).
class AlphaSpanBlend {
public:
    explicit AlphaSpanBlend(uint32_t opaque)
        : opaque_(opaque),
          blueRed_(PixelBlend::BlueRed(PixelBlend::U32x4{} + opaque)),
          greenAlpha_(PixelBlend::GreenAlpha(PixelBlend::U32x4{} + opaque)) {}

    // As FlatSpanBlend::Blend, the coverage a 16.16 ramp from `alpha` at `from` by `step`.
    __attribute__((always_inline)) void Blend(uint32_t* pixels, int from, int to, int width,
                                              int64_t alpha, int64_t step) const {
        using namespace PixelBlend;
        int x = from;
        // A span of one group (most of a thin strip's rows): one masked store.
        if (to - from <= 4 && BlendGroup(pixels, std::min(from, width - 4), from, to, alpha, step))
            return;
        if (to - from >= 4 && FitsLanes(alpha, step, to - from)) {
            I32x4 lanes = Lanes(alpha, step);
            const I32x4 fourSteps = I32x4{} + static_cast<int32_t>(4 * step);
            for (; x + 4 <= to; x += 4, alpha += 4 * step, lanes += fourSteps)
                Store(pixels + x,
                      Four(Load(pixels + x), blueRed_, greenAlpha_, Spread(RampBytes(lanes))));
        }
        if (x == to || BlendGroup(pixels, TailGroup(x, to, width), x, to, alpha, step)) return;
        for (; x < to; ++x, alpha += step)
            pixels[x] = One(pixels[x], opaque_, FixedToByte(alpha));
    }

private:
    // Columns [from, to) of the group of four at column `base` (negative: the row is narrower
    // than four), the ramp `alpha` at `from`; false when its ramp would not fit the lanes.
    bool BlendGroup(uint32_t* pixels, int base, int from, int to, int64_t alpha,
                    int64_t step) const {
        using namespace PixelBlend;
        const int64_t atBase = alpha + step * (base - from);
        if (base < 0 || !FitsLanes(atBase, step, 4)) return false;
        const U32x4 old = Load(pixels + base);
        StoreLanes(pixels + base,
                   Four(old, blueRed_, greenAlpha_, Spread(RampBytes(Lanes(atBase, step)))), old,
                   LanesOf(base, from, to));
        return true;
    }

    uint32_t opaque_;
    PixelBlend::U16x8 blueRed_, greenAlpha_;
};

}  // namespace

// An edge walked row by row, starting on its upper end's first row (or the band's). Both
// triangles that share an edge start it on the same row from the same ends, so integer steps
// give both the same x on every row: no gaps, no double blending.
struct TriangleRasterizer::EdgeWalk {
    int64_t x = 0;     // the edge's x at the current row's pixel centre
    int64_t step = 0;  // per row

    EdgeWalk() = default;
    EdgeWalk(const ScreenVertex& top, const ScreenVertex& bottom, int firstRow) {
        float slope = bottom.y != top.y ? (bottom.x - top.x) / (bottom.y - top.y) : 0.0f;
        x = ToFixed(top.x + (static_cast<float>(firstRow) + 0.5f - top.y) * slope);
        step = ToFixed(slope);
    }
    void Skip(int rows) { x += step * rows; }
    // The first pixel column whose centre is at or right of the edge.
    int FirstColumn() const { return static_cast<int>((x + 0x7FFF) >> 16); }
};

namespace {

// How a channel of the prepared triangle changes per pixel across and down.
struct Slopes {
    float perX;
    float perY;
};

Slopes ChannelSlopes(const TriangleRasterizer::Triangle& t, int k) {
    const ScreenVertex &v0 = *t.v[0], &v1 = *t.v[1], &v2 = *t.v[2];
    const float inverseArea = 1.0f / t.area;
    const auto c0 = static_cast<float>(Channel(v0.argb, k));
    const float d1 = static_cast<float>(Channel(v1.argb, k)) - c0;
    const float d2 = static_cast<float>(Channel(v2.argb, k)) - c0;
    return {(d1 * (v2.y - v0.y) - d2 * (v1.y - v0.y)) * inverseArea,
            (d2 * (v1.x - v0.x) - d1 * (v2.x - v0.x)) * inverseArea};
}

}  // namespace

// The triangle's colour plane: channel values at pixel column 0 of the current row, stepped
// down the rows, and their change per column. Only channels 0..last are set up (alpha ramps
// need channel 0 alone, flat fills none).
struct TriangleRasterizer::ColorWalk {
    int64_t row[4] = {};
    int64_t dx[4] = {};
    int64_t dy[4] = {};

    ColorWalk(const Triangle& t, int firstRow, int last) {
        const ScreenVertex& v0 = *t.v[0];
        float y = static_cast<float>(firstRow) + 0.5f - v0.y;
        for (int k = 0; k <= last; ++k) {
            const auto c0 = static_cast<float>(Channel(v0.argb, k));
            const Slopes slope = ChannelSlopes(t, k);
            row[k] = ToFixed(c0 + slope.perX * (0.5f - v0.x) + slope.perY * y) + 0x8000;  // rounds
            dx[k] = ToFixed(slope.perX);
            dy[k] = ToFixed(slope.perY);
        }
    }
    int64_t At(int k, int column) const { return row[k] + dx[k] * column; }
    void Skip(int rows) {
        for (int k = 0; k < 4; ++k)
            row[k] += dy[k] * rows;
    }
    // Channels 0..last; alpha ramps step their one channel alone.
    template <int last>
    void NextRow() {
        for (int k = 0; k <= last; ++k)
            row[k] += dy[k];
    }
};

void TriangleRasterizer::FillSpan(uint32_t* pixels, int count, uint32_t argb) {
    if (count < 4) {
        for (int x = 0; x < count; ++x)
            pixels[x] = argb;
        return;
    }
#if defined(__GLIBC__)
    // Long spans (floors, big fills) go to the C library, which stores as wide as the CPU
    // allows; a 32-bit wchar_t is a pixel.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    constexpr int kLibraryFillFrom = 32;
    if (count >= kLibraryFillFrom) {
        wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(argb),
                static_cast<size_t>(count));
        return;
    }
#endif
    const PixelBlend::U32x4 four = PixelBlend::U32x4{} + argb;
    for (int x = 0; x + 4 < count; x += 4)
        PixelBlend::Store(pixels + x, four);
    PixelBlend::Store(pixels + count - 4, four);  // the last four, overlapping: same colour
}

bool TriangleRasterizer::Prepare(const ScreenVertex& a, const ScreenVertex& b,
                                 const ScreenVertex& c, Triangle& t) {
    t.v[0] = &a;
    t.v[1] = &b;
    t.v[2] = &c;
    if (Above(*t.v[1], *t.v[0])) std::swap(t.v[0], t.v[1]);
    if (Above(*t.v[2], *t.v[1])) std::swap(t.v[1], t.v[2]);
    if (Above(*t.v[1], *t.v[0])) std::swap(t.v[0], t.v[1]);
    const ScreenVertex &v0 = *t.v[0], &v1 = *t.v[1], &v2 = *t.v[2];
    t.area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
    if (!(std::fabs(t.area) > 1e-6f)) return false;  // also drops NaN corners
    if (a.argb == b.argb && b.argb == c.argb) {
        if ((a.argb >> 24) == 0) return false;
        t.shade = Shade::Flat;
    } else if ((((a.argb ^ b.argb) | (b.argb ^ c.argb)) & 0x00FFFFFF) == 0) {  // alpha only
        t.shade = Shade::Alpha;
    } else {
        t.shade = Shade::Full;
    }
    t.firstRow = FirstCentreAt(v0.y);
    t.middleRow = FirstCentreAt(v1.y);
    t.endRow = FirstCentreAt(v2.y);
    return t.firstRow < t.endRow;
}

namespace {

// Calls fill with the shade as a compile-time constant, so each shade gets its own loops.
template <class Fill>
void ByShade(TriangleRasterizer::Shade shade, const Fill& fill) {
    using Shade = TriangleRasterizer::Shade;
    switch (shade) {
        case Shade::Flat:
            fill(std::integral_constant<Shade, Shade::Flat>{});
            break;
        case Shade::Alpha:
            fill(std::integral_constant<Shade, Shade::Alpha>{});
            break;
        case Shade::Full:
            fill(std::integral_constant<Shade, Shade::Full>{});
            break;
    }
}

}  // namespace

void TriangleRasterizer::Fill(const Triangle& t) const {
    ByShade(t.shade, [&](auto shade) { FillTriangle<decltype(shade)::value>(t); });
}

template <TriangleRasterizer::Shade S>
void TriangleRasterizer::FillTriangle(const Triangle& t) const {
    const ScreenVertex &v0 = *t.v[0], &v1 = *t.v[1], &v2 = *t.v[2];
    int top = std::max(firstRow_, t.firstRow);
    int middle = std::clamp(t.middleRow, top, std::max(top, endRow_));
    int bottom = std::clamp(t.endRow, middle, std::max(middle, endRow_));
    if (top >= bottom) return;
    EdgeWalk longEdge(v0, v2, t.firstRow);
    EdgeWalk upper(v0, v1, t.firstRow);
    EdgeWalk lower(v1, v2, t.middleRow);
    ColorWalk color(t, t.firstRow, S == Shade::Full ? 3 : (S == Shade::Alpha ? 0 : -1));
    longEdge.Skip(top - t.firstRow);
    upper.Skip(top - t.firstRow);
    lower.Skip(middle - t.middleRow);
    if constexpr (S != Shade::Flat) color.Skip(top - t.firstRow);
    uint32_t flat = v0.argb;
    if (t.area < 0.0f) {  // y runs down: the middle corner is on the left
        FillRows<S>(top, middle, upper, longEdge, color, flat);
        FillRows<S>(middle, bottom, lower, longEdge, color, flat);
    } else {
        FillRows<S>(top, middle, longEdge, upper, color, flat);
        FillRows<S>(middle, bottom, longEdge, lower, color, flat);
    }
}

namespace {

// A prepared triangle's colour plane, to test other corners against.
class ColorPlane {
public:
    explicit ColorPlane(const TriangleRasterizer::Triangle& t)
        : origin_(*t.v[0]), channels_(t.shade == TriangleRasterizer::Shade::Full ? 4 : 1) {
        for (int k = 0; k < channels_; ++k)
            slopes_[k] = ChannelSlopes(t, k);
    }

    // Within a channel step of the plane: the corners' own rounding to bytes.
    bool Holds(const ScreenVertex& v) const {
        for (int k = 0; k < channels_; ++k) {
            const float expected = static_cast<float>(Channel(origin_.argb, k)) +
                                   slopes_[k].perX * (v.x - origin_.x) +
                                   slopes_[k].perY * (v.y - origin_.y);
            if (!(std::fabs(expected - static_cast<float>(Channel(v.argb, k))) <= 1.0f))
                return false;
        }
        return true;
    }

private:
    const ScreenVertex& origin_;
    int channels_;
    Slopes slopes_[4];
};

// Whether `v` shares the triangle's colour where its shade has one colour (or one hue).
bool SameColor(const TriangleRasterizer::Triangle& t, const ScreenVertex& v) {
    const uint32_t differs = v.argb ^ t.v[0]->argb;
    switch (t.shade) {
        case TriangleRasterizer::Shade::Flat:
            return differs == 0;
        case TriangleRasterizer::Shade::Alpha:
            return (differs & 0x00FFFFFF) == 0;
        case TriangleRasterizer::Shade::Full:
            break;
    }
    return true;
}

}  // namespace

bool TriangleRasterizer::PrepareOutline(const ScreenVertex* const* corners, int count,
                                        Convex& out) {
    if (count < 3) return false;
    int turning = 0;  // the sign every turn shares
    int rises = 0;    // times the outline turns between going down and going up
    float lastRise = 0.0f, firstRise = 0.0f;
    int top = 0, bottom = 0;
    const ScreenVertex* a = corners[count - 2];
    const ScreenVertex* b = corners[count - 1];
    for (int i = 0; i < count; ++i) {
        const ScreenVertex* c = corners[i];
        const float ux = b->x - a->x, uy = b->y - a->y, vx = c->x - b->x, vy = c->y - b->y;
        const float cross = ux * vy - uy * vx;
        const float straight = 1e-5f * (ux * ux + uy * uy + vx * vx + vy * vy);
        if (!(std::fabs(cross) > straight)) {
            if (!(ux * vx + uy * vy >= 0.0f)) return false;  // folds back on itself, or NaN
        } else {
            const int sign = cross > 0.0f ? 1 : -1;
            if (turning != 0 && sign != turning) return false;
            turning = sign;
        }
        if (vy != 0.0f) {
            if (lastRise == 0.0f)
                firstRise = vy;
            else if ((vy > 0.0f) != (lastRise > 0.0f))
                ++rises;
            lastRise = vy;
        }
        if (Above(*c, *corners[top])) top = i;
        if (Above(*corners[bottom], *c)) bottom = i;
        a = b;
        b = c;
    }
    if (lastRise != 0.0f && (firstRise > 0.0f) != (lastRise > 0.0f)) ++rises;  // the wrap
    if (turning == 0 || rises > 2) return false;  // flat, or round more than once
    out.corners = corners;
    out.count = count;
    out.top = top;
    out.leftStep = turning < 0 ? 1 : -1;  // y runs down: a clockwise outline goes right first
    out.firstRow = FirstCentreAt(corners[top]->y);
    out.endRow = FirstCentreAt(corners[bottom]->y);
    return out.firstRow < out.endRow;
}

bool TriangleRasterizer::PrepareConvex(const ScreenVertex* const* corners, int count,
                                       const Triangle& plane, Convex& out) {
    if (!PrepareOutline(corners, count, out)) return false;
    const ColorPlane colors(plane);
    for (int i = 0; i < count; ++i) {
        const ScreenVertex* v = corners[i];
        if (v == plane.v[0] || v == plane.v[1] || v == plane.v[2]) continue;
        if (!SameColor(plane, *v) || (plane.shade != Shade::Flat && !colors.Holds(*v)))
            return false;
    }
    out.plane = plane;
    return true;
}

bool TriangleRasterizer::PrepareFades(const Convex& from, const ScreenVertex* const* to,
                                      bool inwards, FringeEdge* edges, Convex& toOutline) {
    constexpr float kMaxWidth = 4.0f;          // wider fades (big soft shadows, glows) stay strips
    constexpr float kParallel = 1.0f / 64.0f;  // the outer edge's fade off 1 at its far end
    const uint32_t faded = from.plane.v[0]->argb & 0x00FFFFFF;
    float middleX = 0.0f, middleY = 0.0f;  // where every fade is below 0 (outwards)
    for (int i = 0; i < from.count; ++i) {
        middleX += from.corners[i]->x;
        middleY += from.corners[i]->y;
    }
    middleX /= static_cast<float>(from.count);
    middleY /= static_cast<float>(from.count);
    int top = 0, bottom = 0;
    for (int i = 0; i < from.count; ++i) {
        const int j = i + 1 == from.count ? 0 : i + 1;
        const ScreenVertex &a = *from.corners[i], &b = *from.corners[j];
        const ScreenVertex &toA = *to[i], &toB = *to[j];
        if (toA.argb != faded) return false;
        const float nx = a.y - b.y, ny = b.x - a.x;  // across the edge
        const float length = std::sqrt(nx * nx + ny * ny);
        const float across = nx * (toA.x - a.x) + ny * (toA.y - a.y);
        if (!(std::fabs(across) > 1e-3f * length) || !(std::fabs(across) <= kMaxWidth * length))
            return false;
        FringeEdge& edge = edges[i];
        edge.perX = nx / across;
        edge.perY = ny / across;
        edge.at0 = -(edge.perX * a.x + edge.perY * a.y);
        const float farEnd = edge.perX * toB.x + edge.perY * toB.y + edge.at0;
        const float middle = edge.perX * middleX + edge.perY * middleY + edge.at0;
        if (!(std::fabs(farEnd - 1.0f) <= kParallel) ||
            !(inwards ? middle > 0.0f : middle < 0.0f) ||
            !(ny * (toB.x - toA.x) - nx * (toB.y - toA.y) > 0.0f))
            return false;  // not parallel, fading the other way, or turned back
        if (Above(toA, *to[top])) top = i;
        if (Above(*to[bottom], toA)) bottom = i;
        // Every row whose pixel centres the edge's quad of the fringe may hold.
        edge.firstRow = FirstCentreAt(std::min({a.y, b.y, toA.y, toB.y}));
        edge.endRow = FirstCentreAt(std::max({a.y, b.y, toA.y, toB.y})) + 1;
    }
    std::sort(edges, edges + from.count,
              [](const FringeEdge& l, const FringeEdge& r) { return l.firstRow < r.firstRow; });
    // Each edge of `to` runs the way its edge of `from` does, so the outline turns as the
    // convex `from` does, corner for corner.
    toOutline = {to,
                 from.count,
                 {},
                 top,
                 from.leftStep,
                 FirstCentreAt(to[top]->y),
                 FirstCentreAt(to[bottom]->y)};
    return true;
}

bool TriangleRasterizer::PrepareFringe(const Convex& fill, const ScreenVertex* const* outer,
                                       FringeEdge* edges, FringedConvex& out) {
    if (fill.plane.shade != Shade::Flat || fill.count > kMaxFringeCorners ||
        !PrepareFades(fill, outer, false, edges, out.outer) ||
        out.outer.firstRow >= out.outer.endRow)
        return false;
    out.fill = fill;
    out.edges = edges;
    out.ring = false;
    return true;
}

bool TriangleRasterizer::PrepareRing(const Convex& fill, const ScreenVertex* const* outer,
                                     const ScreenVertex* const* hole,
                                     const ScreenVertex* const* holeInner, FringeEdge* edges,
                                     FringeEdge* holeEdges, FringedConvex& out) {
    if (!PrepareFringe(fill, outer, edges, out) || !PrepareOutline(hole, fill.count, out.hole) ||
        out.hole.leftStep != fill.leftStep)
        return false;
    for (int i = 0; i < fill.count; ++i) {
        if (hole[i]->argb != fill.plane.v[0]->argb) return false;
    }
    out.hole.plane = fill.plane;
    if (!PrepareFades(out.hole, holeInner, true, holeEdges, out.holeInner)) return false;
    // The fade inwards is the nearest edge's, the least of them: negated, the farthest.
    for (int i = 0; i < fill.count; ++i) {
        holeEdges[i].perX = -holeEdges[i].perX;
        holeEdges[i].perY = -holeEdges[i].perY;
        holeEdges[i].at0 = -holeEdges[i].at0;
    }
    out.ring = true;
    out.holeEdges = holeEdges;
    return true;
}

// One side of a convex polygon, walked down from its top corner edge by edge.
class TriangleRasterizer::Outline {
public:
    Outline(const Convex& polygon, int step, int row) : polygon_(polygon), step_(step) {
        WalkFrom(polygon.top, FirstCentreAt(polygon.corners[polygon.top]->y), row);
    }

    // Moves on from the current edge, which ends at `row`, to the edge that holds the row.
    void Advance(int row) { WalkFrom(Next(upper_), endRow_, row); }
    EdgeWalk& edge() { return edge_; }
    // The first row below the current edge.
    int endRow() const { return endRow_; }

private:
    int Next(int i) const {
        i += step_;
        return i == polygon_.count ? 0 : (i < 0 ? polygon_.count - 1 : i);
    }

    // From the edge down from corner `upper`, which starts on `edgeRow`.
    void WalkFrom(int upper, int edgeRow, int row) {
        int lower = Next(upper);
        for (int guard = 1; guard < polygon_.count; ++guard) {
            endRow_ = FirstCentreAt(polygon_.corners[lower]->y);
            if (endRow_ > row) break;
            upper = lower;
            lower = Next(lower);
            edgeRow = endRow_;
        }
        upper_ = upper;
        edge_ = EdgeWalk(*polygon_.corners[upper], *polygon_.corners[lower], edgeRow);
        edge_.Skip(row - edgeRow);
    }

    const Convex& polygon_;
    int step_;
    int upper_ = 0;
    int endRow_ = 0;
    EdgeWalk edge_;
};

void TriangleRasterizer::Fill(const Convex& polygon) const {
    ByShade(polygon.plane.shade, [&](auto shade) { FillConvex<decltype(shade)::value>(polygon); });
}

template <TriangleRasterizer::Shade S>
void TriangleRasterizer::FillConvex(const Convex& polygon) const {
    int row = std::max(firstRow_, polygon.firstRow);
    const int bottom = std::min(endRow_, polygon.endRow);
    if (row >= bottom) return;
    Outline left(polygon, polygon.leftStep, row), right(polygon, -polygon.leftStep, row);
    // Stepped down from the polygon's own first row, as the edges are: a ramp evaluated afresh
    // where a band starts would round differently from one band stepping past it.
    ColorWalk color(polygon.plane, polygon.firstRow,
                    S == Shade::Full ? 3 : (S == Shade::Alpha ? 0 : -1));
    if constexpr (S != Shade::Flat) color.Skip(row - polygon.firstRow);
    const uint32_t flat = polygon.plane.v[0]->argb;
    for (;;) {
        const int end = std::min({left.endRow(), right.endRow(), bottom});
        FillRows<S>(row, end, left.edge(), right.edge(), color, flat);
        row = end;
        if (row >= bottom) return;
        if (left.endRow() == row) left.Advance(row);
        if (right.endRow() == row) right.Advance(row);
    }
}

// The fringe edges whose rows hold the current row, kept as the rows go down.
class TriangleRasterizer::FringeEdges {
public:
    using F32x4 = float __attribute__((vector_size(16)));

    FringeEdges(const FringeEdge* edges, int count) : edges_(edges), edgeCount_(count) {}

    // Takes the edges whose quads may hold pixel centres of `row`, split by the way they
    // face: left of the row's fill only edges facing left can be the farthest, right of it
    // only those facing right.
    void MoveTo(int row) {
        for (; next_ < edgeCount_ && edges_[next_].firstRow <= row; ++next_)
            active_[count_++] = &edges_[next_];
        const float y = static_cast<float>(row) + 0.5f;
        size_t kept = 0;
        sides_[0].count = sides_[1].count = 0;
        for (size_t k = 0; k < count_; ++k) {
            const FringeEdge& edge = *active_[k];
            if (edge.endRow <= row) continue;
            active_[kept++] = &edge;
            const float rowTerm = edge.perY * y + edge.at0 + edge.perX * 0.5f;
            if (edge.perX <= 0.0f) sides_[0].Add(edge.perX, rowTerm);
            if (edge.perX >= 0.0f) sides_[1].Add(edge.perX, rowTerm);
        }
        count_ = kept;
    }

    // How far across the fringe the pixel centres of columns x are on the current row: 0 on
    // the fill's edge, 1 on the outer edge. It is the farthest edge's fade: on a convex
    // outline every edge's fade is at most that of the strip quad the pixel lies in.
    // `side` -1 takes the edges facing left, 1 those facing right, 0 all; with none, `none`.
    F32x4 Fade(F32x4 x, int side, float none) const {
        constexpr float kLeast = -1.0e30f;
        F32x4 fade = F32x4{} + kLeast;
        if (side <= 0) fade = sides_[0].Farthest(x, fade);
        if (side >= 0) fade = sides_[1].Farthest(x, fade);
        return fade == kLeast ? F32x4{} + none : fade;
    }

private:
    struct Side {
        size_t count = 0;
        std::array<float, kMaxFringeCorners> perX, rowTerm;

        void Add(float slope, float term) {
            perX[count] = slope;
            rowTerm[count++] = term;
        }
        F32x4 Farthest(F32x4 x, F32x4 fade) const {
            for (size_t k = 0; k < count; ++k) {
                const F32x4 f = perX[k] * x + rowTerm[k];
                fade = f > fade ? f : fade;
            }
            return fade;
        }
    };

    const FringeEdge* edges_;
    int edgeCount_;
    int next_ = 0;
    size_t count_ = 0;
    std::array<const FringeEdge*, kMaxFringeCorners> active_;
    Side sides_[2];
};

// One outline of a fringed shape walked down the rows: its span on each row it holds.
class TriangleRasterizer::Layer {
public:
    Layer(const Convex& outline, int row, int bottom)
        : from_(std::max(row, outline.firstRow)),
          end_(std::min(bottom, outline.endRow)),
          left_(outline, outline.leftStep, Start(outline, row)),
          right_(outline, -outline.leftStep, Start(outline, row)) {}

    // Narrows [left, right) to this outline's span on `row` (nothing when it holds no pixel
    // there: both at `right`). Rows must come one after another.
    void Clip(int row, int& left, int& right) {
        if (row < from_ || row >= end_) {
            left = right;
            return;
        }
        if (row > from_) {
            Step(left_, row);
            Step(right_, row);
        }
        left = std::clamp(left_.edge().FirstColumn(), left, right);
        right = std::clamp(right_.edge().FirstColumn(), left, right);
    }

private:
    // A row the outline holds to start its walks on.
    static int Start(const Convex& outline, int row) {
        return std::min(std::max(row, outline.firstRow),
                        std::max(outline.firstRow, outline.endRow - 1));
    }
    static void Step(Outline& side, int row) {
        side.edge().x += side.edge().step;
        if (row == side.endRow()) side.Advance(row);
    }

    int from_, end_;
    Outline left_, right_;
};

void TriangleRasterizer::Fill(const FringedConvex& shape) const {
    const bool opaque = (shape.fill.plane.v[0]->argb >> 24) == 255;
    if (shape.ring)
        opaque ? FillFringed<true, true>(shape) : FillFringed<true, false>(shape);
    else
        opaque ? FillFringed<false, true>(shape) : FillFringed<false, false>(shape);
}

// Made for each kind of shape, so that rows take no branch on what the shape is.
template <bool Ring, bool Opaque>
void TriangleRasterizer::FillFringed(const FringedConvex& shape) const {
    using namespace PixelBlend;
    using F32x4 = FringeEdges::F32x4;
    int row = std::max(firstRow_, shape.outer.firstRow);
    const int bottom = std::min(endRow_, shape.outer.endRow);
    if (row >= bottom) return;
    const uint32_t argb = shape.fill.plane.v[0]->argb;
    const uint32_t opaque = argb | 0xFF000000u, alpha = argb >> 24;
    const FlatSpanBlend fillBlend(opaque, alpha);
    const U16x8 blueRed = BlueRed(U32x4{} + opaque), greenAlpha = GreenAlpha(U32x4{} + opaque);
    Layer outer(shape.outer, row, bottom), fill(shape.fill, row, bottom);
    std::optional<Layer> hole, holeInner;
    if constexpr (Ring) {
        hole.emplace(shape.hole, row, bottom);
        holeInner.emplace(shape.holeInner, row, bottom);
    }
    FringeEdges edges(shape.edges, shape.fill.count);
    FringeEdges holeEdges(shape.holeEdges, Ring ? shape.hole.count : 0);
    // Coverage of columns [x, x + 4): the fill's alpha faded, rounded to bytes. Outwards the
    // fade is the farthest edge's; inwards (negated) the nearest's.
    auto coverage = [&](const FringeEdges& by, int x, int side, bool inwards) {
        const F32x4 columns = F32x4{0.0f, 1.0f, 2.0f, 3.0f} + static_cast<float>(x);
        const F32x4 fade = by.Fade(columns, side, inwards ? -1.0f : 1.0f);
        F32x4 cover = static_cast<float>(alpha) * (inwards ? 1.0f + fade : 1.0f - fade) + 0.5f;
        cover = cover > 0.0f ? cover : F32x4{};  // NaN too
        cover = cover < 255.0f ? cover : F32x4{} + 255.0f;
        return reinterpret_cast<U32x4>(__builtin_convertvector(cover, I32x4));
    };
    // Fringes are mostly a few pixels wide: every group of four goes through the same
    // masked store, so rows of different widths take the same branches. Inlined at each
    // call, where the side and the direction are constants.
    auto fringe = [&](uint32_t * pixels, int from, int to, const FringeEdges& by, int side,
                      bool inwards) __attribute__((always_inline)) {
        if (width_ < 4) {
            for (int x = from; x < to; ++x)
                pixels[x] = One(pixels[x], opaque, coverage(by, x, side, inwards)[0]);
            return;
        }
        for (int x = from; x < to; x += 4) {
            const int base = std::min(x, width_ - 4);  // the row's last group when past its end
            const U32x4 old = Load(pixels + base);
            StoreLanes(pixels + base,
                       Four(old, blueRed, greenAlpha, Spread(coverage(by, base, side, inwards))),
                       old, LanesOf(base, x, to));
        }
    };
    auto flat = [&](uint32_t * pixels, int from, int to) __attribute__((always_inline)) {
        if (from >= to) return;
        if constexpr (Opaque)
            FillSpan(pixels + from, to - from, opaque);
        else
            fillBlend.Blend(pixels, from, to, width_);
    };
    for (; row < bottom; ++row) {
        // Nested spans: the outer outline's, the fill's inside it, the hole's inside that
        // and where the inward fade ends inside the hole.
        int outerLeft = 0, outerRight = width_;
        outer.Clip(row, outerLeft, outerRight);
        int fillLeft = outerLeft, fillRight = outerRight;
        fill.Clip(row, fillLeft, fillRight);
        int holeLeft = fillRight, holeRight = fillRight;
        int innerLeft = holeRight, innerRight = holeRight;
        if constexpr (Ring) {
            holeLeft = fillLeft;
            hole->Clip(row, holeLeft, holeRight);
            innerLeft = holeLeft;
            innerRight = holeRight;
            holeInner->Clip(row, innerLeft, innerRight);
        }
        if (outerLeft >= outerRight) continue;
        uint32_t* pixels = pixels_ + static_cast<ptrdiff_t>(row) * pitch_;
        edges.MoveTo(row);
        if (fillLeft < fillRight) {
            fringe(pixels, outerLeft, fillLeft, edges, -1, false);
            flat(pixels, fillLeft, holeLeft);
            if constexpr (Ring) {
                holeEdges.MoveTo(row);
                fringe(pixels, holeLeft, innerLeft, holeEdges, 0, true);
                fringe(pixels, innerRight, holeRight, holeEdges, 0, true);
            }
            flat(pixels, holeRight, fillRight);
            fringe(pixels, fillRight, outerRight, edges, 1, false);
        } else {
            // Above or below the fill: the row is all fringe.
            fringe(pixels, outerLeft, outerRight, edges, 0, false);
        }
    }
}

void TriangleRasterizer::BlendRampSpan(uint32_t* pixels, int from, int to, const ColorWalk& color) {
    using namespace PixelBlend;
    int x = from;
    const int count = to - from;
    const int64_t a0 = color.At(0, from), r0 = color.At(1, from), g0 = color.At(2, from),
                  b0 = color.At(3, from);
    if (count >= 4 && FitsLanes(a0, color.dx[0], count) && FitsLanes(r0, color.dx[1], count) &&
        FitsLanes(g0, color.dx[2], count) && FitsLanes(b0, color.dx[3], count)) {
        // The four channels' lanes stay in registers; a full alpha all along blends to the
        // colour itself, stored without reading the pixels back.
        I32x4 alpha = Lanes(a0, color.dx[0]), red = Lanes(r0, color.dx[1]),
              green = Lanes(g0, color.dx[2]), blue = Lanes(b0, color.dx[3]);
        const I32x4 alphaStep = I32x4{} + static_cast<int32_t>(4 * color.dx[0]),
                    redStep = I32x4{} + static_cast<int32_t>(4 * color.dx[1]),
                    greenStep = I32x4{} + static_cast<int32_t>(4 * color.dx[2]),
                    blueStep = I32x4{} + static_cast<int32_t>(4 * color.dx[3]);
        const bool opaque = color.dx[0] == 0 && (a0 >> 16) >= 255;
        for (; x + 4 <= to; x += 4) {
            const U32x4 rgb =
                0xFF000000u | (RampBytes(red) << 16) | (RampBytes(green) << 8) | RampBytes(blue);
            Store(pixels + x, opaque ? rgb
                                     : Four(Load(pixels + x), BlueRed(rgb), GreenAlpha(rgb),
                                            Spread(RampBytes(alpha))));
            alpha += alphaStep;
            red += redStep;
            green += greenStep;
            blue += blueStep;
        }
    }
    for (; x < to; ++x) {
        const uint32_t rgb = 0xFF000000u | (FixedToByte(color.At(1, x)) << 16) |
                             (FixedToByte(color.At(2, x)) << 8) | FixedToByte(color.At(3, x));
        const uint32_t a = FixedToByte(color.At(0, x));
        pixels[x] = a == 255 ? rgb : One(pixels[x], rgb, a);
    }
}

template <TriangleRasterizer::Shade S>
void TriangleRasterizer::FillRows(int firstRow, int endRow, EdgeWalk& leftEdge, EdgeWalk& rightEdge,
                                  ColorWalk& color, uint32_t flat) const {
    const uint32_t opaque = flat | 0xFF000000u;
    const uint32_t coverage = flat >> 24;
    const FlatSpanBlend flatBlend(opaque, coverage);
    const AlphaSpanBlend alphaBlend(opaque);
    EdgeWalk left = leftEdge;  // locals stay in registers while pixels are written
    EdgeWalk right = rightEdge;
    for (int row = firstRow; row < endRow; ++row) {
        int from = std::max(0, left.FirstColumn());
        int to = std::min(width_, right.FirstColumn());
        uint32_t* pixels = pixels_ + static_cast<ptrdiff_t>(row) * pitch_;
        if (from >= to) {
            // Slivers (edge fringes) cross many rows without a pixel centre.
        } else if constexpr (S == Shade::Flat) {
            if (coverage == 255) {
                FillSpan(pixels + from, to - from, opaque);
            } else {
                flatBlend.Blend(pixels, from, to, width_);
            }
        } else if constexpr (S == Shade::Alpha) {
            alphaBlend.Blend(pixels, from, to, width_, color.At(0, from), color.dx[0]);
        } else {
            BlendRampSpan(pixels, from, to, color);
        }
        left.x += left.step;
        right.x += right.step;
        if constexpr (S != Shade::Flat) color.NextRow<S == Shade::Alpha ? 0 : 3>();
    }
    leftEdge = left;
    rightEdge = right;
}
