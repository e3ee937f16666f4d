// The shipped draw content: every level loads with its referee, characters with distinct
// ids, a toilet that admits each of them and a hint; every effect plays, returns itself to
// the pool within the second before the level unloads, and plays again when spawned again.
#include <gtest/gtest.h>

#include <set>

#include "game/draw/EffectBurst.h"
#include "tests/game/draw/DrawFixture.h"

class DrawContentTest : public DrawTest {};

TEST_F(DrawContentTest, EveryLevelHasItsRefereeDistinctCharactersEnoughToiletsAndAHint) {
    for (int n = 1; n <= GameManager::MAX_LEVEL; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        GameObject* asset = Resources::LoadPrefab(GameManager::LevelPath(Mode::DrawPee, n));
        ASSERT_NE(asset, nullptr);
        EXPECT_NE(asset->GetComponent<LevelController>(), nullptr);
        EXPECT_NE(asset->transform()->Find("Hints"), nullptr);
        std::set<int> ids;
        auto characters = asset->GetComponentsInChildren<CharacterController>(true);
        for (CharacterController* c : characters)
            ids.insert(c->ID);
        EXPECT_EQ(ids.size(), characters.size());
        EXPECT_GE(asset->GetComponentsInChildren<Toilet>(true).size(), characters.size());
    }
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(DrawContentTest, EveryEffectReturnsItselfToThePoolEachTimeItPlays) {
    for (const char* path : {"VFX/VFX_Confetti", "VFX/VFX_Male_Win", "VFX/VFX_Female_Win",
                             "VFX/VFX_Fighting", "VFX/VFX_Trap"}) {
        SCOPED_TRACE(path);
        for (int spawn = 0; spawn < 2; ++spawn) {
            GameObject* effect = manager->InstantiateAsset(path);
            ASSERT_NE(effect, nullptr);
            auto* burst = effect->GetComponent<EffectBurst>();
            ASSERT_NE(burst, nullptr);
            EXPECT_LT(burst->lifetime, LevelController::kEndDelaySeconds);
            Frames(1);
            EXPECT_TRUE(effect->activeSelf());
            Play(LevelController::kEndDelaySeconds);
            EXPECT_FALSE(effect->activeSelf());
        }
    }
    EXPECT_TRUE(Debug::errors().empty());
}
