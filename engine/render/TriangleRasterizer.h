// TriangleRasterizer: fills Gouraud-shaded triangles into 32-bit ARGB pixels, blending by
// vertex alpha. A pixel belongs to a triangle when its centre does, with edges computed the same
// way for both triangles that share them, so fans and strips cover each pixel exactly once and
// translucent shapes show no seams. Flat fills and alpha-only ramps (edge fringes, soft
// shadows) take cheaper paths than full colour ramps. A triangle is set up once (Prepare) and
// then filled into any number of row bands; every band walks its edges from the triangle's
// own first row, so the picture does not depend on how the image is cut into bands. The
// offscreen canvas uses it because SDL's software geometry path costs microseconds per
// triangle. A convex polygon (a fan of triangles around one corner whose colours lie on one
// plane) can be filled in one go: the same pixels, each row one span between its outer edges,
// with no set-up or row walk for the edges inside it. So can a flat convex fill with the strip
// that fades it out, and a ring's band with the strips fading it out and in.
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
    enum class Shade : uint8_t { Flat, Alpha, Full };
    // A triangle ready to fill: its corners top to bottom and the pixel rows it covers.
    struct Triangle {
        const ScreenVertex* v[3];
        float area;    // twice the signed area; negative when the middle corner is on the left
        int firstRow;  // rows [firstRow, middleRow) above the middle corner, then to endRow
        int middleRow;
        int endRow;
        Shade shade;
    };

    // A convex polygon ready to fill, its corners held by the caller.
    struct Convex {
        const ScreenVertex* const* corners;  // around the outline, either way round
        int count;
        Triangle plane;  // a triangle of the polygon whose colour plane serves all of it
        int top;         // the corner filled from
        int leftStep;    // +1 when the left outline runs on from `top` in corner order, else -1
        int firstRow;
        int endRow;
    };

    // How a fringe fades across one edge of a fill: 0 on the fill's edge, 1 on the fringe's
    // outer edge (perX * x + perY * y + at0 at pixel position x, y); its quad of the fringe
    // lies within rows [firstRow, endRow).
    struct FringeEdge {
        float perX, perY, at0;
        int firstRow, endRow;
    };
    // A convex fill in one colour and the fringe that fades it out all round (a shape and its
    // anti-aliasing strip), drawn in one go: rows are the outer outline's, each a fade, the
    // fill's span and a fade. A ring's fill stops at a convex hole, with a fringe fading
    // inwards from the hole's edge.
    struct FringedConvex {
        Convex fill;
        Convex outer;       // the fringe's outer outline; its colour plane is unused
        FringeEdge* edges;  // one per fill edge, held by the caller, sorted by firstRow
        bool ring = false;
        Convex hole;            // a ring's inner edge
        Convex holeInner;       // where the fade inwards from it ends
        FringeEdge* holeEdges;  // one per hole edge, their fades negated, sorted by firstRow
    };

    // False when the triangle covers no pixel centre or draws nothing (degenerate, NaN
    // corners, fully transparent).
    static bool Prepare(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                        Triangle& out);
    // False when the corners are not a convex outline turning once, or a colour is off the
    // prepared `plane` triangle's plane (or, for flat and alpha-only shades, its colour):
    // the caller then fills the triangles one by one. `plane` must have been prepared.
    static bool PrepareConvex(const ScreenVertex* const* corners, int count, const Triangle& plane,
                              Convex& out);

    // False unless the fill is flat, `outer` (a corner for each of the fill's, in the same
    // order, in the fill's colour faded to nothing) lies a strip at most four pixels wide out
    // from every edge, parallel to it: then the strip's quads fade exactly as `edges` (room
    // for one per corner, at most kMaxFringeCorners) say.
    static constexpr int kMaxFringeCorners = 256;
    static bool PrepareFringe(const Convex& fill, const ScreenVertex* const* outer,
                              FringeEdge* edges, FringedConvex& out);
    // The same for a ring: `hole` (a corner for each of the fill's, a uniform band in) with
    // `holeInner` a fringe's width further in; `holeEdges` has room for one per corner.
    static bool PrepareRing(const Convex& fill, const ScreenVertex* const* outer,
                            const ScreenVertex* const* hole, const ScreenVertex* const* holeInner,
                            FringeEdge* edges, FringeEdge* holeEdges, FringedConvex& out);

    // `pitch` in pixels. Only pixel rows [firstRow, endRow) are touched, so bands of one image
    // can be filled independently.
    TriangleRasterizer(uint32_t* pixels, int width, int pitch, int firstRow, int endRow)
        : pixels_(pixels), width_(width), pitch_(pitch), firstRow_(firstRow), endRow_(endRow) {}

    void Fill(const Triangle& t) const;
    void Fill(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) const {
        if (Triangle t; Prepare(a, b, c, t)) Fill(t);
    }
    void Fill(const Convex& polygon) const;
    void Fill(const FringedConvex& shape) const;
    // Sets `count` pixels to one colour, several at a time.
    static void FillSpan(uint32_t* pixels, int count, uint32_t argb);

private:
    struct EdgeWalk;
    struct ColorWalk;

    class Outline;
    class FringeEdges;
    class Layer;

    // How a fringe fades from each edge of `from` to the corresponding edge of `to`, which
    // lies outside it (inside when `inwards`), parallel and at most four pixels away;
    // sorted by first row, and `to`'s outline, which turns as `from`'s does.
    static bool PrepareFades(const Convex& from, const ScreenVertex* const* to, bool inwards,
                             FringeEdge* edges, Convex& toOutline);

    // The corners' geometry alone: false unless they are a convex outline turning once.
    static bool PrepareOutline(const ScreenVertex* const* corners, int count, Convex& out);

    template <Shade S>
    void FillTriangle(const Triangle& t) const;
    template <Shade S>
    void FillConvex(const Convex& polygon) const;
    template <bool Ring, bool Opaque>
    void FillFringed(const FringedConvex& shape) const;
    template <Shade S>
    void FillRows(int firstRow, int endRow, EdgeWalk& left, EdgeWalk& right, ColorWalk& color,
                  uint32_t flat) const;
    // One row's span [from, to) of a colour ramp, four pixels at a time.
    static void BlendRampSpan(uint32_t* pixels, int from, int to, const ColorWalk& color);

    uint32_t* pixels_;
    int width_;
    int pitch_;
    int firstRow_;
    int endRow_;
};
