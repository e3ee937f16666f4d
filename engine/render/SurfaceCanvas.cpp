// SurfaceCanvas: text is laid out and rendered on the calling thread (fonts and caches are not
// thread-safe); the bands then only read it.
#include "engine/render/SurfaceCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/WorkerPool.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/TextLayout.h"

namespace {

// Paints a DrawList into an SDL surface on the CPU. Draw places the texts, converts the vertices
// to rows counted from the top and checks whether the first shape hides the whole image. It then
// paints directly through DrawInOneGo, or sorts the items into horizontal bands that DrawBand
// paints in parallel. Both ways use ForEachItem, which recognises fans, fringes and rings in the
// index list and falls back to single triangles. corners_ and fringeEdges_ are scratch storage
// shared by the Prepare methods during that walk.
constexpr int kMaxBands = 8;
constexpr int kMinRowsPerBand = 64;  // small images are not worth a thread

uint32_t ToByte(float channel) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1.0 becomes 255.5, cut to 255.
    return static_cast<uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

uint32_t OpaqueArgb(Color c) {
    return 0xFF000000u | (ToByte(c.r) << 16) | (ToByte(c.g) << 8) | ToByte(c.b);
}

int BandCount(int height, int threads) {
    // With 12 threads, 300 rows give min(12, 300 / 64 = 4), so 4 bands. An image under 64 rows
    // gives 0, which the clamp lifts to 1.
    return std::clamp(std::min(threads, height / kMinRowsPerBand), 1, kMaxBands);
}

// How many triangles from index `first` fan around its first corner, each starting on the
// edge the one before ended (a fill's fan, a strip's quad); a closed fan ends the run.
int FanLength(const std::vector<int>& indices, int first, int end) {
    auto at = [&](int i) { return indices[static_cast<size_t>(i)]; };
    int fan = 1;
    // The bound is tested first, so the reads after it stay inside the command. The indices 0 1 2,
    // 0 2 3, 0 3 1 give 3: the third triangle ends on corner 1, where the fan began, and the last
    // test stops the run there.
    while (first + 3 * fan + 2 < end && at(first + 3 * fan) == at(first) &&
           at(first + 3 * fan + 1) == at(first + 3 * fan - 1) &&
           at(first + 3 * fan - 1) != at(first + 1))
        ++fan;
    return fan;
}

}  // namespace

void SurfaceCanvas::Draw(const DrawList& list, Color clearColor) {
    std::vector<PlacedText> texts = PlaceTexts(list);
    ToScreen(list);
    // Must follow ToScreen, because the check reads the converted vertices and not the list's own.
    clears_ = !OpensWithBackdrop(list);
    uint32_t clear = OpaqueArgb(clearColor);
    WorkerPool& pool = WorkerPool::Shared();
    int bands = BandCount(surface_->h, pool.Width());
    // Rounded up so the bands reach the last row: 250 rows in 3 bands give 84 per band, and the
    // last one covers rows 168 to 249.
    int rowsPerBand = (surface_->h + bands - 1) / bands;
    if (bands == 1) {
        DrawInOneGo(list, texts, clear);
    } else {
        Bin(list, bands, rowsPerBand);
        pool.Run(bands, [&](int band) {
            int first = band * rowsPerBand;
            DrawBand(texts, clear, band, first, std::min(surface_->h, first + rowsPerBand));
        });
    }
    // The placed lines hold bare pointers to glyph surfaces obtained from text_, so the caches are
    // told that the frame is over only after the painting.
    text_.EndFrame();
    layouts_.EndFrame();
}

