// TransitionUI: the full-screen black image of the fade transition. FadeIn darkens it over
// 0.5 s and then runs the caller's action; FadeOut brightens it over 0.5 s. EndFadeIn runs
// the last fade-in's action again, for an animation event at the end of a fade-in.
#pragma once

#include <optional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/Image.h"

class TransitionUI : public Behaviour {
    LOODASH_COMPONENT("TransitionUI")

public:
    static constexpr float kFadeSeconds = 0.5f;

    void Visit(FieldVisitor& v) override { v("fadeImg", fadeImg); }

    void FadeIn(ActionList<> action);
    void FadeOut();
    void EndFadeIn();

private:
    Ref<Image> fadeImg;
    std::optional<ActionList<>> evt;
};
