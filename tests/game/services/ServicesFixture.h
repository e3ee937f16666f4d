// A fresh world for the service layer: the device-service fixture (no services, seeded
// Random, scratch data directory, worker answers in the next frame) plus the build settings
// asset, a fresh in-memory preference store, a first-start profile (music, sound, vibration
// and ads on, best level 1), an empty event bus, no cached prefabs, an object pool that
// instantiates, pauses raised on every behaviour (as the app does) and a silent audio
// backend with nothing started yet. Helpers build the loading scene's service object.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/AssetPaths.h"
#include "engine/base/Time.h"
#include "engine/events/EventBus.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/UserConfig.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/TarvexBridge.h"
#include "game/services/Vibration.h"
#include "tests/engine/platform/PlatformFixture.h"

class ServicesTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Settings::Load(*AssetPaths::FindFile("Config/settings", {".json"}));
        UserConfig::Reset();
        UserConfig::Instance().Init();
        ObjectPool::SetInstantiator(
            [](GameObject* original, Transform* parent) { return Instantiate(original, parent); });
        Application::SetPauseHandler(FrameLoop::BroadcastPause);
        Debug::SetLogEnabled(true);
        Vibration::Reset();
        AudioSystem::backend();
        AudioSystem::nullBackend()->ClearStarted();
    }
    void TearDown() override {
        PlatformTest::TearDown();
        ObjectPool::SetInstantiator(nullptr);
        UserConfig::Reset();
    }

    // The bridge with its two wrappers on one object, as in the loading scene.
    TarvexBridge* MakeBridge(bool withAds = true) {
        GameObject* services = GameObject::Create("Services");
        auto* bridge = services->AddComponent<TarvexBridge>();
        bridge->analytics = services->AddComponent<AnalyticsManager>();
        if (withAds) bridge->adsManager = services->AddComponent<AdsManager>();
        return bridge;
    }

    // An action list that counts its runs.
    static ActionList<> Counting(int& runs) {
        ActionList<> actions;
        actions.AddListener([&runs] { ++runs; });
        return actions;
    }

    // Names of the analytics events logged since the last IgnoreEventsSoFar.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        const auto& events = PlatformServices::analytics().events();
        for (size_t i = ignoredEvents; i < events.size(); ++i)
            names.push_back(events[i].name);
        return names;
    }
    void IgnoreEventsSoFar() { ignoredEvents = PlatformServices::analytics().events().size(); }
    static bool Logged(const std::string& line) {
        for (const auto& l : Debug::lines())
            if (l == line) return true;
        return false;
    }

    size_t ignoredEvents = 0;
};
