// ContentRotationChangeCallBack: registration.
#include "game/toolkit/ContentRotationChangeCallBack.h"

#include "engine/reflect/ComponentRegistry.h"

// Registers the component, whose Read supplies the world rotation to compare.
LOODASH_REGISTER_COMPONENT(ContentRotationChangeCallBack);
