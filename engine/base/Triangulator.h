// Triangulator: ear clipping of a simple polygon outline into triangles, and merging of
// those triangles into convex pieces. Physics turns concave collider paths into convex
// fixtures with it; mesh code fills outlines with it.
// Either winding is accepted and straight-through collinear points are tolerated (they
// simply end up in no triangle); self-intersecting, folded or flat outlines are refused
// with a reason instead of producing garbage.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Vector2.h"

class Triangulator {
public:
    struct Result {
        // Index triples into the outline, each triangle counter-clockwise.
        std::vector<int> triangles;
        // Why the outline was refused; empty on success.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    static Result Triangulate(const std::vector<Vector2>& outline);

    // Greedily joins triangles that share an edge while the joined piece stays convex and
    // has at most `maxVertices` corners. Each piece is a counter-clockwise index ring.
    static std::vector<std::vector<int>> MergeConvex(const std::vector<Vector2>& outline,
                                                     const std::vector<int>& triangles,
                                                     int maxVertices);
};
