// RectCloneSize: keeps the object's UI rectangle as large as another one (`follow`) and, with
// `applyPositon`, on its position. It listens to the followed rectangle's size changes through
// a ContentDimensionChangeCallBack it adds there. With `smaller` the rectangle takes the
// followed size exactly; without, it only ever grows.
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class RectCloneSize : public Behaviour {
    LOODASH_COMPONENT("RectCloneSize")

public:
    void Visit(FieldVisitor& v) override;
    void Awake() override;

    // Matches the followed rectangle now.
    void Resize();
    // The object's own UI rectangle, looked up on first use; null when it has none.
    RectTransform* uiRect();

    bool smaller = false;
    bool applyPositon = true;
    Ref<RectTransform> follow;

private:
    Ref<RectTransform> _uiRect;
};