std::vector<SurfaceCanvas::PlacedText> SurfaceCanvas::PlaceTexts(const DrawList& list) {
    // One entry per text of the list, even if it stays empty, because text commands refer to their
    // text by index.
    std::vector<PlacedText> placed(list.texts().size());
    for (size_t i = 0; i < list.texts().size(); ++i) {
        const DrawText& text = list.texts()[i];
        for (const TextLine& line : layouts_.Lay(text)) {
            SDL_Surface* glyphs = text_.Surface(line.utf8, text.fontSize, text.bold);
            // BlendLine reads glyph pixels as 32-bit values with the coverage in the top byte, so
            // a surface in another format is skipped.
            if (!glyphs || glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) continue;
            // The layout's y points up and surface rows count down, so the top row comes from the
            // upper edge: with 600 rows and yMax 580 the line starts at row 20.
            placed[i].push_back({glyphs, static_cast<int>(std::lround(line.rect.x)),
                                 static_cast<int>(std::lround(surface_->h - line.rect.yMax())),
                                 OpaqueArgb(text.color), ToByte(text.color.a)});
        }
    }
    return placed;
}

void SurfaceCanvas::ToScreen(const DrawList& list) {
    const auto& source = list.vertices();
    vertices_.resize(source.size());
    auto height = static_cast<float>(surface_->h);
    for (size_t i = 0; i < source.size(); ++i) {
        const Color& c = source[i].color;
        // OpaqueArgb supplies red, green and blue; its full alpha byte is masked off and replaced
        // by the vertex's own.
        vertices_[i] = {source[i].position.x, height - source[i].position.y,
                        (ToByte(c.a) << 24) | (OpaqueArgb(c) & 0x00FFFFFF)};
    }
}

// True when the first command opens with a closed fan of opaque triangles whose convex outline
// holds all four image corners, and so the whole image. Clearing is then wasted work. Every
// doubtful case returns false, which costs no more than a clear.
bool SurfaceCanvas::OpensWithBackdrop(const DrawList& list) const {
    constexpr int kMaxFanTriangles = 64;
    const auto& commands = list.commands();
    if (commands.empty() || commands.front().kind != DrawList::Command::Kind::Triangles)
        return false;
    const auto& indices = list.indices();
    auto index = [&](int i) { return indices[static_cast<size_t>(i)]; };
    auto vertex = [&](int i) -> const ScreenVertex& {
        return vertices_[static_cast<size_t>(index(i))];
    };
    const int first = commands.front().first;
    const int end = first + std::min(commands.front().count, 3 * kMaxFanTriangles);
    // Nine indices are three triangles, the fewest that can close around a hub.
    if (end - first < 9) return false;
    // The image's corners: inside a convex outline, every pixel centre is at least half a
    // pixel inside, clear of any rounding in the edge tests.
    const auto right = static_cast<float>(surface_->w);
    const auto bottom = static_cast<float>(surface_->h);
    const Vector2 corners[4] = {{0.0f, 0.0f}, {right, 0.0f}, {right, bottom}, {0.0f, bottom}};
    float winding = 0.0f;  // the sign of the fan's first triangle
    for (int i = first; i + 2 < end; i += 3) {
        const ScreenVertex &hub = vertex(i), &a = vertex(i + 1), &b = vertex(i + 2);
        // The triangle must use the same hub and start on the edge where the one before ended. The
        // three alpha bytes are combined with &, which gives 0xFF only if all of them are 255.
        if (index(i) != index(first) || (i > first && index(i + 1) != index(i - 1)) ||
            ((hub.argb & a.argb & b.argb) >> 24) != 0xFF)
            return false;
        auto side = [&](float x, float y) {
            return Vector2::Cross(Vector2(b.x - a.x, b.y - a.y), Vector2(x - a.x, y - a.y));
        };
        if (winding == 0.0f) winding = side(hub.x, hub.y);
        // Written as a negated comparison so that zero and NaN fail too. The first triangle sets
        // the winding, so its own product is a square, and zero means it is flat.
        if (!(side(hub.x, hub.y) * winding > 0.0f)) return false;  // folded or flat
        for (Vector2 c : corners) {
            // Each corner must lie on the hub's side of this outer edge. A corner exactly on the
            // edge fails as well.
            if (!(side(c.x, c.y) * winding > 0.0f)) return false;
        }
        if (index(i + 2) == index(first + 1)) return true;  // the fan has closed
    }
    return false;
}

