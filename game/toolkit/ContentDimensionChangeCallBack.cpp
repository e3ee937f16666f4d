// ContentDimensionChangeCallBack: registration.
#include "game/toolkit/ContentDimensionChangeCallBack.h"

#include "engine/reflect/ComponentRegistry.h"

// Registers the component; its one override forwards size changes to the list.
LOODASH_REGISTER_COMPONENT(ContentDimensionChangeCallBack);
