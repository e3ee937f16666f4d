// RopeNavigatorController: the transform is looked up once, since the rope reads it every step.
#include "game/rope/RopeNavigatorController.h"

#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(RopeNavigatorController);

Transform* RopeNavigatorController::CacheTransform() {
    if (!cacheTransform_) cacheTransform_ = transform();
    return cacheTransform_;
}