// Turns a fan of triangles into one convex outline, so it can be filled in a single pass. The
// first triangle is prepared as the plane that goes with the outline. On false, corners_ is back
// at its earlier length and the caller fills the triangles one by one.
bool SurfaceCanvas::PrepareFan(const std::vector<int>& indices, int first, int fan,
                               TriangleRasterizer::Convex& out) {
    auto vertex = [&](int i) -> const ScreenVertex& {
        return vertices_[static_cast<size_t>(indices[static_cast<size_t>(i)])];
    };
    TriangleRasterizer::Triangle plane;
    if (!TriangleRasterizer::Prepare(vertex(first), vertex(first + 1), vertex(first + 2), plane))
        return false;
    const size_t from = corners_.size();
    const ScreenVertex& hub = vertex(first);
    // A closed fan such as 0 1 2, 0 2 3, 0 3 4, 0 4 1 gives the outline 1 2 3 4, as many corners
    // as triangles. An open one keeps its hub: 0 1 2, 0 2 3 gives 0 1 2 3, two corners more than
    // triangles.
    const bool closed = fan >= 3 && indices[static_cast<size_t>(first + 3 * fan - 1)] ==
                                        indices[static_cast<size_t>(first + 1)];
    if (closed) {
        // The hub (a corner of the plane triangle) drops out of the outline: it must lie inside.
        float turning = 0.0f;
        for (int k = 0; k < fan; ++k) {
            const ScreenVertex &a = vertex(first + 3 * k + 1), &b = vertex(first + 3 * k + 2);
            const float cross = (a.x - hub.x) * (b.y - hub.y) - (a.y - hub.y) * (b.x - hub.x);
            // `turning` starts at zero, so the first triangle passes unless it is flat. After that
            // a change of sign means that the fan folds back over itself.
            if (!(cross * turning >= 0.0f) || cross == 0.0f) {
                corners_.resize(from);
                return false;
            }
            turning = cross;
            corners_.push_back(&a);
        }
    } else {
        corners_.push_back(&hub);
        corners_.push_back(&vertex(first + 1));
        for (int k = 0; k < fan; ++k)
            corners_.push_back(&vertex(first + 3 * k + 2));
    }
    const auto count = static_cast<int>(corners_.size() - from);
    if (TriangleRasterizer::PrepareConvex(corners_.data() + from, count, plane, out)) return true;
    corners_.resize(from);
    return false;
}

// Counts the quads of a closed strip whose vertices lie in pairs, even offsets on one side and odd
// ones on the other. From vertex 10, three quads read 10 11 13 10 13 12, then 12 13 15 12 15 14,
// then 14 15 11 14 11 10. With `quads` at 0 any length up to the limit is accepted; otherwise the
// strip must close after exactly that many. Anything else gives 0.
int SurfaceCanvas::StripLength(const std::vector<int>& indices, int first, int end, int quads) {
    auto at = [&](int i) { return indices[static_cast<size_t>(i)]; };
    const int limit = quads > 0 ? quads : TriangleRasterizer::kMaxFringeCorners;
    // Without room for a single quad, start becomes -1 and the loop does not run.
    const int start = first + 5 < end ? at(first) : -1;
    for (int k = 0; k < limit && start >= 0; ++k) {
        const int a = start + 2 * k, q = first + 6 * k;
        if (q + 6 > end) return 0;
        const int b = at(q + 5);
        // b is either the next pair or, in the closing quad, the first pair again.
        if (at(q) != a || at(q + 1) != a + 1 || at(q + 2) != b + 1 || at(q + 3) != a ||
            at(q + 4) != b + 1 || (b != a + 2 && b != start))
            return 0;
        if (b == start) return quads == 0 || k + 1 == quads ? k + 1 : 0;
    }
    return 0;
}

