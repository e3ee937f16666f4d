// A rope level built in code from the shipped rope parts on top of the draw fixture's world
// (camera, game manager, sounds, analytics, scripted finger): the home at the top left, the
// goal and the toilet at the bottom right, the character hanging below the home, the rope,
// and the game scene's rope input. Obstacles, traps, gold and lasers are placed per test;
// Begin starts the level.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Debug.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "game/rope/CharacterController.h"
#include "game/rope/EndPoint.h"
#include "game/rope/HomeController.h"
#include "game/rope/HomeExitPointController.h"
#include "game/rope/Laser.h"
#include "game/rope/LevelController.h"
#include "game/rope/RopeConsoleController.h"
#include "game/rope/RopeController.h"
#include "tests/game/draw/DrawFixture.h"

class RopeLevelTest : public DrawTest {
protected:
    static constexpr int kTargetLayer = 13;
    static constexpr int kObstacleLayer = 11;
    static constexpr int kCharacterLayer = 14;
    static constexpr Vector2 kHome{-1.8f, 1.8f};
    static constexpr Vector2 kGoal{1.3f, -2.0f};
    static constexpr Vector2 kToilet{2.1f, -2.0f};

    void SetUp() override {
        DrawTest::SetUp();
        GameObject* input = GameObject::Create("RopeConsoleController");
        console = input->AddComponent<RopeConsoleController>();
        console->layermaskTarget = 1 << kTargetLayer;
        manager->ropeConsoleController = input;
        home = RopePart("Home", kHome)->GetComponent<HomeController>();
        goal = RopePart("Goal", kGoal);
        RopePart("Toilet", kToilet)->SetName("Toilet");
        character = RopePart("Character", kHome + Vector2(RopeRescue::CharacterController::kHangX,
                                                          RopeRescue::CharacterController::kHangY))
                        ->GetComponent<RopeRescue::CharacterController>();
        rope = RopePart("Rope", Vector2::zero())->GetComponent<RopeController>();
        hint = GameObject::Create("Hint", root->transform());
        hint->SetActive(false);
    }

    GameObject* RopePart(const std::string& name, Vector2 at) {
        GameObject* go =
            Instantiate(Resources::LoadPrefab("RopeRescue/Pieces/" + name), root->transform());
        go->transform()->SetPosition(at);
        return go;
    }
    // A box obstacle; on a layer the rope's sweeps do not see, only the straightness test
    // stops the rope.
    PolygonCollider2D* Obstacle(Vector2 center, Vector2 half, int layer = kObstacleLayer) {
        GameObject* go = RopePart("Obstacle", center);
        go->SetLayer(layer);
        auto* polygon = go->GetComponent<PolygonCollider2D>();
        polygon->SetPoints(
            {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
        return polygon;
    }

    void Begin() {
        level = root->AddComponent<RopeRescue::LevelController>();
        level->home = home;
        level->rope = rope;
        level->goal = goal->transform();
        level->character = character;
        manager->currentRopeLevel = level;
        Frames(1);
    }

    Vector2 Navigator() const { return rope->GetNavigatorPosition(); }
    // Drags the finger from `from` to `to` in moves of at most 0.4, so the rope keeps up.
    void DragFinger(Vector2 from, Vector2 to) {
        const int moves =
            std::max(1, static_cast<int>(std::ceil(Vector2::Distance(from, to) / 0.4f)));
        for (int i = 1; i <= moves; ++i)
            Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(moves)));
        Frames(1);
    }
    // Takes the rope end from its start to the goal and lets go there.
    void ReleaseAtGoal() {
        const Vector2 start = Navigator();
        Down(start);
        DragFinger(start, kGoal + Vector2(0.0f, 0.3f));
        Up(kGoal + Vector2(0.0f, 0.3f));
    }
    static int LogLines(const std::string& line) {
        return static_cast<int>(std::count(Debug::lines().begin(), Debug::lines().end(), line));
    }

    RopeConsoleController* console = nullptr;
    HomeController* home = nullptr;
    GameObject* goal = nullptr;
    RopeRescue::CharacterController* character = nullptr;
    RopeController* rope = nullptr;
    GameObject* hint = nullptr;
    RopeRescue::LevelController* level = nullptr;
};
