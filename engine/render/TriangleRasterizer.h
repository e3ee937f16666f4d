// TriangleRasterizer: fills Gouraud-shaded triangles into 32-bit ARGB pixels, blending by
// vertex alpha. A pixel belongs to a triangle when its centre does, with edges computed the same
// way for both triangles that share them, so fans and strips cover each pixel exactly once and
// translucent shapes show no seams. Flat fills and alpha-only ramps (edge fringes, soft
// shadows) take cheaper paths than full colour ramps. The offscreen canvas uses it because SDL's
// software geometry path costs microseconds per triangle.
#pragma once

#include <cstdint>

// A corner in pixels (y down, as the image rows run) with its colour as ARGB bytes.
struct ScreenVertex {
    float x;
    float y;
    uint32_t argb;
};

class TriangleRasterizer {
public:
    // `pitch` in pixels. Only pixel rows [firstRow, endRow) are touched, so bands of one image
    // can be filled independently.
    TriangleRasterizer(uint32_t* pixels, int width, int pitch, int firstRow, int endRow)
        : pixels_(pixels), width_(width), pitch_(pitch), firstRow_(firstRow), endRow_(endRow) {}

    void Fill(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);
    // Sets `count` pixels to one colour, several at a time.
    static void FillSpan(uint32_t* pixels, int count, uint32_t argb);

private:
    enum class Shade { Flat, Alpha, Full };
    struct EdgeWalk;
    struct ColorWalk;
    // The corners top to bottom and what the triangle needs filled.
    struct Setup {
        const ScreenVertex* v[3];
        float area;  // twice the signed area; negative when the middle corner is on the left
    };

    template <Shade S>
    void FillTriangle(const Setup& t) const;
    template <Shade S>
    void FillRows(int firstRow, int endRow, EdgeWalk& left, EdgeWalk& right, ColorWalk& color,
                  uint32_t flat) const;

    uint32_t* pixels_;
    int width_;
    int pitch_;
    int firstRow_;
    int endRow_;
};
