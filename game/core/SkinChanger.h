// SkinChanger: dresses a character skeleton inside a level in the equipped skin of its type
// (the catalogue's `idWin` name) when the level starts. An equipped index the catalogue does
// not have is reported and the skeleton keeps its own skin.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/eTypeCharacter.h"

class SkinChanger : public Behaviour {
    LOODASH_COMPONENT("SkinChanger")

public:
    void Visit(FieldVisitor& v) override;
    void Start() override;

    ::eTypeCharacter eTypeCharacter = ::eTypeCharacter::Male;
    Ref<SkeletonAnimation> skeletonAnimation;

private:
    std::string wornSkin;  // what Start dressed the skeleton in (the driver reads it)
};
