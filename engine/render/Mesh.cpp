// Mesh: the checks that keep a broken mesh from reaching the draw list.
#include "engine/render/Mesh.h"

// The checks run in order and the first failure is returned, so a mesh with several faults reveals
// them one at a time. A mesh with no triangles and no colours or uvs passes.
std::string Mesh::Problem() const {
    if (triangles.size() % 3 != 0) {
        return std::to_string(triangles.size()) + " triangle indices is not a multiple of 3";
    }
    for (int index : triangles) {
        // With 3 vertices the indices 0 to 2 pass and 3 is refused.
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            return "triangle index " + std::to_string(index) + " is outside the " +
                   std::to_string(vertices.size()) + " vertices";
        }
    }
    // Colours, like the uvs below, are all or nothing: none at all, or one per vertex, because
    // MeshRenderer::Draw reads them with the vertex index.
    if (!colors.empty() && colors.size() != vertices.size()) {
        return std::to_string(colors.size()) + " colours for " + std::to_string(vertices.size()) +
               " vertices";
    }
    if (!uv.empty() && uv.size() != vertices.size()) {
        return std::to_string(uv.size()) + " uvs for " + std::to_string(vertices.size()) +
               " vertices";
    }
    return {};
}
