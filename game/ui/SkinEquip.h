// SkinEquip: equipping a skin, shared by the shop and the try-skin offer. "ChangeSkin" goes out
// first with [type, index] as its data group, so that every view of the characters follows at
// once; the profile learns the new skin only after the listeners have run, which is why they
// read the index from the event and not from the profile.
#pragma once

#include "game/core/eTypeCharacter.h"

class SkinEquip {
public:
    static void Equip(eTypeCharacter type, int index);
    // The equipped skin index of a type.
    static int Equipped(eTypeCharacter type);
};
