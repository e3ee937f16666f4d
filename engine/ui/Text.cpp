// Drawing a label: its rectangle's screen bounds and its size scaled like the canvas.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/ComponentRegistry.h"

// Draw turns a label into one text entry in the draw list, or none when it has nothing to show.
LOODASH_REGISTER_COMPONENT(Text);

namespace {
constexpr Color kDarkGrey{0.196f, 0.196f, 0.196f, 1.0f};

Rect BoundsOf(const SpritePlacement& at) {
    // Under rotation any corner can be the extreme one: origin (0, 0) with axes (3, 4) and (-4, 3)
    // spans x -4 to 3 and y 0 to 7.
    Vector2 corners[] = {at.origin, at.origin + at.axisX, at.origin + at.axisY,
                         at.origin + at.axisX + at.axisY};
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (Vector2 c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}
}  // namespace

Text::Text() {
    SetColor(kDarkGrey);
}

void Text::Visit(FieldVisitor& v) {
    Graphic::Visit(v);
    v("text", text_);
    v("fontSize", fontSize_);
    v("alignment", alignment_);
    v("bold", bold_);
}

void Text::Draw(DrawList& list) const {
    Color tint = drawColor();
    if (text_.empty() || fontSize_ <= 0 || tint.a <= 0.0f || !rectTransform()) return;
    // The absolute value keeps the font size positive under a mirrored scale; size 40 at scale
    // -0.5 draws at 20.
    float pixelsPerUnit = std::fabs(rectTransform()->lossyScale().y);
    list.Text(text_, BoundsOf(ScreenPlacement()), fontSize_ * pixelsPerUnit, tint, alignment_,
              bold_);
}
