// PolygonToMesh: triangulation, texture coordinates and the renderers.
#include "game/toolkit/PolygonToMesh.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/base/Triangulator.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

// UpdateMesh reads the collider's points, has BuildMesh fill a local mesh, and only then touches
// the renderer, the filter and the line. A missing collider or a failed triangulation is logged
// and returns early, leaving what was shown before in place.
LOODASH_REGISTER_COMPONENT(PolygonToMesh);

namespace {
constexpr float kSmallestUvScale = 0.001f;

// Reusing a component already present lets UpdateMesh run repeatedly without adding duplicates.
template <class T>
T* Ensure(GameObject* go) {
    T* found = go->GetComponent<T>();
    return found ? found : go->AddComponent<T>();
}
}  // namespace

void PolygonToMesh::Visit(FieldVisitor& v) {
    v("material", material);
    v("textureScale", textureScale);
    v("validate", validate);
}

// Divides 1 by each positive entry in turn: 2 and 4 give 0.125, and an empty list gives 1.
float PolygonToMesh::UvScale() const {
    float scale = 1.0f;
    for (float divisor : textureScale) {
        if (divisor <= 0.0f) {
            Debug::LogError("PolygonToMesh on '" + name() + "': textureScale " +
                            std::to_string(divisor) + " is not positive and is skipped");
            continue;
        }
        scale /= divisor;
    }
    // Large divisors are held at the floor: a single 2000 would give 0.0005 and is raised to
    // 0.001.
    return std::max(scale, kSmallestUvScale);
}

bool PolygonToMesh::BuildMesh(const std::vector<Vector2>& outline, Mesh& mesh) const {
    Triangulator::Result triangulated = Triangulator::Triangulate(outline);
    if (!triangulated.ok()) {
        Debug::LogError("PolygonToMesh on '" + name() + "': " + triangulated.error);
        return false;
    }
    const float scale = UvScale();
    mesh.triangles = std::move(triangulated.triangles);
    // Vertices keep the outline's order, because the triangle indices refer to it. At scale 0.5
    // the point (2, 1) gets texture coordinates (1, 0.5).
    for (Vector2 p : outline) {
        mesh.vertices.emplace_back(p.x, p.y, 0.0f);
        mesh.uv.emplace_back(p.x * scale, p.y * scale);
    }
    return true;
}

void PolygonToMesh::UpdateMesh() {
    const auto* collider = GetComponent<PolygonCollider2D>();
    if (!collider) {
        Debug::LogError("PolygonToMesh on '" + name() + "' has no PolygonCollider2D");
        return;
    }
    const std::vector<Vector2> outline = collider->points();
    Mesh mesh;
    if (!BuildMesh(outline, mesh)) return;
    Ensure<MeshRenderer>(gameObject())->material = material;
    Ensure<MeshFilter>(gameObject())->mesh = std::move(mesh);
    DrawOutline(outline);
}

void PolygonToMesh::DrawOutline(const std::vector<Vector2>& outline) const {
    auto* line = GetComponent<LineRenderer>();
    // The line renderer is optional, so its absence is not reported.
    if (!line) return;
    std::vector<Vector3> points(outline.begin(), outline.end());
    line->SetPositionCount(static_cast<int>(points.size()));
    line->SetPositions(points);
}
