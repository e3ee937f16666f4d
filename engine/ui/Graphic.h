// Graphic: the base of everything a canvas draws (images, text). It has a colour with alpha
// and decides whether it catches the pointer (`raycastTarget`): the event system finds the
// top-most graphic under a press, so an invisible full-screen graphic still blocks input.
// Its RectTransform says where it is; a plain Transform is swapped for one when it wakes.
#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

class Graphic : public UIBehaviour {
public:
    void Visit(FieldVisitor& v) override;
    // Subclasses that override Awake call this one first.
    void Awake() override;

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    // A multiplier on top of the colour, which a Button sets while pressed or disabled.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // Null until the graphic has woken.
    RectTransform* rectTransform() const;
    // Whether the screen point lies on this graphic's rectangle (rotation and scale included).
    bool Raycast(Vector2 screenPoint) const;
    virtual void Draw(DrawList& list) const = 0;

    // An element's rectangle on screen: origin at its lower-left corner, axes along its sides.
    static SpritePlacement PlacementOf(const RectTransform& rt);

protected:
    SpritePlacement ScreenPlacement() const;
    Color drawColor() const { return color_ * stateTint_; }

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Color stateTint_ = Color::white();
};
