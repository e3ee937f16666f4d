// eTypeGoal: what a draw level's characters walk to. With Toilet an arriving character is
// replaced by a win effect at its toilet; with Door it is not.
#pragma once

#include "engine/reflect/FieldVisitor.h"

enum class eTypeGoal { Door = 0, Toilet = 1 };

LOODASH_ENUM_NAMES(eTypeGoal, "Door", "Toilet");
