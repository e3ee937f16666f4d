// InterAdPlacement: the named moments at which the game may ask for an interstitial. The
// bridge takes placements as text, so callers pass a value's name ("Shop" for the skin shop).
#pragma once

#include <string>

#include "engine/reflect/FieldVisitor.h"

enum class InterAdPlacement {
    AddMoreStar = 0,
    WinGame = 1,
    Shop = 2,
    Chapter = 3,
    Level = 4,
    RetryWinGame = 5,
    RetryAddMoreStar = 6,
    Lose = 7
};

LOODASH_ENUM_NAMES(InterAdPlacement, "AddMoreStar", "WinGame", "Shop", "Chapter", "Level",
                   "RetryWinGame", "RetryAddMoreStar", "Lose");

inline std::string InterAdPlacementName(InterAdPlacement placement) {
    return EnumNames<InterAdPlacement>::names[static_cast<int>(placement)];
}
