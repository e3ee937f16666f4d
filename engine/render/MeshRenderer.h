// MeshRenderer: draws the MeshFilter mesh of its object through the transform, with the vertex
// colours multiplied by the material colour. A mesh that cannot be drawn is reported once and
// skipped until it changes.
#pragma once

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class MeshRenderer : public Renderer {
    LOODASH_COMPONENT("MeshRenderer")

public:
    void Visit(FieldVisitor& v) override;
    void Draw(DrawList& list, const Camera& camera) override;

    Material material;

private:
    std::string reportedProblem_;
};
