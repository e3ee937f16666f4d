// eTypeSwitch: a floor switch's colour label, for level design only (no behaviour reads it).
#pragma once

#include "engine/reflect/FieldVisitor.h"

enum class eTypeSwitch { Yellow = 0, Red = 1, Blue = 2 };

LOODASH_ENUM_NAMES(eTypeSwitch, "Yellow", "Red", "Blue");
