// Toilet: a draw-mode goal. It admits the first character of a type it accepts whose path
// ends on it, and no one after that.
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

    // True, and taken, when this toilet accepts the type and is still free.
    bool Match(eTypeCharacter eTypeCharacter);
    bool IsMatched() const { return matched; }

    ::eTypeToilet eTypeToilet = ::eTypeToilet::Both;

private:
    bool matched = false;
};
