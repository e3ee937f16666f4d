// TriangleRasterizer: each triangle is split at its middle corner into an upper and a lower
// half, each walked row by row between a fixed left and right edge. Edges and colours step in
// 16.16 fixed point.
#include "engine/render/TriangleRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

inline uint32_t Channel(uint32_t argb, int k) {
    return (argb >> (8 * (3 - k))) & 0xFF;  // k: 0 = alpha, 1 = red, 2 = green, 3 = blue
}

// Source over: `src` is an opaque ARGB colour laid over `dst` with coverage `a` (0..255). Two
// channels at a time in 32-bit lanes; with the source alpha byte at 255 the result's alpha is
// a + dstAlpha * (255 - a) / 255, as blending asks.
inline uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a) {
    uint32_t inv = 255 - a;
    uint32_t rb = (src & 0x00FF00FF) * a + (dst & 0x00FF00FF) * inv + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t ag = ((src >> 8) & 0x00FF00FF) * a + ((dst >> 8) & 0x00FF00FF) * inv + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return rb | ag;
}

// std::ceil is a library call on baseline x86-64; this is exact for the pixel range.
inline int Ceil(float v) {
    int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

// First pixel row whose centre is at or below v.
inline int FirstCentreAt(float v) {
    return Ceil(std::clamp(v, -1.0e7f, 1.0e7f) - 0.5f);
}

// 16.16 fixed point; far-off values are clamped first so the conversion cannot overflow.
inline int64_t ToFixed(float v) {
    return static_cast<int64_t>(std::clamp(v, -1.0e7f, 1.0e7f) * 65536.0f);
}

inline uint32_t FixedToByte(int64_t v) {
    return static_cast<uint32_t>(std::clamp<int64_t>(v >> 16, 0, 255));
}

}  // namespace

// An edge walked row by row, starting on its upper end's first row (or the band's). Both
// triangles that share an edge start it on the same row from the same ends, so integer steps
// give both the same x on every row: no gaps, no double blending.
struct TriangleRasterizer::EdgeWalk {
    int64_t x;     // the edge's x at the current row's pixel centre
    int64_t step;  // per row

    EdgeWalk(const ScreenVertex& top, const ScreenVertex& bottom, int firstRow) {
        float slope = bottom.y != top.y ? (bottom.x - top.x) / (bottom.y - top.y) : 0.0f;
        x = ToFixed(top.x + (static_cast<float>(firstRow) + 0.5f - top.y) * slope);
        step = ToFixed(slope);
    }
    // The first pixel column whose centre is at or right of the edge.
    int FirstColumn() const { return static_cast<int>((x + 0x7FFF) >> 16); }
};

// The triangle's colour plane: channel values at pixel column 0 of the current row, stepped
// down the rows, and their change per column. Only channels 0..last are set up (alpha ramps
// need channel 0 alone, flat fills none).
struct TriangleRasterizer::ColorWalk {
    int64_t row[4] = {};
    int64_t dx[4] = {};
    int64_t dy[4] = {};

    ColorWalk(const Setup& t, int firstRow, int last) {
        const ScreenVertex &v0 = *t.v[0], &v1 = *t.v[1], &v2 = *t.v[2];
        float inverseArea = 1.0f / t.area;
        float y = static_cast<float>(firstRow) + 0.5f - v0.y;
        for (int k = 0; k <= last; ++k) {
            auto c0 = static_cast<float>(Channel(v0.argb, k));
            float d1 = static_cast<float>(Channel(v1.argb, k)) - c0;
            float d2 = static_cast<float>(Channel(v2.argb, k)) - c0;
            float perX = (d1 * (v2.y - v0.y) - d2 * (v1.y - v0.y)) * inverseArea;
            float perY = (d2 * (v1.x - v0.x) - d1 * (v2.x - v0.x)) * inverseArea;
            row[k] = ToFixed(c0 + perX * (0.5f - v0.x) + perY * y) + 0x8000;  // rounds
            dx[k] = ToFixed(perX);
            dy[k] = ToFixed(perY);
        }
    }
    int64_t At(int k, int column) const { return row[k] + dx[k] * column; }
    void NextRow() {
        for (int k = 0; k < 4; ++k)
            row[k] += dy[k];  // unused channels stay zero
    }
};

void TriangleRasterizer::FillSpan(uint32_t* pixels, int count, uint32_t argb) {
    int x = 0;
#if defined(__SSE2__)
    // The compiler leaves this loop one pixel per store at our optimisation level.
    const __m128i four = _mm_set1_epi32(static_cast<int>(argb));
    for (; x + 4 <= count; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + x), four);
#endif
    for (; x < count; ++x)
        pixels[x] = argb;
}

