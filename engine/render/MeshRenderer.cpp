// MeshRenderer: local vertices → world → screen, colours tinted by the material.
#include "engine/render/MeshRenderer.h"

#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

// Draws the mesh of the sibling MeshFilter, which is looked up on every Draw. The mesh must pass
// its own Problem() check before its vertices are projected through the camera and passed to
// DrawList with its triangle indices.
LOODASH_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v("material", material);
}

void MeshRenderer::Draw(DrawList& list, const Camera& camera) {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || filter->mesh.triangles.empty()) return;
    const Mesh& mesh = filter->mesh;
    std::string problem = mesh.Problem();
    if (!problem.empty()) {
        // Logs only when the message differs from the last one, so a broken mesh does not log
        // every frame. A successful check clears the memory, and the same problem is reported
        // again if it returns.
        if (problem != reportedProblem_) {
            Debug::LogError("MeshRenderer on \"" + name() + "\": " + problem);
        }
        reportedProblem_ = problem;
        return;
    }
    reportedProblem_.clear();
    std::vector<DrawVertex> vertices(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Color color = mesh.colors.empty() ? Color::white() : mesh.colors[i];
        vertices[i] = {camera.WorldToScreen(transform()->TransformPoint(mesh.vertices[i])),
                       color * material.color};
    }
    list.Triangles(vertices, mesh.triangles);
}