// Compares position and colour by value, because one point can be stored as a separate vertex in
// each strip. The match is exact, with no tolerance.
bool SurfaceCanvas::SameCorner(int strip, int k, const ScreenVertex& corner) const {
    const ScreenVertex& v = vertices_[static_cast<size_t>(strip + 2 * k)];
    return v.x == corner.x && v.y == corner.y && v.argb == corner.argb;
}

// Collects one side of a strip: `out` 0 takes the even vertices and 1 the odd ones. The returned
// pointer holds only while corners_ does not reallocate, which the reserve in ForEachItem ensures.
const ScreenVertex* const* SurfaceCanvas::StripCorners(int strip, int n, int out) {
    const size_t from = corners_.size();
    for (int k = 0; k < n; ++k)
        corners_.push_back(&vertices_[static_cast<size_t>(strip + 2 * k + out)]);
    return corners_.data() + from;
}

// Joins a fill with the fringe strip that follows it in the index list. The strip must have one
// quad per corner of the fill, and its even vertices must repeat those corners in the same order
// from the same start. Its odd vertices become the outer edge.
bool SurfaceCanvas::PrepareFringeStrip(const std::vector<int>& indices, int first, int end,
                                       const TriangleRasterizer::Convex& fill,
                                       TriangleRasterizer::FringedConvex& out) {
    const int n = fill.count;
    if (StripLength(indices, first, end, n) != n) return false;
    const int strip = indices[static_cast<size_t>(first)];
    for (int k = 0; k < n; ++k) {
        if (!SameCorner(strip, k, *fill.corners[k])) return false;
    }
    const size_t cornersFrom = corners_.size(), edgesFrom = fringeEdges_.size();
    const ScreenVertex* const* outer = StripCorners(strip, n, 1);
    fringeEdges_.resize(edgesFrom + static_cast<size_t>(n));
    if (TriangleRasterizer::PrepareFringe(fill, outer, fringeEdges_.data() + edgesFrom, out))
        return true;
    // Undoes both growths, so a refused fringe leaves no unused entries in the shared storage.
    corners_.resize(cornersFrom);
    fringeEdges_.resize(edgesFrom);
    return false;
}

// Recognises an outlined shape made of three strips of n quads each and prepares it as one item.
// Returns the number of indices used, or 0 if the pattern does not fit: 8 corners take 3 * 6 * 8 =
// 144 indices.
int SurfaceCanvas::PrepareRingStrips(const std::vector<int>& indices, int first, int end,
                                     TriangleRasterizer::FringedConvex& out) {
    // The band from the inner outline (even vertices) to the outer one, then the fringe out
    // from the outer outline, then the one in from the inner outline.
    const int n = StripLength(indices, first, end, 0);
    if (n < 3 || StripLength(indices, first + 6 * n, end, n) != n ||
        StripLength(indices, first + 12 * n, end, n) != n)
        return 0;
    const int band = indices[static_cast<size_t>(first)];
    const int outward = indices[static_cast<size_t>(first + 6 * n)];
    const int inward = indices[static_cast<size_t>(first + 12 * n)];
    for (int k = 0; k < n; ++k) {
        // The outward fringe must start on the band's odd vertices, and the inward one on its even
        // vertices. Otherwise the strips merely follow each other and do not form one ring.
        if (!SameCorner(outward, k, vertices_[static_cast<size_t>(band + 2 * k + 1)]) ||
            !SameCorner(inward, k, vertices_[static_cast<size_t>(band + 2 * k)]))
            return 0;
    }
    TriangleRasterizer::Triangle plane;
    const ScreenVertex& v0 = vertices_[static_cast<size_t>(band)];
    if (!TriangleRasterizer::Prepare(v0, vertices_[static_cast<size_t>(band + 1)],
                                     vertices_[static_cast<size_t>(band + 3)], plane))
        return 0;
    const size_t cornersFrom = corners_.size(), edgesFrom = fringeEdges_.size();
    // Four pointers into corners_ are held at once here, so the later calls must not make it
    // reallocate.
    const ScreenVertex* const* fillCorners = StripCorners(band, n, 1);
    const ScreenVertex* const* hole = StripCorners(band, n, 0);
    const ScreenVertex* const* outer = StripCorners(outward, n, 1);
    const ScreenVertex* const* holeInner = StripCorners(inward, n, 1);
    // Room for two sets of n edges: the first half serves the outer fringe, the second half the
    // one around the hole.
    fringeEdges_.resize(edgesFrom + 2 * static_cast<size_t>(n));
    TriangleRasterizer::Convex fill;
    if (TriangleRasterizer::PrepareConvex(fillCorners, n, plane, fill) &&
        TriangleRasterizer::PrepareRing(fill, outer, hole, holeInner,
                                        fringeEdges_.data() + edgesFrom,
                                        fringeEdges_.data() + edgesFrom + n, out))
        return 18 * n;
    corners_.resize(cornersFrom);
    fringeEdges_.resize(edgesFrom);
    return 0;
}

