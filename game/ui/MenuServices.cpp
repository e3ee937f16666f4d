// MenuServices: thin calls into the managers, each guarded against a missing service.
#include "game/ui/MenuServices.h"

#include <optional>

#include "engine/base/Debug.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/ActionList.h"
#include "game/core/FadeMenu.h"
#include "game/core/GameManager.h"
#include "game/core/UserConfig.h"
#include "game/services/SoundManager.h"
#include "game/services/TarvexBridge.h"

namespace {
// Gives the menus one static entry to the fade, sound, ads, level numbers and skins, and keeps no
// state of its own. The mode and the control flag live in GameManager, and the level numbers in
// UserConfig, so each query reads the present value. Callbacks for the ads are wrapped into the
// listener lists that the bridge takes; an empty callback gives an empty list.
ActionList<> ListOf(std::function<void()> action) {
    ActionList<> list;
    if (action) list.AddListener(std::move(action));
    return list;
}
}  // namespace

void MenuServices::Fade(std::function<void()> whileCovered) {
    FadeMenu::Instance()->Fade(std::move(whileCovered));
}

void MenuServices::PlaySound(const std::string& name) {
    // The sound manager is looked up on every call, so one that appears or goes away between calls
    // is handled.
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(name, false, 0, 1);
}

// Without a bridge no ad shows, so the close action runs at once.
void MenuServices::ShowInterstitial(const std::string& placement, std::function<void()> onClose) {
    // Stays unset when the caller passes no action, as the lose menu does, so the bridge can tell
    // "no close action" from a list to invoke. The test comes before the move, which would leave
    // the callback unusable.
    std::optional<ActionList<>> close;
    if (onClose) close = ListOf(std::move(onClose));
    if (TarvexBridge* bridge = TarvexBridge::instance.get())
        bridge->ShowInterstitial(placement, std::move(close), false);
    else if (close)
        close->Invoke();
}

// Without a bridge nothing is watched, so nothing is granted.
void MenuServices::ShowRewarded(const std::string& placement, std::function<void()> onCompleted) {
    // The action is handed over as the completion list, and the last argument is left unset.
    // Callers must therefore put whatever depends on the reward inside the callback, not after
    // this call.
    if (TarvexBridge* bridge = TarvexBridge::instance.get())
        bridge->ShowRewarded(placement, ListOf(std::move(onCompleted)), std::nullopt);
}

void MenuServices::SetPropertyLevel(int level) {
    if (TarvexBridge* bridge = TarvexBridge::instance.get())
        bridge->SetPropertyLevel(std::to_string(level));
}

Mode MenuServices::RunningMode() {
    return GameManager::Instance()->mode;
}

void MenuServices::SetRunningMode(Mode mode) {
    GameManager::Instance()->mode = mode;
}

bool MenuServices::CanControlUI() {
    return GameManager::Instance()->canControlUI;
}

int MenuServices::CurrentLevel(Mode mode) {
    UserConfig& profile = UserConfig::Instance();
    // Each mode has its own counter in the profile. Every mode other than RopeRescue uses the draw
    // counter, here and in SetCurrentLevel, so the two must change together.
    return mode == Mode::RopeRescue ? profile.CurLevelRopeRescue() : profile.CurLevel();
}

void MenuServices::SetCurrentLevel(Mode mode, int level) {
    UserConfig& profile = UserConfig::Instance();
    if (mode == Mode::RopeRescue)
        profile.SetCurLevelRopeRescue(level);
    else
        profile.SetCurLevel(level);
}

int MenuServices::LastLevel(Mode mode) {
    return mode == Mode::RopeRescue ? GameManager::MAX_LEVEL_ROPE : GameManager::MAX_LEVEL;
}

bool MenuServices::IsModeFinished(Mode mode) {
    // Strictly greater: a current level equal to the last one is still to be played, and only the
    // step beyond it finishes the mode. That is why skipping stores the raised number before
    // asking.
    return CurrentLevel(mode) > LastLevel(mode);
}

std::string MenuServices::SkinId(int type, int index) {
    const ShopSkinCatalog* catalog = GameManager::Instance()->skinCatalog.get();
    // The type is checked before its skin list is opened, and the index against that list's own
    // size, since types may hold different numbers of skins. Negative values fail both tests and
    // end in the log below.
    if (catalog && type >= 0 && type < static_cast<int>(catalog->dataItems.size())) {
        const auto& skins = catalog->dataItems[type].infoItems;
        if (index >= 0 && index < static_cast<int>(skins.size())) return skins[index].id;
    }
    Debug::LogError("the skin catalogue has no skin " + std::to_string(index) + " of type " +
                    std::to_string(type));
    return "";
}

// A view without skeleton data has nothing to dress; its own load already reported that.
void MenuServices::WearSkin(SkeletonGraphic* view, int type, int index) {
    // The null test has to come first, as valid() is called on the view itself.
    if (!view || !view->valid()) return;
    view->skeleton().SetSkin(SkinId(type, index));
    // The reset follows the skin change so that the setup pose is applied with the new skin in
    // place.
    view->skeleton().SetToSetupPose();
}
