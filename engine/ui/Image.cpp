// Drawing an image: a library sprite or a plain rectangle, cut at the fill amount.
#include "engine/ui/Image.h"

#include <vector>

#include "engine/base/Mathf.h"
#include "engine/reflect/ComponentRegistry.h"

// Draws an image in one call: Draw works out the tint and fill, gives up early when nothing would
// show, and passes the placement on to the sprite renderer or, without a sprite name, to two
// triangles built here. Only a Filled image uses the stored fill amount.
LOODASH_REGISTER_COMPONENT(Image);

namespace {
void DrawPlainRectangle(DrawList& list, const SpritePlacement& at, Color tint, float fill) {
    Vector2 width = at.axisX * fill;
    std::vector<DrawVertex> corners = {{at.origin, tint},
                                       {at.origin + width, tint},
                                       {at.origin + width + at.axisY, tint},
                                       {at.origin + at.axisY, tint}};
    list.Triangles(corners, {0, 1, 2, 0, 2, 3});
}
}  // namespace

void Image::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v("sprite", sprite_);
    v("type", type_);
    v("fillAmount", fillAmount_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::Draw(DrawList& list) const {
    Color tint = drawColor();
    // Assets may write any fill; NaN shows nothing.
    float fill = type_ == Type::Filled ? Mathf::Clamp01(fillAmount_) : 1.0f;
    // Every comparison with NaN is false, so !(fill > 0) also stops a NaN fill, which fill <= 0
    // would let through.
    if (!(fill > 0.0f) || tint.a <= 0.0f || !rectTransform()) return;
    SpritePlacement at = ScreenPlacement();
    if (sprite_.empty())
        DrawPlainRectangle(list, at, tint, fill);
    else
        list.Sprite(sprite_, at, tint, fill);
}
