// ObstacleController: only its registry entry, so level assets can name it.
#include "game/rope/ObstacleController.h"

#include "engine/reflect/ComponentRegistry.h"

LOODASH_REGISTER_COMPONENT(ObstacleController);
