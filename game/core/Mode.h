// Mode: the two game modes. The running one is GameManager::mode; it decides which level
// asset family loads and which level numbers the menus show.
#pragma once

#include "engine/reflect/FieldVisitor.h"

enum class Mode { DrawPee = 0, RopeRescue = 1 };

LOODASH_ENUM_NAMES(Mode, "DrawPee", "RopeRescue");
