// GameplayVariables: the preference keys of the player's scalar values. Saved games depend
// on these exact texts, so every reader and writer of the profile goes through them.
#pragma once

class GameplayVariables {
public:
    static constexpr const char* bestLevel = "bestLevel";
    static constexpr const char* bestLevelRopeRescue = "bestLevelRopeRescue";
    static constexpr const char* music = "music";
    static constexpr const char* sound = "sound";
    static constexpr const char* vibrate = "vibrate";
    static constexpr const char* retendDay = "retendDay";
    static constexpr const char* dayPlayed = "dayPlayed";
    static constexpr const char* coin = "coin";
    static constexpr const char* rate = "rate";
    static constexpr const char* hasAds = "hasAds";
    static constexpr const char* dailyLogin = "dailyLogin";
    static constexpr const char* lastTimeOpen = "lastTimeOpen";
    static constexpr const char* totalSpend = "totalSpend";
    static constexpr const char* totalEarn = "totalEarn";
    static constexpr const char* amountPlay = "amountPlay";
    static constexpr const char* skinMaleUsing = "skinMaleUsing";
    static constexpr const char* skinFemaleUsing = "skinFemaleUsing";
    static constexpr const char* typeSkinReward = "typeSkinReward";
    static constexpr const char* idSkinReward = "idSkinReward";
    static constexpr const char* ropeTutorialDone = "ropeTutorialDone";
};
