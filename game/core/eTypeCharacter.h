// eTypeCharacter: the two kinds of character. It picks the skin list of the profile and the
// catalogue, the toilets that admit a character and the type of a skin reward.
#pragma once

#include "engine/reflect/FieldVisitor.h"

enum class eTypeCharacter { Male = 0, Female = 1 };

LOODASH_ENUM_NAMES(eTypeCharacter, "Male", "Female");
