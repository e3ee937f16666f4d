// DataRoomObj: one room of the room catalogue — its id (the profile keeps the unlocked
// decorations per room id) and its decoration objects, by object index.
#pragma once

#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "game/core/InfoRoomObj.h"

struct DataRoomObj {
    int ID = 0;
    std::vector<InfoRoomObj> infoRoomObjs;

    void Visit(FieldVisitor& v) {
        v("ID", ID);
        v("infoRoomObjs", infoRoomObjs);
    }
};
