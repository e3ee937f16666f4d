// Toilet: the admission rule.
#include "game/draw/Toilet.h"

#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(Toilet);

bool Toilet::Admits(eTypeCharacter eTypeCharacter) const {
    return eTypeToilet == ::eTypeToilet::Both ||
           static_cast<int>(eTypeToilet) == static_cast<int>(eTypeCharacter);
}

bool Toilet::Match(eTypeCharacter eTypeCharacter) {
    if (!Admits(eTypeCharacter) || matched) return false;
    matched = true;
    return true;
}
