// UIBehaviour: the base of components that live on a UI rectangle. Besides the usual
// behaviour callbacks they hear when their object's RectTransform changes size (a parent
// resized, anchors or size set, the screen changed), which layout helpers such as collider
// fitters rely on.
#pragma once

#include "engine/scene/Behaviour.h"

class UIBehaviour : public Behaviour {
public:
    // The object's rectangle now has a different width or height than at the last layout.
    virtual void OnRectTransformDimensionsChange() {}
};
