// ShapeTessellator: outlines in pixel space; fills fanned or ear-clipped (polygons); strips for
// rings, fringes and shadow blur; then everything scaled back into the unit box.
#include "engine/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/base/Mathf.h"
#include "engine/base/Triangulator.h"

namespace {

constexpr float kFringePixels = 1.0f;
constexpr int kMaxArcSegments = 48;
// How far a soft shadow's alpha ramp may be off where its outline cuts a curve short: a
// fraction of full alpha, well under what shows on screen.
constexpr float kShadowAlphaError = 4.0f / 255.0f;

// A closed curve keeps at least a diamond's corners, so the tiniest dot still shows.
constexpr int kMinClosedSegments = 4;

void AppendArc(std::vector<Vector2>& out, Vector2 centre, Vector2 radii, float from, float to,
               int segments) {
    for (int i = 0; i <= segments; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(centre + Vector2(std::cos(a) * radii.x, std::sin(a) * radii.y));
    }
}

// Corners whose centres meet (a capsule's ends) are drawn as one arc: fewer segments for the
// same chord error.
std::vector<Vector2> RoundedRectOutline(const Rect& box, float radius, float tolerance) {
    float r = std::min({radius, box.width * 0.5f, box.height * 0.5f});
    if (r < tolerance) {
        return {box.min(), {box.xMax(), box.y}, box.max(), {box.x, box.yMax()}};
    }
    const float half = Mathf::PI * 0.5f;
    const Vector2 centres[4] = {{box.xMax() - r, box.y + r},
                                {box.xMax() - r, box.yMax() - r},
                                {box.x + r, box.yMax() - r},
                                {box.x + r, box.y + r}};
    auto meets = [&](int a, int b) { return (centres[a] - centres[b]).sqrMagnitude() < 1e-6f; };
    std::vector<Vector2> out;
    int first = meets(3, 0) && !meets(0, 1) ? 3 : 0;  // start where corners do not merge
    for (int corner = 0; corner < 4;) {
        int from = (first + corner) % 4;
        int corners = 1;
        while (corner + corners < 4 && meets(from, (from + corners) % 4))
            ++corners;
        float start = static_cast<float>(from - 1) * half;
        float angle = static_cast<float>(corners) * half;
        AppendArc(out, centres[from], {r, r}, start, start + angle,
                  ShapeTessellator::ArcSegments(r, angle, tolerance));
        corner += corners;
    }
    return out;
}

std::vector<Vector2> EllipseOutline(const Rect& box, float tolerance) {
    std::vector<Vector2> out;
    Vector2 radii = box.size() * 0.5f;
    const float circle = 2.0f * Mathf::PI;
    int segments = std::max(kMinClosedSegments, ShapeTessellator::ArcSegments(
                                                    std::max(radii.x, radii.y), circle, tolerance));
    AppendArc(out, box.center(), radii, 0.0f, circle, segments);
    out.pop_back();  // the last point repeats the first
    return out;
}

std::vector<Vector2> StarOutline(const Rect& box, int points, float innerRadius) {
    int corners = std::max(points, 2) * 2;
    Vector2 outer = box.size() * 0.5f;
    std::vector<Vector2> out;
    for (int i = 0; i < corners; ++i) {
        float a = Mathf::PI * 0.5f + 2.0f * Mathf::PI * static_cast<float>(i) / corners;
        float scale = i % 2 == 0 ? 1.0f : innerRadius;
        out.push_back(box.center() + Vector2(std::cos(a) * outer.x, std::sin(a) * outer.y) * scale);
    }
    return out;
}

float SignedArea(const std::vector<Vector2>& outline) {
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        area += Vector2::Cross(outline[i], outline[(i + 1) % outline.size()]);
    }
    return area * 0.5f;
}

std::vector<Vector2> PolygonOutline(const Rect& box, const std::vector<Vector2>& points) {
    std::vector<Vector2> out;
    for (Vector2 p : points)
        out.push_back(box.min() + Vector2::Scale(p, box.size()));
    if (SignedArea(out) < 0.0f) std::reverse(out.begin(), out.end());
    return out;
}

