// LoadingManager: the loading scene's start-up. It switches the debug log off, sets 60
// frames per second, loads the player profile, shows the splash (`vfx`) for 6 seconds,
// reports the first launch to analytics, asks for the remote level table, then loads the game scene
// (build index 1) in the background and lets it activate only once the loading bar has filled to
// the end over 2 seconds — so the game scene never shows before 8 seconds plus the load time.
// While the bar fills, the menus' assets and the pieces levels are made of are parsed one a
// frame, so neither a menu's first show nor the first level played stalls play.
#pragma once

#include <memory>
#include <span>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"

class LoadingManager : public Behaviour {
    LOODASH_COMPONENT("LoadingManager")

public:
    static constexpr float kSplashSeconds = 6.0f;
    static constexpr float kFillSeconds = 2.0f;
    static constexpr int kGameSceneIndex = 1;
    static constexpr const char* kIsFirstOpen = "IsFirstOpen";

    // The prefab assets parsed while the bar fills, in that order.
    static std::span<const char* const> ReadAheadAssets();

    void Visit(FieldVisitor& v) override;
    void Start() override;
    // Starts the loading routine (start-up runs it once).
    void LoadData();

    Ref<Image> loadingImg;
    Ref<GameObject> vfx;
    Ref<GameObject> loadingObj;

private:
    Routine LoadRoutine();
    void ReportFirstOpen();
    void FillBarThenActivate(const std::shared_ptr<AsyncOperation>& load);
    void ShowLoadingBar(bool show);
};
