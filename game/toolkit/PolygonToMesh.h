// PolygonToMesh: shows the outline of the object's 2D polygon collider (first path) as a
// filled mesh, with texture coordinates of the local positions scaled by 1 / each entry of
// `textureScale` (at least 0.001), and draws the outline with the object's line renderer
// when it has one. Built when the object is created.
#pragma once

#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

class PolygonToMesh : public Behaviour {
    LOODASH_COMPONENT("PolygonToMesh")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override { UpdateMesh(); }

    // Rebuilds the mesh (and the outline) from the collider as it is now.
    void UpdateMesh();
    // The texture-coordinate scale `textureScale` gives.
    float UvScale() const;

    Material material;
    std::vector<float> textureScale{1.3157895f};
    bool validate = false;  // kept for authored content; it changes nothing

private:
    bool BuildMesh(const std::vector<Vector2>& outline, Mesh& mesh) const;
    void DrawOutline(const std::vector<Vector2>& outline) const;
};