void DropRepeatedPoints(std::vector<Vector2>& outline) {
    std::vector<Vector2> kept;
    for (Vector2 p : outline) {
        if (kept.empty() || (p - kept.back()).sqrMagnitude() > 1e-6f) kept.push_back(p);
    }
    while (kept.size() > 1 && (kept.front() - kept.back()).sqrMagnitude() <= 1e-6f)
        kept.pop_back();
    outline = std::move(kept);
}

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// Builds one shape's triangles in pixels; colours come from the shape's fill or gradient.
class ShapeBuilder {
public:
    ShapeBuilder(const SpriteShape& shape, const Rect& box, SpriteMesh& mesh)
        : shape_(shape), box_(box), mesh_(mesh) {}

    int Add(Vector2 p, Color c) {
        mesh_.positions.push_back(p);
        mesh_.colors.push_back(c);
        return static_cast<int>(mesh_.positions.size()) - 1;
    }

    Color ColorAt(Vector2 p) const {
        switch (shape_.gradient) {
            case GradientDirection::Vertical:
                return Color::Lerp(shape_.color, shape_.gradientTo, (p.y - box_.y) / box_.height);
            case GradientDirection::Horizontal:
                return Color::Lerp(shape_.color, shape_.gradientTo, (p.x - box_.x) / box_.width);
            case GradientDirection::None:
                break;
        }
        return shape_.color;
    }

    // Polygons may be concave and are ear-clipped; every other kind is convex or star-shaped
    // about its average point and gets a fan from there. (Cutting convex shapes into strips
    // across would give fewer rows to fill, but their long slivers leave cracks in SDL's
    // software renderer.)
    void Fill(const std::vector<Vector2>& outline, Color flat, bool useGradient) {
        if (shape_.kind == ShapeKind::Polygon) {
            // The library checked the points; a tiny drawing can still squash them flat.
            Triangulator::Result cut = Triangulator::Triangulate(outline);
            if (cut.ok()) {
                int first = static_cast<int>(mesh_.positions.size());
                for (Vector2 p : outline)
                    Add(p, useGradient ? ColorAt(p) : flat);
                for (int index : cut.triangles)
                    mesh_.indices.push_back(first + index);
                return;
            }
        }
        Vector2 centre;
        for (Vector2 p : outline)
            centre += p;
        centre /= static_cast<float>(outline.size());
        int hub = Add(centre, useGradient ? ColorAt(centre) : flat);
        for (Vector2 p : outline)
            Add(p, useGradient ? ColorAt(p) : flat);
        int n = static_cast<int>(outline.size());
        for (int i = 0; i < n; ++i) {
            mesh_.indices.insert(mesh_.indices.end(), {hub, hub + 1 + i, hub + 1 + (i + 1) % n});
        }
    }

