// ShapeTessellator: turns a SpriteShape into coloured triangles for a given drawn size. Outlines
// are built in pixels so corner radii stay round whatever the rect's aspect, curves get enough
// segments to look smooth, and every edge gets a one-pixel fading fringe that stands in for
// anti-aliasing. Soft shadows use the same fringe, only wider.
#pragma once

#include <vector>

#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteShape.h"

class ShapeTessellator {
public:
    // Appends the shape to `mesh` in unit-box coordinates; `pixelSize` is the drawn size of the
    // whole unit box.
    static void Append(const SpriteShape& shape, Vector2 pixelSize, SpriteMesh& mesh);

    // How far a chord may stray from the curve it stands for, in pixels: under the fringe's
    // width, so curves look round at any size.
    static constexpr float kCurveTolerancePixels = 0.5f;

    // Segments for an arc of `angle` radians and `radius` pixels so that no chord strays more
    // than `tolerance` pixels from the curve (one for arcs smaller than that, 48 at most).
    static int ArcSegments(float radius, float angle, float tolerance = kCurveTolerancePixels);
    // The shape's outline in pixels, counter-clockwise, without repeated points.
    static std::vector<Vector2> Outline(const SpriteShape& shape, const Rect& boxPixels,
                                        float tolerance = kCurveTolerancePixels);
    // Every point pushed `distance` pixels outward (inward when negative), keeping edges parallel.
    static std::vector<Vector2> Offset(const std::vector<Vector2>& outline, float distance);
};
