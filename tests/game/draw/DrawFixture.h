// A draw level built in code on top of the service world: a camera showing 5 units above and
// below the origin, a game manager with the game's layer masks and skin catalogue, the sound
// manager, the analytics bridge, scripted input, and helpers that place characters, toilets,
// walls and traps as the level assets do, start the level (Begin) and drag the finger in
// world coordinates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Debug.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/core/UserConfig.h"
#include "game/draw/CharacterController.h"
#include "game/draw/LevelController.h"
#include "game/draw/Toilet.h"
#include "game/services/EventVariables.h"
#include "game/services/SoundManager.h"
#include "tests/game/services/ServicesFixture.h"

class DrawTest : public ServicesTest {
protected:
    static constexpr int kCharacterLayer = 14;
    static constexpr int kToiletLayer = 9;
    static constexpr int kWallLayer = 10;

    void SetUp() override {
        ServicesTest::SetUp();
        Input::SetSource(input);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>()->orthographicSize = 5.0f;
        GameObject* managers = GameObject::Create("GameManager");
        manager = managers->AddComponent<GameManager>();
        manager->layerCharacter = 1 << kCharacterLayer;
        manager->layerToilet = 1 << kToiletLayer;
        manager->layerBlockLine = 1 << kWallLayer;
        manager->skinCatalog =
            Resources::LoadPrefab("Data/ShopSkinCatalog")->GetComponent<ShopSkinCatalog>();
        bridge = MakeBridge(false);
        UserConfig::Instance().SetMusic(false);
        root = GameObject::Create("Level");
        Frames(10);  // the managers start; effects are gated for the first tenth of a second
        AudioSystem::nullBackend()->ClearStarted();
        Debug::Clear();
    }

    // Characters and toilets come from the parts the shipped levels are made of.
    CharacterController* Character(int id, eTypeCharacter type, Vector2 at) {
        GameObject* go = Part(type == eTypeCharacter::Male ? "Male" : "Female", at);
        auto* character = go->GetComponent<CharacterController>();
        character->ID = id;
        return character;
    }
    Toilet* MakeToilet(eTypeToilet type, Vector2 at) {
        const char* names[] = {"ToiletMale", "ToiletFemale", "ToiletBoth"};
        return Part(names[static_cast<int>(type)], at)->GetComponent<Toilet>();
    }
    GameObject* Part(const std::string& name, Vector2 at) {
        GameObject* go =
            Instantiate(Resources::LoadPrefab("Level/Pieces/" + name), root->transform());
        go->transform()->SetPosition(at);
        return go;
    }
    BoxCollider2D* Wall(Vector2 at, Vector2 size) { return Box("Wall", at, size, kWallLayer); }
    BoxCollider2D* Trap(Vector2 at, Vector2 size) {
        BoxCollider2D* trap = Box("Trap", at, size, 0);
        trap->gameObject()->SetTag("Trap");
        return trap;
    }
    BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size, int layer) {
        GameObject* go = GameObject::Create(name, root->transform());
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }

    // The level root takes charge of what was placed under it, and everything starts.
    void Begin() {
        level = root->AddComponent<LevelController>();
        manager->currentLevel = level;
        Frames(1);
    }

    // Finger input in world units; each event takes one frame.
    static Vector2 Screen(Vector2 world) {
        return {world.x * 192.0f + 540.0f, world.y * 192.0f + 960.0f};
    }
    void Down(Vector2 at) {
        input->PointerDown(Screen(at));
        Frames(1);
    }
    void Move(Vector2 at) {
        input->PointerMove(Screen(at));
        Frames(1);
    }
    void Up(Vector2 at) {
        input->PointerUp(Screen(at));
        Frames(1);
    }
    void Stroke(const std::vector<Vector2>& points) {
        Down(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            Move(points[i]);
        Up(points.back());
    }
    // Seconds of play at 60 frames per second.
    static void Play(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    int EmittedEndGame(bool payload) const { return payload ? endGameTrue : endGameFalse; }
    void CountEndGame() {
        EventBus::Listen(
            EventVariables::EndGame,
            [this] {
                ++(EventBus::ReadBool(EventVariables::EndGame) ? endGameTrue : endGameFalse);
            },
            root);
    }
    std::vector<std::string> SoundsStarted() const {
        std::vector<std::string> names;
        for (const auto& s : AudioSystem::nullBackend()->started())
            names.push_back(s.clip);
        return names;
    }
    int Count(const std::string& sound) const {
        int n = 0;
        for (const std::string& s : SoundsStarted())
            n += s.find(sound) != std::string::npos;
        return n;
    }
    static int ActiveObjectsNamed(const std::string& name) {
        int n = 0;
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
            n += root->name() == name && root->activeInHierarchy();
        return n;
    }

    static bool LoggedError(const std::string& part) {
        for (const std::string& e : Debug::errors())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<ScriptedInputSource> input = std::make_shared<ScriptedInputSource>();
    GameManager* manager = nullptr;
    TarvexBridge* bridge = nullptr;
    GameObject* root = nullptr;
    LevelController* level = nullptr;

private:
    int endGameTrue = 0;
    int endGameFalse = 0;
};
