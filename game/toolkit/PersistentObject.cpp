// PersistentObject: marking the object to be kept.
#include "game/toolkit/PersistentObject.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

LOODASH_REGISTER_COMPONENT(PersistentObject);

void PersistentObject::Awake() {
    Object::DontDestroyOnLoad(gameObject());
}
