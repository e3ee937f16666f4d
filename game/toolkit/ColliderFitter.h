// ColliderFitter<C>: the shared part of the collider fitters — when the object is created it
// takes (or adds) its collider of kind C and its UI rectangle and fits the collider to the
// rectangle, and fits again every time the rectangle's size changes. The kinds say how a
// collider fits a rectangle. Nothing happens without a collider or a rectangle.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

template <class C>
class ColliderFitter : public UIBehaviour {
public:
    void Awake() override {
        collider_ = GetComponent<C>();
        if (!collider_) collider_ = gameObject()->template AddComponent<C>();
        uiRect_ = dynamic_cast<RectTransform*>(transform());
        Fit();
    }
    void OnRectTransformDimensionsChange() override { Fit(); }

    void Fit() {
        if (collider_ && uiRect_) FitTo(*collider_, uiRect_->rect());
    }

protected:
    virtual void FitTo(C& collider, const Rect& rect) = 0;

    Ref<C> collider_;
    Ref<RectTransform> uiRect_;
};
