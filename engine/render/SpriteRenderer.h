// SpriteRenderer: draws a sprite of the sprite library centred on its transform, `size` world
// units big before the transform's rotation and scale, tinted by `color`, optionally mirrored.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/render/Renderer.h"

class SpriteRenderer : public Renderer {
    LOODASH_COMPONENT("SpriteRenderer")

public:
    void Visit(FieldVisitor& v) override;
    void Draw(DrawList& list, const Camera& camera) override;

    std::string sprite = "Square";
    Vector2 size{1.0f, 1.0f};
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
};
