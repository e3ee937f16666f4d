// eTypeToilet: who a draw-mode toilet admits — men, women, or either.
#pragma once

#include "engine/reflect/FieldVisitor.h"

enum class eTypeToilet { Male = 0, Female = 1, Both = 2 };

LOODASH_ENUM_NAMES(eTypeToilet, "Male", "Female", "Both");
