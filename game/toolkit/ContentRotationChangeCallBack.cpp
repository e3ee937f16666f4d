// ContentRotationChangeCallBack: registration.
#include "game/toolkit/ContentRotationChangeCallBack.h"

#include "engine/assets/ComponentRegistry.h"

// Registers the component, which reads a rotation where its sibling reads a position.
LOODASH_REGISTER_COMPONENT(ContentRotationChangeCallBack);
