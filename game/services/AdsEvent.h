// AdsEvent: the ad lifecycle moments the game reports to analytics (loads, offers, clicks,
// displays, failures and completions of rewarded and interstitial ads). AnalyticsManager maps
// each one to its analytics event name.
#pragma once

#include <string>

#include "engine/reflect/FieldVisitor.h"

enum class AdsEvent {
    RewardLoad = 0,
    RewardOffer = 1,
    RewardClick = 2,
    RewardShow = 3,
    RewardFail = 4,
    RewardComplete = 5,
    InterFail = 6,
    InterImpression = 7,
    InterLoad = 8,
    InterShow = 9,
    InterClick = 10
};

LOODASH_ENUM_NAMES(AdsEvent, "RewardLoad", "RewardOffer", "RewardClick", "RewardShow", "RewardFail",
                   "RewardComplete", "InterFail", "InterImpression", "InterLoad", "InterShow",
                   "InterClick");

// The value's name; a value outside the enum (cast from a number) reads as that number.
inline std::string AdsEventName(AdsEvent event) {
    const int index = static_cast<int>(event);
    if (index < 0 || index >= EnumNames<AdsEvent>::count) return std::to_string(index);
    return EnumNames<AdsEvent>::names[index];
}
