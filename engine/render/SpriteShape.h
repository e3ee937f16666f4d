// SpriteShape: one vector shape of a library sprite, in the unit box (0..1, y up). Lengths that
// must not stretch with the drawn rect (corner radius, outline width, shadow softness) are
// fractions of the shape's shorter drawn side. Its fields load through FieldVisitor, so the
// library file uses the same value formats as every other asset. ShapeTessellator turns it into
// triangles.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/reflect/FieldVisitor.h"

enum class ShapeKind { Rect, RoundedRect, Ellipse, Capsule, Polygon, Star };
LOODASH_ENUM_NAMES(ShapeKind, "Rect", "RoundedRect", "Ellipse", "Capsule", "Polygon", "Star");

enum class GradientDirection { None, Vertical, Horizontal };
LOODASH_ENUM_NAMES(GradientDirection, "None", "Vertical", "Horizontal");

// An offset, blurred copy under the shape; drawn when its colour is not transparent.
struct ShapeShadow {
    Vector2 offset{0.0f, -0.03f};  // in the unit box
    Color color = Color::clear();
    float softness = 0.04f;  // blur width, fraction of the shorter side

    void Visit(FieldVisitor& v) {
        v("offset", offset);
        v("color", color);
        v("softness", softness);
    }
};

struct SpriteShape {
    ShapeKind kind = ShapeKind::Rect;
    Rect box{0.0f, 0.0f, 1.0f, 1.0f};
    float cornerRadius = 0.0f;    // rounded rect, fraction of the shorter side
    std::vector<Vector2> points;  // polygon corners, 0..1 inside the box
    int starPoints = 5;
    float starInnerRadius = 0.45f;  // fraction of the outer radius
    float outlineWidth = 0.0f;      // > 0: only a ring of this width, fraction of the shorter side

    Color color = Color::white();
    GradientDirection gradient = GradientDirection::None;
    Color gradientTo = Color::white();  // colour at the top (vertical) or right (horizontal)
    ShapeShadow shadow;

    void Visit(FieldVisitor& v) {
        v("shape", kind);
        v("box", box);
        v("radius", cornerRadius);
        v("points", points);
        v("starPoints", starPoints);
        v("innerRadius", starInnerRadius);
        v("outline", outlineWidth);
        v("color", color);
        v("gradient", gradient);
        v("gradientTo", gradientTo);
        v("shadow", shadow);
    }
};
