// WinMenu: shown when a level is won (the current level already points at the next one) —
// the "Win" jingle, the pop-in, an interstitial, and the skin-reward cycle: every win adds
// one to the count and fills a fifth of the bar 0.3 s after the show; the first win of a
// cycle picks the skin on offer, the fifth opens the try-skin offer once the bar is full.
// Buttons: next level, replay the level just won (resetting a finished cycle), home.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/ui/EndOfLevelMenu.h"

class WinMenu : public EndOfLevelMenu {
    LOODASH_COMPONENT("WinMenu")

public:
    static constexpr int kWinsPerReward = 5;
    static constexpr float kRewardDelaySeconds = 0.3f;
    static constexpr float kFillSeconds = 1.0f;

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Show() override;

    void PressedNextBtn();
    void PressedReplayBtn();

private:
    void ShowSkinReward();
    void ChooseNewSkin();
    // Shows the reward character of the chosen type in the chosen skin.
    void ShowRewardCharacter();
    // Fills the bar from the previous count to the current one.
    Tween FillBar();
    void ReplayLevel();

    Ref<GameObject> vfx_left;
    Ref<GameObject> vfx_right;
    Ref<Image> progressImg;
    Ref<SkeletonGraphic> maleAnim;
    Ref<SkeletonGraphic> femaleAnim;
    Ref<GameObject> rewardObj;
};
