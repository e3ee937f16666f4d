// RoomCatalog: the room decoration catalogue, a data asset ("Data/RoomCatalog": a prefab whose
// root carries this component) with one entry per room and a price per decoration object.
#pragma once

#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Component.h"
#include "game/core/DataRoomObj.h"

class RoomCatalog : public Component {
    LOODASH_COMPONENT("RoomCatalog")

public:
    void Visit(FieldVisitor& v) override { v("dataRoomObjs", dataRoomObjs); }

    std::vector<DataRoomObj> dataRoomObjs;
};