// Walks the commands in draw order and hands out the largest shape it can prepare at each place: a
// ring, then a fan with or without its fringe, then single triangles. Keeping the order matters
// because later items blend over earlier ones. Shapes entirely above or below the surface are
// consumed but not reported.
template <class OnText, class OnTriangle, class OnConvex, class OnFringed>
void SurfaceCanvas::ForEachItem(const DrawList& list, const OnText& onText,
                                const OnTriangle& onTriangle, const OnConvex& onConvex,
                                const OnFringed& onFringed) {
    const auto& indices = list.indices();
    corners_.clear();
    // The index count is an upper bound: a fan of f triangles adds at most f + 2 corners for its
    // 3f indices, a fringe n for 6n, a ring 4n for 18n, and failed attempts are rolled back. The
    // storage therefore never moves during the walk, and pointers into it stay valid.
    corners_.reserve(indices.size());
    fringeEdges_.clear();
    fringeEdges_.reserve(indices.size());
    auto onSurface = [&](int firstRow, int endRow) { return endRow > 0 && firstRow < surface_->h; };
    for (const DrawList::Command& command : list.commands()) {
        if (command.kind == DrawList::Command::Kind::Text) {
            onText(command.first);
            continue;
        }
        const int end = command.first + command.count;
        int ringsFrom = command.first;  // no ring starts inside a strip already tried
        for (int i = command.first; i + 2 < end;) {
            const int fan = FanLength(indices, i, end);
            // A strip's quad is two triangles around one corner, so a ring can begin only where
            // the fan length is 2.
            if (TriangleRasterizer::FringedConvex ring; fan == 2 && i >= ringsFrom) {
                if (const int used = PrepareRingStrips(indices, i, end, ring); used > 0) {
                    if (onSurface(ring.outer.firstRow, ring.outer.endRow)) onFringed(ring);
                    i += used;
                    continue;
                }
                // Skips the whole strip for further ring attempts: one of 8 quads blocks the next
                // 48 indices. If no strip starts here, just this quad is passed over.
                ringsFrom = i + 6 * std::max(1, StripLength(indices, i, end, 0));
            }
            if (TriangleRasterizer::Convex polygon;
                fan > 1 && PrepareFan(indices, i, fan, polygon)) {
                i += 3 * fan;
                // Only a closed fan has as many corners as triangles, so an open one goes without
                // the fringe test. When the test fails, the polygon is reported alone and the
                // indices after it are walked as usual.
                if (TriangleRasterizer::FringedConvex shape;
                    polygon.count == fan && PrepareFringeStrip(indices, i, end, polygon, shape)) {
                    if (onSurface(shape.outer.firstRow, shape.outer.endRow)) onFringed(shape);
                    i += 6 * fan;
                } else if (onSurface(polygon.firstRow, polygon.endRow)) {
                    onConvex(polygon);
                }
                continue;
            }
            // Advances i itself, so the outer loop carries on right after the fan.
            for (const int last = i + 3 * fan; i < last; i += 3) {
                TriangleRasterizer::Triangle t;
                if (TriangleRasterizer::Prepare(
                        vertices_[static_cast<size_t>(indices[static_cast<size_t>(i)])],
                        vertices_[static_cast<size_t>(indices[static_cast<size_t>(i + 1)])],
                        vertices_[static_cast<size_t>(indices[static_cast<size_t>(i + 2)])], t) &&
                    onSurface(t.firstRow, t.endRow))
                    onTriangle(t);
            }
        }
    }
}

