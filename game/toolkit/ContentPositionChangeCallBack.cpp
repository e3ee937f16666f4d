// ContentPositionChangeCallBack: registration.
#include "game/toolkit/ContentPositionChangeCallBack.h"

#include "engine/reflect/ComponentRegistry.h"

// Registers the component, whose Read supplies the world position to compare.
LOODASH_REGISTER_COMPONENT(ContentPositionChangeCallBack);
