// BlankBehaviour: registration and self-destruction.
#include "game/toolkit/BlankBehaviour.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Destroy takes the whole object, so its other components go with it.
LOODASH_REGISTER_COMPONENT(BlankBehaviour);

void BlankBehaviour::Destroy() {
    Object::Destroy(gameObject());
}
