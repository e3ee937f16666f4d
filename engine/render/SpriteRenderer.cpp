// SpriteRenderer: maps the sprite's unit box through the transform and the camera.
#include "engine/render/SpriteRenderer.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Transform.h"

LOODASH_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v("sprite", sprite);
    v("size", size);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
}

void SpriteRenderer::Draw(DrawList& list, const Camera& camera) {
    if (color.a <= 0.0f) return;
    // Mirroring swaps which local corner the unit box starts from.
    float left = (flipX ? 0.5f : -0.5f) * size.x;
    float bottom = (flipY ? 0.5f : -0.5f) * size.y;
    Transform* t = transform();
    Vector2 origin = camera.WorldToScreen(t->TransformPoint(Vector3(left, bottom, 0.0f)));
    Vector2 right = camera.WorldToScreen(t->TransformPoint(Vector3(-left, bottom, 0.0f)));
    Vector2 top = camera.WorldToScreen(t->TransformPoint(Vector3(left, -bottom, 0.0f)));
    list.Sprite(sprite, SpritePlacement{origin, right - origin, top - origin}, color);
}
