// SurfaceCanvas: replays a DrawList into a 32-bit ARGB SDL surface with no renderer and no
// display — triangles through TriangleRasterizer, text as cached line surfaces blended in with
// the text colour. The image is cut into horizontal bands drawn by the shared worker pool (one
// band when the game may use one CPU). Triangles fanned around one corner (a shape's fill, a
// fringe's quads) are drawn as one convex polygon where they make one. Each item is set up
// once a frame and binned into the bands it touches; a band draws its own items in list
// order, so the result is the same as drawing the list in one go. The offscreen backend
// (headless frames, screenshots, tests) owns one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/TextLayoutCache.h"
#include "engine/render/TextLineCache.h"
#include "engine/render/TriangleRasterizer.h"

class DrawList;
struct SDL_Surface;

class SurfaceCanvas {
public:
    // The surface must be SDL_PIXELFORMAT_ARGB8888 and outlive the canvas.
    explicit SurfaceCanvas(SDL_Surface* surface) : surface_(surface) {}

    // Fills the surface with `clearColor` and draws the list (the surface is the logical screen).
    void Draw(const DrawList& list, Color clearColor);

private:
    // One rendered line of text placed on the surface, ready for any band.
    struct PlacedLine {
        const SDL_Surface* glyphs;
        int x, y;        // top-left pixel
        uint32_t color;  // opaque ARGB
        uint32_t alpha;  // 0..255
    };
    using PlacedText = std::vector<PlacedLine>;

    // A band's item: a triangle of `triangles_`, with kConvexItem set a polygon of
    // `polygons_`, with kFringedItem a shape of `fringed_`, or with kTextItem set a text
    // command's lines.
    static constexpr uint32_t kTextItem = 0x80000000u;
    static constexpr uint32_t kConvexItem = 0x40000000u;
    static constexpr uint32_t kFringedItem = 0x20000000u;

    std::vector<PlacedText> PlaceTexts(const DrawList& list);
    // Whether the list opens with an opaque fan (a level's floor) over the whole image: the
    // clear would be painted over, so it is skipped.
    bool OpensWithBackdrop(const DrawList& list) const;
    void ToScreen(const DrawList& list);
    // Calls onText(text index), onTriangle(prepared triangle), onConvex(prepared polygon) and
    // onFringed(prepared fill with its fringe) in list order, for the items that draw
    // something on the surface.
    template <class OnText, class OnTriangle, class OnConvex, class OnFringed>
    void ForEachItem(const DrawList& list, const OnText& onText, const OnTriangle& onTriangle,
                     const OnConvex& onConvex, const OnFringed& onFringed);
    // The `fan` triangles from index `first` as one convex polygon, false when they are not one.
    bool PrepareFan(const std::vector<int>& indices, int first, int fan,
                    TriangleRasterizer::Convex& out);
    // The closed strip of quads (a, a + 1, b + 1), (a, b + 1, b) from index `first`, a the
    // strip's first vertex, then two on each quad, b the next quad's a (the first at the end):
    // its quad count (which must be `quads` when that is not 0), or 0 when it is not one.
    static int StripLength(const std::vector<int>& indices, int first, int end, int quads);
    // Whether the k-th corner along the strip of vertex `strip` is `corner`, colour and all.
    bool SameCorner(int strip, int k, const ScreenVertex& corner) const;
    // The strip's n inner corners (`out` 0) or outer ones (1), kept in corners_.
    const ScreenVertex* const* StripCorners(int strip, int n, int out);
    // The strip of quads from index `first` as the fringe of `fill` (the closed fan before
    // it), false when it is not one.
    bool PrepareFringeStrip(const std::vector<int>& indices, int first, int end,
                            const TriangleRasterizer::Convex& fill,
                            TriangleRasterizer::FringedConvex& out);
    // A ring as the shape tessellator lays it from index `first`: its band, the fringe out
    // from it and the fringe in; the indices it takes, or 0 when they are not one.
    int PrepareRingStrips(const std::vector<int>& indices, int first, int end,
                          TriangleRasterizer::FringedConvex& out);
    void Bin(const DrawList& list, int bands, int rowsPerBand);
    // One band: each item drawn as it is prepared, with nothing binned.
    void DrawInOneGo(const DrawList& list, const std::vector<PlacedText>& texts, uint32_t clear);
    void ClearRows(uint32_t clear, int firstRow, int endRow) const;
    void DrawBand(const std::vector<PlacedText>& texts, uint32_t clear, int band, int firstRow,
                  int endRow) const;
    void BlendLine(const PlacedLine& line, int firstRow, int endRow) const;

    SDL_Surface* surface_;
    TextLineCache text_;
    TextLayoutCache layouts_;
    std::vector<ScreenVertex> vertices_;  // this frame's vertices in pixel rows, colours packed
    std::vector<TriangleRasterizer::Triangle> triangles_;     // this frame's, set up once
    std::vector<TriangleRasterizer::Convex> polygons_;        // this frame's, set up once
    std::vector<TriangleRasterizer::FringedConvex> fringed_;  // this frame's, set up once
    // Every polygon's corners; reserved for the whole list up front so the polygons' pointers
    // into it stay valid.
    std::vector<const ScreenVertex*> corners_;
    std::vector<TriangleRasterizer::FringeEdge> fringeEdges_;  // the same, for fringed shapes
    std::vector<std::vector<uint32_t>> bandItems_;             // per band, in list order
    bool clears_ = true;                                       // false under a backdrop
};
