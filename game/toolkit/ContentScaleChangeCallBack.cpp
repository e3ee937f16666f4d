// ContentScaleChangeCallBack: registration.
#include "game/toolkit/ContentScaleChangeCallBack.h"

#include "engine/assets/ComponentRegistry.h"

// Registers the component type under its class name.
LOODASH_REGISTER_COMPONENT(ContentScaleChangeCallBack);
