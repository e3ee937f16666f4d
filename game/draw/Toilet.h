// Toilet: a draw-mode goal. It admits the first character of a type it accepts whose path
// ends on it, and no one after that. Depends on eTypeToilet and eTypeCharacter.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/eTypeCharacter.h"
#include "game/draw/eTypeToilet.h"

class Toilet : public Behaviour {
    LOODASH_COMPONENT("Toilet")

public:
    void Visit(FieldVisitor& v) override {
        v("eTypeToilet", eTypeToilet);
        v.state("matched", matched);
    }

    // Whether the toilet is for this type at all, taken or not.
    bool Admits(eTypeCharacter eTypeCharacter) const;
    // True, and taken, when this toilet accepts the type and is still free.
    bool Match(eTypeCharacter eTypeCharacter);
    bool IsMatched() const { return matched; }

    ::eTypeToilet eTypeToilet = ::eTypeToilet::Both;

private:
    bool matched = false;
};
