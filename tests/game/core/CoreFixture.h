// A fresh game world per test: scratch assets, an empty in-memory preference store, a new
// profile, no pooled objects, the default screen and the debug log on.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/base/Debug.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Behaviour.h"
#include "game/core/UserConfig.h"
#include "tests/engine/assets/AssetFixture.h"

// Level roots carry these stand-ins until the level controllers of both modes are in.
class DrawLevelStandIn : public Behaviour {
    LOODASH_COMPONENT("LevelController")
};
class RopeLevelStandIn : public Behaviour {
    LOODASH_COMPONENT("RopeRescue.LevelController")
};

class CoreTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        UserConfig::Reset();
        ObjectPool::SetInstantiator(
            [](GameObject* original, Transform* parent) { return Instantiate(original, parent); });
    }
    void TearDown() override {
        AssetTest::TearDown();
        Debug::SetLogEnabled(true);
        UserConfig::Reset();
    }

    // A live copy of a prefab written with Write.
    static GameObject* Spawn(const std::string& resource) {
        GameObject* asset = Resources::LoadPrefab(resource);
        return asset ? Instantiate(asset) : nullptr;
    }
    template <class T>
    static void RegisterUnlessPresent() {
        if (!ComponentRegistry::Has(T::kTypeName))
            ComponentRegistry::Register(T::kTypeName,
                                        [] { return std::unique_ptr<Component>(new T()); });
    }
    static void RegisterLevelStandIns() {
        RegisterUnlessPresent<DrawLevelStandIn>();
        RegisterUnlessPresent<RopeLevelStandIn>();
    }
    static bool AnyErrorMentions(const std::string& text) {
        for (auto& line : Debug::errors())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // A process restart as far as the profile is concerned: the store stays.
    static void Restart() {
        UserConfig::Reset();
        UserConfig::Instance().Init();
    }
};
