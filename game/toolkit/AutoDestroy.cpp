// AutoDestroy: the one-time delayed despawn.
#include "game/toolkit/AutoDestroy.h"

#include "engine/pool/ObjectPool.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Queues a single delayed call in Start; DestroyObj then hands over the whole object, not just
// this component.
LOODASH_REGISTER_COMPONENT(AutoDestroy);

void AutoDestroy::Start() {
    Invoke([this] { DestroyObj(); }, duration);
}

void AutoDestroy::DestroyObj() {
    ObjectPool::Despawn(gameObject());
}