// Stores the prepared shapes and notes each one in every band its rows touch. Items are appended
// in draw order, so each band can be painted on its own and still layer correctly. The top bits of
// an item tell which array its index belongs to; plain triangles carry no tag.
void SurfaceCanvas::Bin(const DrawList& list, int bands, int rowsPerBand) {
    bandItems_.resize(static_cast<size_t>(bands));
    for (auto& items : bandItems_)
        items.clear();
    triangles_.clear();
    polygons_.clear();
    fringed_.clear();
    // The clamp puts shapes that stick out above or below into the first or last band. With 84
    // rows per band, a shape on rows 80 to 169 goes into bands 0, 1 and 2.
    auto bandOf = [&](int row) { return std::clamp(row / rowsPerBand, 0, bands - 1); };
    auto binRows = [&](uint32_t item, int firstRow, int endRow) {
        for (int band = bandOf(firstRow), last = bandOf(endRow - 1); band <= last; ++band)
            bandItems_[static_cast<size_t>(band)].push_back(item);
    };
    ForEachItem(
        list,
        [&](int text) {
            // Texts go into all bands without a row test, as BlendLine clips each line to the
            // band's rows.
            for (auto& items : bandItems_)
                items.push_back(kTextItem | static_cast<uint32_t>(text));
        },
        [&](const TriangleRasterizer::Triangle& t) {
            // The array's size is the index the shape is about to get, so binning has to come
            // before the push_back.
            binRows(static_cast<uint32_t>(triangles_.size()), t.firstRow, t.endRow);
            triangles_.push_back(t);
        },
        [&](const TriangleRasterizer::Convex& polygon) {
            binRows(kConvexItem | static_cast<uint32_t>(polygons_.size()), polygon.firstRow,
                    polygon.endRow);
            polygons_.push_back(polygon);
        },
        [&](const TriangleRasterizer::FringedConvex& shape) {
            binRows(kFringedItem | static_cast<uint32_t>(fringed_.size()), shape.outer.firstRow,
                    shape.outer.endRow);
            fringed_.push_back(shape);
        });
}

// Paints during the walk itself, with the whole image as one band, which saves storing the shapes
// and the item lists.
void SurfaceCanvas::DrawInOneGo(const DrawList& list, const std::vector<PlacedText>& texts,
                                uint32_t clear) {
    ClearRows(clear, 0, surface_->h);
    // SDL gives the pitch in bytes, while the rasterizer gets it in pixels of four bytes.
    TriangleRasterizer rasterizer(static_cast<uint32_t*>(surface_->pixels), surface_->w,
                                  surface_->pitch / 4, 0, surface_->h);
    ForEachItem(
        list,
        [&](int text) {
            for (const PlacedLine& line : texts[static_cast<size_t>(text)])
                BlendLine(line, 0, surface_->h);
        },
        [&](const TriangleRasterizer::Triangle& t) { rasterizer.Fill(t); },
        [&](const TriangleRasterizer::Convex& polygon) { rasterizer.Fill(polygon); },
        [&](const TriangleRasterizer::FringedConvex& shape) { rasterizer.Fill(shape); });
}

void SurfaceCanvas::ClearRows(uint32_t clear, int firstRow, int endRow) const {
    // Set by Draw to false when the first shape overwrites every pixel anyway.
    if (!clears_) return;
    auto* pixels = static_cast<uint32_t*>(surface_->pixels);
    int pitch = surface_->pitch / 4;
    for (int row = firstRow; row < endRow; ++row) {
        TriangleRasterizer::FillSpan(pixels + static_cast<ptrdiff_t>(row) * pitch, surface_->w,
                                     clear);
    }
}

