// Registers the UI skeleton view so that prefabs can place it.
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(SkeletonGraphic);
