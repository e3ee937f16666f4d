// RoomCatalog: registered so that data assets can carry it.
#include "game/core/RoomCatalog.h"

#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(RoomCatalog);
