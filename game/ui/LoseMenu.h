// LoseMenu: shown when a level is lost — the "Lose" jingle, the pop-in and an interstitial;
// replay, home, or skip the level by watching a rewarded ad (nothing happens without it).
#pragma once

#include "game/ui/EndOfLevelMenu.h"

class LoseMenu : public EndOfLevelMenu {
    LOODASH_COMPONENT("LoseMenu")

public:
    void Awake() override;
    void Show() override;

    void PressedReplayBtn();
    void PressedSkipBtn();

private:
    void SkipLevel();
};
