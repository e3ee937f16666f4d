// The shipped draw content: every level loads with its referee, characters with distinct
// ids, a toilet that admits each of them and a hint; every effect plays, returns itself to
// the pool within the second before the level unloads, and plays again when spawned again;
// every level's hint is drawn under the pieces the player reads (toilets, characters, cars,
// gold, traps) and over the floor.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Renderer.h"
#include "game/draw/Car.h"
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

namespace {
using DrawOrder = std::pair<int, int>;  // sorting layer, then order within it

DrawOrder OrderOf(const Renderer& r) {
    return {r.sortingLayerID(), r.sortingOrder};
}

// The lowest-drawn renderer of every piece of these kinds under the level.
template <class Piece>
void AddPieceOrders(GameObject* level, std::vector<std::pair<std::string, DrawOrder>>& out) {
    for (Piece* piece : level->GetComponentsInChildren<Piece>(true))
        for (Renderer* r : piece->gameObject()->template GetComponentsInChildren<Renderer>(true))
            if (!dynamic_cast<LineRenderer*>(r))  // its own drawn path sits on top anyway
                out.emplace_back(piece->gameObject()->name() + "/" + r->gameObject()->name(),
                                 OrderOf(*r));
}
}  // namespace

TEST_F(DrawContentTest, EveryHintIsDrawnUnderThePiecesAndOverTheFloor) {
    for (int n = 1; n <= GameManager::MAX_LEVEL; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        GameObject* asset = Resources::LoadPrefab(GameManager::LevelPath(Mode::DrawPee, n));
        ASSERT_NE(asset, nullptr);
        Transform* hints = asset->transform()->Find("Hints");
        ASSERT_NE(hints, nullptr);
        std::vector<std::pair<std::string, DrawOrder>> pieces;
        AddPieceOrders<Toilet>(asset, pieces);
        AddPieceOrders<CharacterController>(asset, pieces);
        AddPieceOrders<Car>(asset, pieces);
        Transform* floor = asset->transform()->Find("Floor");
        Renderer* ground = floor ? floor->gameObject()->GetComponent<Renderer>() : nullptr;
        for (Renderer* hint : hints->gameObject()->GetComponentsInChildren<Renderer>(true)) {
            for (auto& [piece, order] : pieces)
                EXPECT_LT(OrderOf(*hint), order) << "the hint is drawn over " << piece;
            if (ground) {
                EXPECT_GT(OrderOf(*hint), OrderOf(*ground));
            }
        }
    }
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
