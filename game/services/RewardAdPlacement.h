// RewardAdPlacement: the named moments that offer a rewarded ad. The game's callers pass
// literal placement texts instead, so this enum only names the set.
#pragma once

#include <string>

#include "engine/reflect/FieldVisitor.h"

enum class RewardAdPlacement { BonusCoinWinGame = 0, TryNewSkin = 1, AddStarEndGame = 2 };

LOODASH_ENUM_NAMES(RewardAdPlacement, "BonusCoinWinGame", "TryNewSkin", "AddStarEndGame");

inline std::string RewardAdPlacementName(RewardAdPlacement placement) {
    return EnumNames<RewardAdPlacement>::names[static_cast<int>(placement)];
}
