// WinMenu: the win screen's show, the skin-reward cycle and the buttons.
#include "game/ui/WinMenu.h"

#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/core/GameManager.h"
#include "game/core/UserConfig.h"
#include "game/menukit/UIManager.h"
#include "game/ui/MenuServices.h"
#include "game/ui/MenuWiring.h"

// Runs the win screen on top of a reward cycle kept in UserConfig: the win count and the type and
// index of the offered skin outlive a single show, and TrySkinMenu reads and resets them too.
// Show() counts the win at once; the delayed ShowSkinReward() then reads the new count, picks a
// skin if none is set and fills the bar. The buttons go on through MenuServices and leave the
// cycle alone, except for a replay after its last win.
LOODASH_REGISTER_COMPONENT(WinMenu);

namespace {
// Every skin index of `type` the player does not own, in catalogue order.
std::vector<int> UnownedSkins(int type) {
    // An empty result covers three cases: no catalogue, a type past its end, or everything owned.
    // Only the upper bound is checked, so `type` must not be negative; ChooseNewSkin() passes 0 or
    // 1.
    std::vector<int> unowned;
    const ShopSkinCatalog* catalog = GameManager::Instance()->skinCatalog.get();
    if (!catalog || type >= static_cast<int>(catalog->dataItems.size())) return unowned;
    const int count = static_cast<int>(catalog->dataItems[type].infoItems.size());
    for (int index = 0; index < count; ++index)
        if (!UserConfig::Instance().HasSkin(static_cast<eTypeCharacter>(type), index))
            unowned.push_back(index);
    return unowned;
}

// Swaps each position with a random one between itself and the end, so Range() must leave out its
// upper bound for the index to stay inside. An empty or one-element list is left as it is.
void Shuffle(std::vector<int>& values) {
    const int count = static_cast<int>(values.size());
    for (int i = 0; i + 1 < count; ++i)
        std::swap(values[i], values[Random::Range(i, count)]);
}
}  // namespace

void WinMenu::Visit(FieldVisitor& v) {
    EndOfLevelMenu::Visit(v);
    v("vfx_left", vfx_left);
    v("vfx_right", vfx_right);
    v("progressImg", progressImg);
    v("maleAnim", maleAnim);
    v("femaleAnim", femaleAnim);
    v("rewardObj", rewardObj);
}

void WinMenu::Awake() {
    EndOfLevelMenu::Awake();
    MenuWiring::BindButton(*this, "NextBtn", [this] { PressedNextBtn(); });
    MenuWiring::BindButton(*this, "ReplayBtn", [this] { PressedReplayBtn(); });
}

// The level property is the draw level just played, whichever mode ran.
void WinMenu::Show() {
    UserConfig& profile = UserConfig::Instance();
    MenuServices::SetPropertyLevel(profile.CurLevel() - 1);
    UIMenu::Show();
    MenuServices::PlaySound("Win");
    PopIn();
    if (rewardObj) rewardObj->SetActive(false);
    Invoke([this] { ShowSkinReward(); }, kRewardDelaySeconds);
    // The count rises before the delayed call runs; FillBar() relies on it to include this win.
    profile.SetAmountPlay(profile.AmountPlay() + 1);
    MenuServices::ShowInterstitial("WinLevel", nullptr);
}

void WinMenu::ShowSkinReward() {
    // -1 marks a cycle whose skin is not chosen yet.
    if (UserConfig::Instance().IdSkinReward() == -1) {
        ChooseNewSkin();
        return;
    }
    if (rewardObj) rewardObj->SetActive(true);
    // Checked when the bar is full, even if the player has left the menu meanwhile.
    FillBar().OnComplete([] {
        if (UserConfig::Instance().AmountPlay() == kWinsPerReward)
            UIManager::Instance()->ShowTrySkinMenu();
    });
    ShowRewardCharacter();
}

void WinMenu::ChooseNewSkin() {
    UserConfig& profile = UserConfig::Instance();
    if (!profile.CanRewardSkin()) {
        if (rewardObj) rewardObj->SetActive(false);
        return;
    }
    if (rewardObj) rewardObj->SetActive(true);
    int type = Random::Range(0, 2);
    std::vector<int> candidates = UnownedSkins(type);
    if (candidates.empty()) {
        // Falls back to the other character: type 0 becomes 1, and 1 becomes 0.
        type = 1 - type;
        candidates = UnownedSkins(type);
    }
    if (candidates.empty()) return;
    Shuffle(candidates);
    profile.SetTypeSkinReward(type);
    profile.SetIdSkinReward(candidates.front());
    ShowRewardCharacter();
    FillBar();
}

void WinMenu::ShowRewardCharacter() {
    const UserConfig& profile = UserConfig::Instance();
    const bool male = profile.TypeSkinReward() == 0;
    if (maleAnim) maleAnim->gameObject()->SetActive(male);
    if (femaleAnim) femaleAnim->gameObject()->SetActive(!male);
    MenuServices::WearSkin(male ? maleAnim.get() : femaleAnim.get(), profile.TypeSkinReward(),
                           profile.IdSkinReward());
}

Tween WinMenu::FillBar() {
    if (!progressImg) return {};
    const float wins = static_cast<float>(UserConfig::Instance().AmountPlay());
    // `wins` is a float, so the divisions keep their fraction: on the third win the bar starts at
    // (3 - 1) / 5 = 0.4 and runs to 0.6.
    progressImg->SetFillAmount((wins - 1) / kWinsPerReward);
    return Tweens::DOFillAmount(progressImg.get(), wins / kWinsPerReward, kFillSeconds)
        .SetEase(Ease::Linear);
}

void WinMenu::PressedNextBtn() {
    if (MenuServices::IsModeFinished(MenuServices::RunningMode())) {
        UIManager::Instance()->ShowTransitionModeMenu();
        return;
    }
    MenuServices::Fade([this] { PlayCurrentLevel(); });
}

void WinMenu::PressedReplayBtn() {
    MenuServices::Fade([this] { ReplayLevel(); });
}

void WinMenu::ReplayLevel() {
    UserConfig& profile = UserConfig::Instance();
    // Ends the cycle as TrySkinMenu::EndCycle() does. Below five wins both values stay, so winning
    // the replayed level counts towards the same skin.
    if (profile.AmountPlay() == kWinsPerReward) {
        profile.SetAmountPlay(0);
        profile.SetIdSkinReward(-1);
    }
    // The step back must precede the load: after level 7 is won the current level is 8, and this
    // makes it 7 again.
    const Mode mode = MenuServices::RunningMode();
    MenuServices::SetCurrentLevel(mode, MenuServices::CurrentLevel(mode) - 1);
    PlayCurrentLevel();
}
