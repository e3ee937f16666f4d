// A game scene for the menus: the shipped menu assets, the game manager and canvas nodes of
// the shipped game scene, scratch levels (an empty draw level with a hidden hint, stand-in
// rope levels), a three-skin catalogue
// per type, the ads bridge on a network the test drives, and a scripted back key.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/menukit/AnimatedButton.h"
#include "game/menukit/UIManager.h"
#include "game/ui/MenuWiring.h"
#include "tests/game/core/CoreFixture.h"
#include "tests/game/services/FakeAdNetwork.h"
#include "tests/game/services/ServicesFixture.h"

class MenuTest : public ServicesTest {
protected:
    static constexpr int kFadeCoveredFrames = 35;  // the fade's action runs at 0.5 s
    static constexpr int kFadeDoneFrames = 95;     // the fade is gone at 1.5 s

    void SetUp() override {
        ServicesTest::SetUp();
        shippedRoot = AssetPaths::root();
        MakeScratchRoot();
        RegisterUnlessPresent<RopeLevelStandIn>();
        auto network = std::make_unique<FakeAdNetwork>();
        fake = network.get();
        PlatformServices::Provide(std::move(network));
        bridge = MakeBridge();
        Input::SetSource(input);
        Spawn("TestGameManager");
        Spawn("TestCanvas");
        ui = UIManager::Instance();
        game = GameManager::Instance();
        Frames(2);
        fake->FinishInitialize();
        Debug::Clear();
    }
    void TearDown() override {
        ServicesTest::TearDown();
        AssetPaths::SetRoot(shippedRoot);
        std::filesystem::remove_all(scratch);
    }

    template <class T>
    static void RegisterUnlessPresent() {
        if (!ComponentRegistry::Has(T::kTypeName))
            ComponentRegistry::Register(T::kTypeName,
                                        [] { return std::unique_ptr<Component>(new T()); });
    }
    // The shipped assets except levels and the catalogue, which each test writes.
    void MakeScratchRoot() {
        // A fresh folder per test: suites share test names and run in parallel.
        std::string pattern = std::filesystem::temp_directory_path() / "loodash-menus-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "cannot make " << pattern;
        scratch = pattern;
        for (auto& entry : std::filesystem::directory_iterator(shippedRoot)) {
            const std::string name = entry.path().filename().string();
            if (name != "Level" && name != "RopeRescue" && name != "Data")
                std::filesystem::create_directory_symlink(entry.path(), scratch / name);
        }
        AssetPaths::SetRoot(scratch.string());
        WriteCatalog();
        for (int level : {1, 2, 12, 70})
            Write(GameManager::LevelPath(Mode::DrawPee, level), Level());
        for (int level : {1, 5})
            Write(GameManager::LevelPath(Mode::RopeRescue, level), RopeLevel());
        nlohmann::json scene =
            nlohmann::json::parse(std::ifstream(shippedRoot + "/Scenes/Game.json"));
        for (auto& root : scene["roots"]) {
            if (root["name"] == "GameManager") Write("TestGameManager", root.dump());
            if (root["name"] == "Canvas") Write("TestCanvas", root.dump());
        }
    }
    void Write(const std::string& resource, const std::string& text) {
        auto file = scratch / (resource + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static std::string Level() {
        return R"({"components": [{"type": "LevelController", "fields": {"hintObj": "Hint"}}],
                   "children": [{"name": "Hint", "active": false}]})";
    }
    static std::string RopeLevel() {
        return R"({"components": [{"type": "RopeRescue.LevelController"}]})";
    }
    void WriteCatalog() {
        std::string skins = R"([{"id": "s0"}, {"id": "s1"}, {"id": "s2"}])";
        Write("Data/ShopSkinCatalog",
              R"({"components": [{"type": "ShopSkinCatalog", "fields": {"dataItems": [
                {"eTypeCharacter": "Male", "infoItems": )" +
                  skins + R"(}, {"eTypeCharacter": "Female", "infoItems": )" + skins + "}]}}]}");
    }
    static GameObject* Spawn(const std::string& resource) {
        GameObject* asset = Resources::LoadPrefab(resource);
        return asset ? Instantiate(asset) : nullptr;
    }

    // The first active object of that name, as the driver's click finds it.
    static GameObject* Active(const std::string& name) { return GameObject::Find(name); }
    static bool IsShown(const Ref<UIMenu>& menu) {
        return menu && menu->gameObject()->activeInHierarchy();
    }
    // A tap on the named button, one frame for the press to settle.
    void Click(const std::string& name) {
        GameObject* object = Active(name);
        ASSERT_NE(object, nullptr) << name << " is not on screen";
        object->GetComponent<AnimatedButton>()->Press();
        Frames(1);
    }
    void PressBack() {
        input->KeyDown(KeyCode::Escape);
        input->KeyUp(KeyCode::Escape);
        Frames(2);
    }
    // Makes the next rewarded ad available, and grants it as the player watches it.
    void RewardReady() { fake->ready.insert(bridge->adsManager->adRewardUnitId); }
    void GrantReward() {
        AdInfo info = fake->Info(AdFormat::Rewarded, bridge->adsManager->adRewardUnitId);
        fake->on(AdFormat::Rewarded).rewardGranted(info, {});
        fake->on(AdFormat::Rewarded).hidden(info);
    }
    // A level running in `mode` with the in-game bar over it, as after play.
    void StartLevel(Mode mode, int level) {
        game->mode = mode;
        if (mode == Mode::DrawPee)
            UserConfig::Instance().SetCurLevel(level);
        else
            UserConfig::Instance().SetCurLevelRopeRescue(level);
        ui->mainMenu->Hide();
        game->LoadLevel();
        ui->ShowIngameMenu();
        Frames(1);
    }
    // The level code's win: the level is counted before the menu shows.
    void Win() {
        UserConfig& profile = UserConfig::Instance();
        if (game->mode == Mode::DrawPee)
            profile.SetCurLevel(profile.CurLevel() + 1);
        else
            profile.SetCurLevelRopeRescue(profile.CurLevelRopeRescue() + 1);
        ui->ShowWinMenu();
    }
    static Text* TextOf(const Ref<UIMenu>& menu, const std::string& name) {
        GameObject* object = menu ? MenuWiring::FindChild(menu->transform(), name) : nullptr;
        return object ? object->GetComponent<Text>() : nullptr;
    }

    static bool AnyErrorMentions(const std::string& text) {
        for (auto& line : Debug::errors())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path scratch;
    std::string shippedRoot;
    FakeAdNetwork* fake = nullptr;
    TarvexBridge* bridge = nullptr;
    UIManager* ui = nullptr;
    GameManager* game = nullptr;
    std::shared_ptr<ScriptedInputSource> input = std::make_shared<ScriptedInputSource>();
};
