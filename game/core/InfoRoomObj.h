// InfoRoomObj: one decoration object of a room in the room catalogue — its coin price. Nothing
// charges it yet: unlocking against the price is not part of the game so far.
#pragma once

#include "engine/reflect/FieldVisitor.h"

struct InfoRoomObj {
    int price = 0;

    void Visit(FieldVisitor& v) { v("price", price); }
};
