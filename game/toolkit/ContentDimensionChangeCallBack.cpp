// ContentDimensionChangeCallBack: registration.
#include "game/toolkit/ContentDimensionChangeCallBack.h"

#include "engine/assets/ComponentRegistry.h"

// Registers the component; its one handler is inline in the header.
LOODASH_REGISTER_COMPONENT(ContentDimensionChangeCallBack);
