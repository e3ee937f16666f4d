// SpriteMesh: a sprite of the library tessellated into coloured triangles inside the unit box
// (0..1 on both axes, y up). DrawList maps it onto the screen; SpriteLibrary builds and caches it.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"

struct SpriteMesh {
    std::vector<Vector2> positions;
    std::vector<Color> colors;
    std::vector<int> indices;
    // The triangles to draw under an opaque tint: without the soft shadows' cores that an
    // opaque shape drawn over them hides. Empty when that is every triangle.
    std::vector<int> opaqueIndices;

    const std::vector<int>& IndicesFor(Color tint) const {
        return tint.a >= 1.0f && !opaqueIndices.empty() ? opaqueIndices : indices;
    }
};
