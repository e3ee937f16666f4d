// Registers the world skeleton view so that prefabs can place it.
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(SkeletonAnimation);