// Runs on the pool's threads at the same time as the other bands. It reads the shared lists
// without changing them, and both the rasterizer and BlendLine are given this band's rows as their
// limits.
void SurfaceCanvas::DrawBand(const std::vector<PlacedText>& texts, uint32_t clear, int band,
                             int firstRow, int endRow) const {
    ClearRows(clear, firstRow, endRow);
    TriangleRasterizer rasterizer(static_cast<uint32_t*>(surface_->pixels), surface_->w,
                                  surface_->pitch / 4, firstRow, endRow);
    for (uint32_t item : bandItems_[static_cast<size_t>(band)]) {
        // The tag is tested and then masked off to recover the plain index.
        if (item & kTextItem) {
            for (const PlacedLine& line : texts[item & ~kTextItem])
                BlendLine(line, firstRow, endRow);
        } else if (item & kConvexItem) {
            rasterizer.Fill(polygons_[item & ~kConvexItem]);
        } else if (item & kFringedItem) {
            rasterizer.Fill(fringed_[item & ~kFringedItem]);
        } else {
            rasterizer.Fill(triangles_[item]);
        }
    }
}

// Blends one rendered line of text in its colour, clipped to the given rows and to the surface's
// width. Lines partly outside are fine: with line.x at -3, painting starts at column 0 and reads
// the glyphs from their column 3.
void SurfaceCanvas::BlendLine(const PlacedLine& line, int firstRow, int endRow) const {
    using namespace PixelBlend;
    const SDL_Surface* glyphs = line.glyphs;
    int fromRow = std::max(firstRow, line.y);
    int toRow = std::min(endRow, line.y + glyphs->h);
    int fromColumn = std::max(0, line.x);
    int toColumn = std::min(surface_->w, line.x + glyphs->w);
    auto* pixels = static_cast<uint32_t*>(surface_->pixels);
    int pitch = surface_->pitch / 4;
    // Adding the colour to a zero vector copies it into all four lanes; the split channels are
    // prepared once for the whole line.
    const U16x8 blueRed = BlueRed(U32x4{} + line.color);
    const U16x8 greenAlpha = GreenAlpha(U32x4{} + line.color);
    auto coverage = [&](uint32_t glyph) {
        return line.alpha == 255 ? glyph : glyph * line.alpha / 255;
    };
    for (int row = fromRow; row < toRow; ++row) {
        const auto* source =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) +
                                              static_cast<ptrdiff_t>(row - line.y) * glyphs->pitch);
        uint32_t* target = pixels + static_cast<ptrdiff_t>(row) * pitch;
        int x = fromColumn;
        // Four at a time: a blend gives the colour itself at full coverage and leaves the
        // pixel as it was at none, as the one-pixel path does.
        for (; x + 4 <= toColumn; x += 4) {
            U32x4 cover = Load(source + (x - line.x)) >> 24;
            // The vector division must round as the integer one in `coverage` does, or pixels
            // would differ by column. For coverage 200 and alpha 128, weighed is 25600, and (25600
            // + 1 + 100) >> 8 is 100, the same as 25600 / 255 cut down.
            if (line.alpha != 255) {
                const U32x4 weighed = cover * line.alpha;
                cover = (weighed + 1 + (weighed >> 8)) >> 8;  // weighed / 255, rounded down
            }
            Store(target + x, Four(Load(target + x), blueRed, greenAlpha, Spread(cover)));
        }
        // Finishes the up to three pixels left over after the groups of four.
        for (; x < toColumn; ++x) {
            const uint32_t cover = coverage(source[x - line.x] >> 24);
            if (cover == 255)
                target[x] = line.color;
            else if (cover != 0)
                target[x] = One(target[x], line.color, cover);
        }
    }
}
