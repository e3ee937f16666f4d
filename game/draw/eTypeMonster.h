// eTypeMonster: a monster's colour; it picks the sound the monster makes when it wakes.
#pragma once

#include "engine/reflect/FieldVisitor.h"

enum class eTypeMonster { Blue = 0, Green = 1, Orange = 2 };

LOODASH_ENUM_NAMES(eTypeMonster, "Blue", "Green", "Orange");
