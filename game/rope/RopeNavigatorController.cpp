// RopeNavigatorController: the transform is looked up once, since the rope reads it every step.
#include "game/rope/RopeNavigatorController.h"

Transform* RopeNavigatorController::CacheTransform() {
    if (!cacheTransform_) cacheTransform_ = transform();
    return cacheTransform_;
}
