// Toilet: the admission rule.
#include "game/draw/Toilet.h"

#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(Toilet);

bool Toilet::Match(eTypeCharacter eTypeCharacter) {
    bool admits = eTypeToilet == ::eTypeToilet::Both ||
                  static_cast<int>(eTypeToilet) == static_cast<int>(eTypeCharacter);
    if (!admits || matched) return false;
    matched = true;
    return true;
}
