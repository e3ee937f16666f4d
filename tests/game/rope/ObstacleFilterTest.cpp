// The rope's obstacle filter against the unfiltered search: on every shipped rope level,
// over seeded random drags, every strip from the navigator to a rope point is straight
// through the nearby mirrors exactly when it is straight through all of them.
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/base/AssetPaths.h"
#include "game/rope/HomeExitPointController.h"
#include "game/rope/ObstacleController.h"
#include "game/rope/PolyFunc.h"
#include "game/rope/RopeController.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {
constexpr int kObstacleLayer = 11;

class ObstacleFilterTest : public PhysicsTest {
protected:
    // The level's obstacle mirrors, made as its level controller makes them.
    static std::vector<PolygonCollider2DMirror> Mirrors(GameObject* level, float margin) {
        std::vector<PolygonCollider2DMirror> mirrors;
        for (ObstacleController* obstacle : level->GetComponentsInChildren<ObstacleController>())
            for (PolygonCollider2D* polygon :
                 obstacle->GetComponentsInChildren<PolygonCollider2D>(true))
                mirrors.emplace_back(polygon, margin);
        for (PolygonCollider2DMirror& mirror : mirrors)
            mirror.UpdateValue();
        return mirrors;
    }

    RopeController* MakeRope(Vector2 exit, const std::vector<PolygonCollider2DMirror>& mirrors) {
        GameObject* root = GameObject::Create("TestRope");
        auto* rope = root->AddComponent<RopeController>();
        rope->line = root->AddComponent<LineRenderer>();
        rope->navigator = GameObject::Create("Navigator")->AddComponent<RopeNavigatorController>();
        rope->navigator->transform()->SetPosition(Vector3(exit.x, exit.y, 0.0f));
        rope->layermaskObstacle = 1 << kObstacleLayer;
        rope->SetObstacles(&mirrors);
        rope->Init(exit);
        return rope;
    }

    // Strips whose answers differ between the filtered and the whole list; the filter's size
    // is added to `filteredOut`.
    static int Disagreements(RopeController& rope, const std::vector<PolygonCollider2DMirror>& all,
                             size_t& filteredOut) {
        const Vector2 navigator = rope.GetNavigatorPosition();
        const std::vector<PolygonCollider2DMirror>& near = rope.ObstaclesNearRope(navigator);
        filteredOut += all.size() - near.size();
        int differing = 0;
        for (const auto& point : rope.points.points) {
            const bool filtered =
                PolyFunc::isStraight(navigator, point->position, rope.lineWidth2, near);
            const bool whole =
                PolyFunc::isStraight(navigator, point->position, rope.lineWidth2, all);
            if (filtered != whole) ++differing;
        }
        return differing;
    }
};

TEST_F(ObstacleFilterTest, NearbyMirrorsAnswerAsAllMirrorsDoOnEveryRopeLevel) {
    std::mt19937 random(25);
    std::uniform_real_distribution<float> x(-2.6f, 2.6f), y(-4.6f, 4.6f);
    size_t filteredOut = 0;
    int levels = 0;
    for (int n = 1; AssetPaths::FindFile("RopeRescue/Level" + std::to_string(n), {".json"}); ++n) {
        SCOPED_TRACE("RopeRescue/Level" + std::to_string(n));
        GameObject* level =
            Instantiate(Resources::LoadPrefab("RopeRescue/Level" + std::to_string(n)));
        ASSERT_NE(level, nullptr);
        auto* exit = level->GetComponentInChildren<HomeExitPointController>();
        ASSERT_NE(exit, nullptr);
        const Vector3 start = exit->transform()->position();
        const std::vector<PolygonCollider2DMirror> mirrors = Mirrors(level, 0.1f);
        RopeController* rope = MakeRope({start.x, start.y}, mirrors);
        for (int drag = 0; drag < 12; ++drag) {
            const Vector2 target(x(random), y(random));
            for (int move = 0; move < 40 && rope->GetNavigatorPosition() != target; ++move) {
                rope->SetNavigatorPosition(
                    Vector2::MoveTowards(rope->GetNavigatorPosition(), target, 0.4f));
                ASSERT_EQ(Disagreements(*rope, mirrors, filteredOut), 0)
                    << "drag " << drag << " move " << move;
            }
        }
        EngineWorld::Reset();
        ++levels;
    }
    EXPECT_GT(levels, 0);
    EXPECT_GT(filteredOut, 0u);  // the filter did leave mirrors out, so the check had teeth
}
}  // namespace
