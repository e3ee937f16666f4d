// ContentScaleChangeCallBack: registration.
#include "game/toolkit/ContentScaleChangeCallBack.h"

#include "engine/reflect/ComponentRegistry.h"

// Registers the component, whose Read supplies the lossy scale to compare.
LOODASH_REGISTER_COMPONENT(ContentScaleChangeCallBack);