void TriangleRasterizer::Fill(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
    Setup t{{&a, &b, &c}, 0.0f};
    auto above = [](const ScreenVertex* p, const ScreenVertex* q) {
        return p->y < q->y || (p->y == q->y && p->x < q->x);
    };
    if (above(t.v[1], t.v[0])) std::swap(t.v[0], t.v[1]);
    if (above(t.v[2], t.v[1])) std::swap(t.v[1], t.v[2]);
    if (above(t.v[1], t.v[0])) std::swap(t.v[0], t.v[1]);
    if (t.v[2]->y < static_cast<float>(firstRow_) || t.v[0]->y > static_cast<float>(endRow_)) {
        return;  // outside this band
    }
    const ScreenVertex &v0 = *t.v[0], &v1 = *t.v[1], &v2 = *t.v[2];
    t.area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
    if (!(std::fabs(t.area) > 1e-6f)) return;  // also drops NaN corners
    if (a.argb == b.argb && b.argb == c.argb) {
        if ((a.argb >> 24) != 0) FillTriangle<Shade::Flat>(t);
    } else if ((((a.argb ^ b.argb) | (b.argb ^ c.argb)) & 0x00FFFFFF) == 0) {  // alpha only
        FillTriangle<Shade::Alpha>(t);
    } else {
        FillTriangle<Shade::Full>(t);
    }
}

template <TriangleRasterizer::Shade S>
void TriangleRasterizer::FillTriangle(const Setup& t) const {
    const ScreenVertex &v0 = *t.v[0], &v1 = *t.v[1], &v2 = *t.v[2];
    int top = std::max(firstRow_, FirstCentreAt(v0.y));
    int middle = std::clamp(FirstCentreAt(v1.y), top, std::max(top, endRow_));
    int bottom = std::clamp(FirstCentreAt(v2.y), middle, std::max(middle, endRow_));
    if (top >= bottom) return;
    EdgeWalk longEdge(v0, v2, top);
    EdgeWalk upper(v0, v1, top);
    EdgeWalk lower(v1, v2, middle);
    ColorWalk color(t, top, S == Shade::Full ? 3 : (S == Shade::Alpha ? 0 : -1));
    uint32_t flat = v0.argb;
    if (t.area < 0.0f) {  // y runs down: the middle corner is on the left
        FillRows<S>(top, middle, upper, longEdge, color, flat);
        FillRows<S>(middle, bottom, lower, longEdge, color, flat);
    } else {
        FillRows<S>(top, middle, longEdge, upper, color, flat);
        FillRows<S>(middle, bottom, longEdge, lower, color, flat);
    }
}

template <TriangleRasterizer::Shade S>
void TriangleRasterizer::FillRows(int firstRow, int endRow, EdgeWalk& leftEdge, EdgeWalk& rightEdge,
                                  ColorWalk& color, uint32_t flat) const {
    const uint32_t opaque = flat | 0xFF000000u;
    const uint32_t coverage = flat >> 24;
    EdgeWalk left = leftEdge;  // locals stay in registers while pixels are written
    EdgeWalk right = rightEdge;
    for (int row = firstRow; row < endRow; ++row) {
        int from = std::max(0, left.FirstColumn());
        int to = std::min(width_, right.FirstColumn());
        uint32_t* pixels = pixels_ + static_cast<ptrdiff_t>(row) * pitch_;
        if constexpr (S == Shade::Flat) {
            if (coverage == 255) {
                if (to > from) FillSpan(pixels + from, to - from, opaque);
            } else {
                for (int x = from; x < to; ++x)
                    pixels[x] = Blend(pixels[x], opaque, coverage);
            }
        } else if constexpr (S == Shade::Alpha) {
            int64_t alpha = color.At(0, from);
            for (int x = from; x < to; ++x, alpha += color.dx[0]) {
                pixels[x] = Blend(pixels[x], opaque, FixedToByte(alpha));
            }
        } else {
            int64_t c[4] = {color.At(0, from), color.At(1, from), color.At(2, from),
                            color.At(3, from)};
            for (int x = from; x < to; ++x) {
                uint32_t rgb = 0xFF000000u | (FixedToByte(c[1]) << 16) | (FixedToByte(c[2]) << 8) |
                               FixedToByte(c[3]);
                uint32_t a = FixedToByte(c[0]);
                pixels[x] = a == 255 ? rgb : Blend(pixels[x], rgb, a);
                for (int k = 0; k < 4; ++k)
                    c[k] += color.dx[k];
            }
        }
        left.x += left.step;
        right.x += right.step;
        if constexpr (S != Shade::Flat) color.NextRow();
    }
    leftEdge = left;
    rightEdge = right;
}
