// The shipped rope content: every level loads with its referee, and the referee reaches the
// home, the rope, the goal, the character, the toilet and the hint it plays with.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "game/core/GameManager.h"
#include "game/rope/LevelController.h"
#include "tests/game/draw/DrawFixture.h"

class RopeContentTest : public DrawTest {};

TEST_F(RopeContentTest, EveryLevelHasItsRefereeWiredToHomeRopeGoalCharacterToiletAndHint) {
    for (int n = 1; n <= GameManager::MAX_LEVEL_ROPE; ++n) {
        SCOPED_TRACE("Rope level " + std::to_string(n));
        GameObject* asset = Resources::LoadPrefab(GameManager::LevelPath(Mode::RopeRescue, n));
        ASSERT_NE(asset, nullptr);
        auto* level = asset->GetComponent<RopeRescue::LevelController>();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->home && level->rope && level->goal && level->character);
        EXPECT_TRUE(level->toilet && level->hint);
    }
    EXPECT_TRUE(Debug::errors().empty());
}