    // A strip between two outlines of the same point count; `innerAlpha`/`outerAlpha` scale
    // the colour's alpha on each side (a fringe fades to zero).
    void Strip(const std::vector<Vector2>& inner, const std::vector<Vector2>& outer, Color flat,
               bool useGradient, float innerAlpha, float outerAlpha) {
        int first = static_cast<int>(mesh_.positions.size());
        int n = static_cast<int>(inner.size());
        for (int i = 0; i < n; ++i) {
            Color ci = useGradient ? ColorAt(inner[i]) : flat;
            Color co = useGradient ? ColorAt(outer[i]) : flat;
            Add(inner[i], WithAlpha(ci, ci.a * innerAlpha));
            Add(outer[i], WithAlpha(co, co.a * outerAlpha));
        }
        for (int i = 0; i < n; ++i) {
            int a = first + 2 * i;
            int b = first + 2 * ((i + 1) % n);
            mesh_.indices.insert(mesh_.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }

    size_t indexCount() const { return mesh_.indices.size(); }

private:
    const SpriteShape& shape_;
    Rect box_;
    SpriteMesh& mesh_;
};

// The shadow's blur hides small chord errors, so it gets its own, coarser outline. Returns the
// index range of its core.
std::pair<size_t, size_t> AppendShadow(ShapeBuilder& builder, const SpriteShape& shape,
                                       const Rect& box, Vector2 offset) {
    float shorter = std::min(box.width, box.height);
    float blur = std::max(kFringePixels, shape.shadow.softness * shorter);
    float tolerance = std::max(ShapeTessellator::kCurveTolerancePixels,
                               blur * kShadowAlphaError / shape.shadow.color.a);
    std::vector<Vector2> shifted = ShapeTessellator::Outline(shape, box, tolerance);
    const size_t coreFrom = builder.indexCount();
    if (shifted.size() < 3) return {coreFrom, coreFrom};
    for (Vector2& p : shifted)
        p += offset;
    std::vector<Vector2> core = ShapeTessellator::Offset(shifted, -blur * 0.5f);
    builder.Fill(core, shape.shadow.color, false);
    const size_t coreTo = builder.indexCount();
    builder.Strip(core, ShapeTessellator::Offset(shifted, blur * 0.5f), shape.shadow.color, false,
                  1.0f, 0.0f);
    return {coreFrom, coreTo};
}

// Whether the shape, drawn opaque over its own shadow, hides the shadow's core: a convex fill
// covers its outline shrunk by half the blur and moved by less than that (less a pixel for
// the outlines' chord errors and rounding).
bool HidesShadowCore(const SpriteShape& shape, const Rect& box, Vector2 offset) {
    bool convex = shape.kind != ShapeKind::Polygon && shape.kind != ShapeKind::Star;
    bool opaque = shape.color.a >= 1.0f &&
                  (shape.gradient == GradientDirection::None || shape.gradientTo.a >= 1.0f);
    float blur = std::max(kFringePixels, shape.shadow.softness * std::min(box.width, box.height));
    return convex && opaque && shape.outlineWidth <= 0.0f &&
           offset.magnitude() <= blur * 0.5f - ShapeTessellator::kCurveTolerancePixels - 0.05f;
}

bool Invisible(const SpriteShape& shape) {
    return shape.color.a <= 0.0f &&
           (shape.gradient == GradientDirection::None || shape.gradientTo.a <= 0.0f);
}

void AppendRing(ShapeBuilder& builder, const std::vector<Vector2>& outline, float width) {
    std::vector<Vector2> inner = ShapeTessellator::Offset(outline, -width);
    builder.Strip(inner, outline, Color(), true, 1.0f, 1.0f);
    builder.Strip(outline, ShapeTessellator::Offset(outline, kFringePixels), Color(), true, 1.0f,
                  0.0f);
    builder.Strip(inner, ShapeTessellator::Offset(outline, -width - kFringePixels), Color(), true,
                  1.0f, 0.0f);
}

// The shape itself: a filled outline with its fringe, or a ring. A see-through shape draws
// nothing here and only casts its shadow (glows, soft spots).
void AppendBody(ShapeBuilder& builder, const SpriteShape& shape, const Rect& box) {
    if (Invisible(shape)) return;
    std::vector<Vector2> outline = ShapeTessellator::Outline(shape, box);
    if (outline.size() < 3) return;
    if (shape.outlineWidth > 0.0f) {
        float shorter = std::min(box.width, box.height);
        AppendRing(builder, outline, std::max(kFringePixels, shape.outlineWidth * shorter));
        return;
    }
    builder.Fill(outline, Color(), true);
    builder.Strip(outline, ShapeTessellator::Offset(outline, kFringePixels), Color(), true, 1.0f,
                  0.0f);
}

// Mirrors this shape's triangles into the opaque-tint list, leaving out the hidden ones; the
// list starts as a copy of the earlier shapes' triangles once something is left out.
void KeepOpaqueIndices(SpriteMesh& mesh, size_t firstIndex, std::pair<size_t, size_t> hidden) {
    if (mesh.opaqueIndices.empty() && hidden.first == hidden.second) return;
    if (mesh.opaqueIndices.empty())
        mesh.opaqueIndices.assign(mesh.indices.begin(),
                                  mesh.indices.begin() + static_cast<std::ptrdiff_t>(firstIndex));
    for (size_t i = firstIndex; i < mesh.indices.size(); ++i) {
        if (i < hidden.first || i >= hidden.second) mesh.opaqueIndices.push_back(mesh.indices[i]);
    }
}

}  // namespace

int ShapeTessellator::ArcSegments(float radius, float angle, float tolerance) {
    if (!(radius > tolerance)) return 1;
    float step = 2.0f * std::acos(1.0f - tolerance / radius);
    return std::clamp(static_cast<int>(std::ceil(angle / step)), 1, kMaxArcSegments);
}

std::vector<Vector2> ShapeTessellator::Outline(const SpriteShape& shape, const Rect& boxPixels,
                                               float tolerance) {
    float shorter = std::min(boxPixels.width, boxPixels.height);
    std::vector<Vector2> outline;
    switch (shape.kind) {
        case ShapeKind::Rect:
            outline = RoundedRectOutline(boxPixels, 0.0f, tolerance);
            break;
        case ShapeKind::RoundedRect:
            outline = RoundedRectOutline(boxPixels, shape.cornerRadius * shorter, tolerance);
            break;
        case ShapeKind::Capsule:
            outline = RoundedRectOutline(boxPixels, shorter * 0.5f, tolerance);
            break;
        case ShapeKind::Ellipse:
            outline = EllipseOutline(boxPixels, tolerance);
            break;
        case ShapeKind::Polygon:
            outline = PolygonOutline(boxPixels, shape.points);
            break;
        case ShapeKind::Star:
            outline = StarOutline(boxPixels, shape.starPoints, shape.starInnerRadius);
            break;
    }
    DropRepeatedPoints(outline);
    return outline;
}

std::vector<Vector2> ShapeTessellator::Offset(const std::vector<Vector2>& outline, float distance) {
    constexpr float kMiterLimit = 0.25f;  // sharp star tips would otherwise shoot far out
    size_t n = outline.size();
    std::vector<Vector2> out(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = outline[(i + n - 1) % n];
        Vector2 next = outline[(i + 1) % n];
        Vector2 p = outline[i];
        Vector2 n0 = Vector2(p.y - prev.y, prev.x - p.x).normalized();
        Vector2 n1 = Vector2(next.y - p.y, p.x - next.x).normalized();
        Vector2 bisector = (n0 + n1).normalized();
        float cosHalf = std::max(Vector2::Dot(bisector, n0), kMiterLimit);
        out[i] = p + bisector * (distance / cosHalf);
    }
    return out;
}

void ShapeTessellator::Append(const SpriteShape& shape, Vector2 pixelSize, SpriteMesh& mesh) {
    Rect box(shape.box.x * pixelSize.x, shape.box.y * pixelSize.y, shape.box.width * pixelSize.x,
             shape.box.height * pixelSize.y);
    size_t first = mesh.positions.size();
    size_t firstIndex = mesh.indices.size();
    ShapeBuilder builder(shape, box, mesh);
    std::pair<size_t, size_t> hidden{firstIndex, firstIndex};
    if (shape.shadow.color.a > 0.0f) {
        Vector2 offset = Vector2::Scale(shape.shadow.offset, pixelSize);
        std::pair<size_t, size_t> core = AppendShadow(builder, shape, box, offset);
        if (HidesShadowCore(shape, box, offset)) hidden = core;
    }
    AppendBody(builder, shape, box);
    KeepOpaqueIndices(mesh, firstIndex, hidden);
    for (size_t i = first; i < mesh.positions.size(); ++i) {
        mesh.positions[i] =
            Vector2(mesh.positions[i].x / pixelSize.x, mesh.positions[i].y / pixelSize.y);
    }
}
