// DrawList: records triangles and text in logical screen pixels; sprites are looked up in the
// sprite library, mapped onto their placement and optionally cut at the fill amount.
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Debug.h"
#include "engine/base/Mathf.h"
#include "engine/render/SpriteLibrary.h"

namespace {

// Builds a frame as shared vertex and index arrays plus a list of commands that preserves the
// drawing order. Sprites start as library meshes in a unit box, are clipped there if partly
// filled, and only then are placed on screen and tinted. Every path that adds triangles first
// calls BeginTriangles, which extends the current run or opens a new one and returns the offset to
// add to local indices. It must run before the arrays grow, because it reads their sizes as the
// starting points.
struct UnitVertex {
    Vector2 position;
    Color color;
};

UnitVertex LerpVertex(const UnitVertex& a, const UnitVertex& b, float t) {
    return {Vector2::LerpUnclamped(a.position, b.position, t), Color::Lerp(a.color, b.color, t)};
}

// The part of a triangle left of u = fill (one step of polygon clipping): at most 4 corners.
struct ClippedPolygon {
    UnitVertex corners[4];
    int count = 0;
};

// Walks the edges a to b, keeping each inside corner and adding a point where an edge crosses the
// fill line. For (0,0), (1,0), (0,1) and fill 0.5 it yields (0,0), (0.5,0), (0.5,0.5), (0,1), in
// the original winding.
ClippedPolygon ClipLeftOf(const UnitVertex (&triangle)[3], float fill) {
    ClippedPolygon kept;
    for (int i = 0; i < 3; ++i) {
        const UnitVertex& a = triangle[i];
        const UnitVertex& b = triangle[(i + 1) % 3];
        bool aIn = a.position.x <= fill;
        bool bIn = b.position.x <= fill;
        if (aIn) kept.corners[kept.count++] = a;
        if (aIn != bIn) {
            // The divisor cannot be zero, since this runs only when a and b lie on different sides
            // of the fill line.
            float t = (fill - a.position.x) / (b.position.x - a.position.x);
            kept.corners[kept.count++] = LerpVertex(a, b, t);
        }
    }
    return kept;
}

}  // namespace

void DrawList::Sprite(const std::string& sprite, const Rect& rect, Color tint, float rotationDeg,
                      float fillAmount) {
    float radians = rotationDeg * Mathf::Deg2Rad;
    Vector2 axisX = Vector2(std::cos(radians), std::sin(radians)) * rect.width;
    Vector2 axisY = Vector2(-std::sin(radians), std::cos(radians)) * rect.height;
    // Stepping back half of both axes from the centre makes the sprite turn about its middle
    // rather than a corner.
    Vector2 origin = rect.center() - (axisX + axisY) * 0.5f;
    Sprite(sprite, SpritePlacement{origin, axisX, axisY}, tint, fillAmount);
}

void DrawList::Sprite(const std::string& sprite, const SpritePlacement& placement, Color tint,
                      float fillAmount) {
    if (!(fillAmount > 0.0f)) return;  // also drops NaN
    // Axis lengths give the on-screen size whatever the rotation or flip.
    Vector2 pixelSize(placement.axisX.magnitude(), placement.axisY.magnitude());
    const SpriteMesh& mesh = SpriteLibrary::Get(sprite, pixelSize);
    auto place = [&](const UnitVertex& v) {
        return DrawVertex{
            placement.origin + placement.axisX * v.position.x + placement.axisY * v.position.y,
            v.color * tint};
    };
    const std::vector<int>& indices = mesh.IndicesFor(tint);
    // An uncut sprite shares its mesh vertices between triangles. The clipped path below cannot,
    // because each triangle may gain corners of its own.
    if (fillAmount >= 1.0f) {
        const int base = BeginTriangles(indices.size());
        // Written through plain pointers, which the compiler keeps in registers: the busiest
        // frames place thousands of corners.
        vertices_.resize(vertices_.size() + mesh.positions.size());
        DrawVertex* placed = vertices_.data() + base;
        for (size_t i = 0; i < mesh.positions.size(); ++i)
            placed[i] = place({mesh.positions[i], mesh.colors[i]});
        const size_t firstIndex = indices_.size();
        indices_.resize(firstIndex + indices.size());
        int* out = indices_.data() + firstIndex;
        for (size_t i = 0; i < indices.size(); ++i)
            out[i] = base + indices[i];
        return;
    }
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        UnitVertex triangle[3];
        for (int k = 0; k < 3; ++k) {
            int index = indices[i + k];
            triangle[k] = {mesh.positions[index], mesh.colors[index]};
        }
        ClippedPolygon kept = ClipLeftOf(triangle, fillAmount);
        // Fewer than three corners means that nothing of this triangle lies left of the cut.
        if (kept.count < 3) continue;
        // A polygon of n corners becomes a fan of n - 2 triangles around its first corner: four
        // corners need 6 indices, (0,1,2) and (0,2,3).
        int base = BeginTriangles(static_cast<size_t>(kept.count - 2) * 3);
        for (int k = 0; k < kept.count; ++k)
            vertices_.push_back(place(kept.corners[k]));
        for (int k = 1; k + 1 < kept.count; ++k) {
            indices_.insert(indices_.end(), {base, base + k, base + k + 1});
        }
    }
}

void DrawList::Text(const std::string& utf8, const Rect& rect, float fontSize, Color color,
                    TextAlign align, bool bold) {
    if (utf8.empty() || !(fontSize > 0.0f) || color.a <= 0.0f) return;
    // The text command ends the current triangle run, so later triangles open a new one and are
    // listed after the text. Its index is taken before the push below.
    commands_.push_back({Command::Kind::Text, static_cast<int>(texts_.size()), 1});
    texts_.push_back({utf8, rect, fontSize, color, align, bold});
}

void DrawList::Triangles(const std::vector<DrawVertex>& vertices, const std::vector<int>& indices) {
    // Leftover indices that form no whole triangle are ignored: 7 indices draw two triangles. All
    // used indices are checked before anything is appended, so a bad one leaves the list
    // unchanged.
    size_t whole = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < whole; ++i) {
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) {
            Debug::LogError("DrawList::Triangles: index " + std::to_string(indices[i]) +
                            " is outside the " + std::to_string(vertices.size()) + " vertices");
            return;
        }
    }
    int base = BeginTriangles(whole);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (size_t i = 0; i < whole; ++i)
        indices_.push_back(base + indices[i]);
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    texts_.clear();
    commands_.clear();
}

int DrawList::BeginTriangles(size_t indexCount) {
    if (commands_.empty() || commands_.back().kind != Command::Kind::Triangles) {
        commands_.push_back({Command::Kind::Triangles, static_cast<int>(indices_.size()), 0});
    }
    commands_.back().count += static_cast<int>(indexCount);
    return static_cast<int>(vertices_.size());
}

bool DrawList::SameAs(const DrawList& other) const {
    // Comparing bytes needs a vertex of six floats with no padding, whose content would be
    // undefined. The size check comes first so that memcmp stays within both arrays.
    static_assert(sizeof(DrawVertex) == 6 * sizeof(float), "vertices compare as bytes");
    return vertices_.size() == other.vertices_.size() && indices_ == other.indices_ &&
           commands_ == other.commands_ && texts_ == other.texts_ &&
           (vertices_.empty() || std::memcmp(vertices_.data(), other.vertices_.data(),
                                             vertices_.size() * sizeof(DrawVertex)) == 0);
}
