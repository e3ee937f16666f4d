// MeshFilter: holds the mesh that the object's MeshRenderer draws.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

class MeshFilter : public Component {
    LOODASH_COMPONENT("MeshFilter")

public:
    void Visit(FieldVisitor& v) override { v("mesh", mesh); }

    Mesh mesh;
};
