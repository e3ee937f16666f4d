// AnimatedButton: the game's button. A press with the primary pointer squashes `tf` (90 % wide,
// a little flatter still), the release restores it, and a click plays the "Button" sound and
// then runs `onClick`. The squash is a plain multiplication (no tween), so the button answers
// in the very frame of the press; `isCLicked` keeps one press from squashing twice.
// A non-interactable button ignores presses, releases and clicks.
#pragma once

#include "engine/base/Vector3.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIBehaviour.h"

class AnimatedButton : public UIBehaviour,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler {
    LOODASH_COMPONENT("AnimatedButton")

public:
    static constexpr Vector3 kPressedScale{0.9f, 0.86f, 0.9f};

    void Visit(FieldVisitor& v) override;

    ActionList<>& onClick() { return m_OnClick; }
    void SetOnClick(ActionList<> onClick) { m_OnClick = std::move(onClick); }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) final;
    void OnPointerClick(const PointerEventData& eventData) final;
    // A click made by code rather than by the pointer; only while active and enabled.
    void Press();

    bool interactable = true;

private:
    void OnClickAction();

    ActionList<> m_OnClick;
    Ref<Transform> tf;
    bool isCLicked = false;
};
