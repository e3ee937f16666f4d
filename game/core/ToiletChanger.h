// ToiletChanger: keeps a toilet's skeleton in its setup look. It resets the skeleton's slots when
// the level starts and again whenever a female skin is equipped ("ChangeSkin" with type 1);
// male skins leave it alone. A toilet without a skeleton has nothing to reset.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"

class ToiletChanger : public Behaviour {
    LOODASH_COMPONENT("ToiletChanger")

public:
    void Visit(FieldVisitor& v) override;
    void Start() override;

    Ref<SkeletonAnimation> anim;

private:
    void ChangeSkin();
    void ResetSlots();
};
