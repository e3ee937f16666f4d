// Mesh: triangles in an object's local space with optional texture coordinates and per-vertex
// colours (white when absent). MeshFilter holds one; MeshRenderer draws it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/reflect/FieldVisitor.h"

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<Vector2> uv;
    std::vector<Color> colors;

    void Clear() { *this = Mesh(); }
    // Why the mesh cannot be drawn, or empty when it can.
    std::string Problem() const;

    void Visit(FieldVisitor& v) {
        v("vertices", vertices);
        v("triangles", triangles);
        v("uv", uv);
        v("colors", colors);
    }
};
