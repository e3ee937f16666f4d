// ServiceRoot: the deferred move of a service's root object to the kept scene.
#include "game/services/ServiceRoot.h"

#include "engine/scene/Component.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

void ServiceRoot::KeepAcrossLoads(Component& service) {
    Ref<GameObject> root = service.transform()->root()->gameObject();
    MainThreadQueue::Post([root] {
        if (root) Object::DontDestroyOnLoad(root.get());
    });
}
