// BlankBehaviour: registration and self-destruction.
#include "game/toolkit/BlankBehaviour.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Registers the component; Destroy removes the whole object, other components included.
LOODASH_REGISTER_COMPONENT(BlankBehaviour);

void BlankBehaviour::Destroy() {
    Object::Destroy(gameObject());
}
