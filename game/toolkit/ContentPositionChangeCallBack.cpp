// ContentPositionChangeCallBack: registration.
#include "game/toolkit/ContentPositionChangeCallBack.h"

#include "engine/assets/ComponentRegistry.h"

// Registers the component; the header supplies only the value to compare.
LOODASH_REGISTER_COMPONENT(ContentPositionChangeCallBack);
