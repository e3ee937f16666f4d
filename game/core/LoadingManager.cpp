// LoadingManager: the splash wait, the first-launch report and the held-back scene load.
#include "game/core/LoadingManager.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/base/Application.h"
#include "engine/base/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITweens.h"
#include "game/core/UserConfig.h"
#include "game/services/RemoteConfig.h"
#include "game/services/TarvexBridge.h"

// Start prepares the profile and hands over to LoadRoutine, a coroutine that waits out the splash
// and then polls a background scene load once a frame. Two things advance inside that loop: the
// read-ahead list, and the bar, whose tween releases the scene when it completes. The load
// operation is shared between the routine and the tween's callback, and its allowSceneActivation
// flag is the gate between them.
LOODASH_REGISTER_COMPONENT(LoadingManager);

namespace {
constexpr int kTargetFrameRate = 60;
constexpr float kLoadedProgress = 0.9f;  // loaded, waiting for activation

// The menus UIManager builds, the effects a level spawns and the pieces every level is made
// of; their assets are parsed while the bar fills, one a frame, so neither the first win,
// crash or settings screen nor the first level played stalls a frame: a level's first load
// then reads only the level's own file.
constexpr const char* kReadAheadAssets[] = {"UI/WinMenu",
                                            "UI/LoseMenu",
                                            "UI/LevelMenu",
                                            "UI/SettingMenu",
                                            "UI/RateMenu",
                                            "UI/SkinMenu",
                                            "UI/TrySkinMenu",
                                            "UI/TransitionModeMenu",
                                            "VFX/VFX_Confetti",
                                            "VFX/VFX_Male_Win",
                                            "VFX/VFX_Female_Win",
                                            "VFX/VFX_Fighting",
                                            "VFX/VFX_Trap",
                                            "Level/Pieces/Car",
                                            "Level/Pieces/Female",
                                            "Level/Pieces/Gold",
                                            "Level/Pieces/Male",
                                            "Level/Pieces/Monster",
                                            "Level/Pieces/ToiletBoth",
                                            "Level/Pieces/ToiletFemale",
                                            "Level/Pieces/ToiletMale",
                                            "Level/Pieces/Trap",
                                            "RopeRescue/Pieces/Character",
                                            "RopeRescue/Pieces/Goal",
                                            "RopeRescue/Pieces/Gold",
                                            "RopeRescue/Pieces/Home",
                                            "RopeRescue/Pieces/Laser",
                                            "RopeRescue/Pieces/Obstacle",
                                            "RopeRescue/Pieces/Rope",
                                            "RopeRescue/Pieces/Spikes",
                                            "RopeRescue/Pieces/Toilet"};
}  // namespace

// A span over a constant static array, so callers may keep it; nothing is copied.
std::span<const char* const> LoadingManager::ReadAheadAssets() {
    return kReadAheadAssets;
}

void LoadingManager::Visit(FieldVisitor& v) {
    v("loadingImg", loadingImg);
    v("vfx", vfx);
    v("loadingObj", loadingObj);
}

void LoadingManager::Start() {
    Debug::SetLogEnabled(false);
    Application::SetTargetFrameRate(kTargetFrameRate);
    // The profile is initialised before the routine starts, so everything later in start-up and in
    // the game scene finds it ready.
    UserConfig::Instance().Init();
    ShowLoadingBar(false);
    LoadData();
}

void LoadingManager::LoadData() {
    StartCoroutine(LoadRoutine());
}

// The bar and the splash effect are opposites: showing one hides the other, and either may be left
// unset.
void LoadingManager::ShowLoadingBar(bool show) {
    if (loadingObj) loadingObj->SetActive(show);
    if (vfx) vfx->SetActive(!show);
}

Routine LoadingManager::LoadRoutine() {
    co_await Seconds{kSplashSeconds};
    ShowLoadingBar(true);
    ReportFirstOpen();
    RemoteConfig::Instance()->LoadLevelData();
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(kGameSceneIndex);
    // Set before the routine first yields, so that a quick load cannot open the game scene ahead
    // of the bar. While it is false the load stops short of done and the loop below keeps running.
    load->allowSceneActivation = false;
    bool filling = false;
    size_t preloaded = 0;
    while (!load->isDone()) {
        // Progress stays at or above the threshold for the whole fill, about 120 frames at 60 per
        // second, so the flag makes sure that only one tween is started.
        if (!filling && load->progress() >= kLoadedProgress) {
            filling = true;
            FillBarThenActivate(load);
        }
        // One asset per pass, beginning with the first pass rather than with the bar. The 31
        // entries need 31 frames, about half a second at 60 per second, which fits within the
        // two-second fill. The loop ends with the scene load, so entries not reached by then are
        // simply not read ahead and load when first needed.
        if (preloaded < ReadAheadAssets().size())
            Resources::LoadPrefab(ReadAheadAssets()[preloaded++]);
        // Yields each pass; without it the loop would block the frame, and neither the load nor
        // the tween could advance.
        co_await NextFrame{};
    }
}

// The game scene may activate only once the bar is full; without a bar, at once.
void LoadingManager::FillBarThenActivate(const std::shared_ptr<AsyncOperation>& load) {
    if (!loadingImg) {
        Debug::LogError("LoadingManager has no loadingImg; the game scene opens at once");
        load->allowSceneActivation = true;
        return;
    }
    // The callback captures the shared pointer by value, which keeps the operation alive until the
    // bar is full whatever the routine does. Linear easing makes the bar move at a constant rate.
    Tweens::DOFillAmount(loadingImg.get(), 1.0f, kFillSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([load] { load->allowSceneActivation = true; });
}

void LoadingManager::ReportFirstOpen() {
    // A missing key reads as 0, so a fresh install passes here; the 1 stored at the end makes
    // later launches return at once.
    if (PlayerPrefs::GetInt(kIsFirstOpen, 0) != 0) return;
    if (TarvexBridge* bridge = TarvexBridge::instance.get()) {
        bridge->SetPropertyLevel("0");
        bridge->SetPropertyAppVersion();
    }
    PlayerPrefs::SetInt(kIsFirstOpen, 1);
}
