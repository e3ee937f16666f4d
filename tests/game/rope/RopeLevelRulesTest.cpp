// A rope level's rules: the obstacles it hands the rope, its hint, the first level's hand, the
// character's slide, run and win, death by a trap (also on the run to the toilet, never after
// arriving), gold picked up on the way, the figure holding the rope in its hands on the slide,
// the win's close-up, and the laser's beam.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SkeletonFigure.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/TutorialHand.h"
#include "tests/game/rope/RopeLevelFixture.h"

namespace {
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length2 = Vector2::Dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0;
    return Vector2::Distance(p, a + ab * t);
}
}  // namespace

// Plays whole rope levels frame by frame and checks their outcome. Each test places its parts,
// then calls Begin, which adds the level controller and runs its first frame; a part that the
// level must collect has to exist by then. ReleaseAtGoal draws the rope with the scripted finger,
// and Play lets the slide, the run and the end routine finish. Results are read from the
// character, the game manager, the saved progress and the logged sounds.
class RopeLevelRulesTest : public RopeLevelTest {
protected:
    // Seconds enough for any slide, the run and the end routine of these levels.
    static constexpr float kWholeRescue = 3.0f;

    GameObject* Gold(Vector2 at) { return RopePart("Gold", at); }
    RopeRescue::Laser* LaserAt(Vector2 at, float degrees) {
        GameObject* go = RopePart("Laser", at);
        go->transform()->SetRotation(Quaternion::Euler(0, 0, degrees));
        return go->GetComponent<RopeRescue::Laser>();
    }
    // Point 1 of the drawn line is the beam's far end, so the tests measure what the player sees.
    Vector3 BeamEnd(RopeRescue::Laser* laser) const { return laser->lineRenderer->GetPosition(1); }
    // A win is read from the saved rope level having reached 2, which still works once the level
    // is unloaded.
    bool Won() const { return UserConfig::Instance().CurLevelRopeRescue() == 2; }
    // Reads through the character, so ask only while it still exists.
    bool Lost() const { return character->isDie; }
};

TEST_F(RopeLevelRulesTest, EveryPolygonUnderAnActiveObstacleBecomesAnObstacleOfTheRope) {
    PolygonCollider2D* first = Obstacle({0, 0}, {0.5f, 0.5f});
    // An inactive child below an active obstacle still counts: only the obstacle's own object
    // decides.
    GameObject* hidden = GameObject::Create("HiddenPart", first->transform());
    hidden->AddComponent<PolygonCollider2D>()->SetPoints({{1, 1}, {2, 1}, {2, 2}});
    hidden->SetActive(false);
    Obstacle({0, -1.5f}, {0.5f, 0.2f});
    Obstacle({1.5f, 0}, {0.2f, 0.2f})->gameObject()->SetActive(false);
    Begin();
    EXPECT_EQ(level->obstacles.size(), 2u);
    // Two boxes and the hidden triangle make three; the switched-off obstacle adds none.
    ASSERT_EQ(level->_colls.size(), 3u);
    ASSERT_EQ(level->colls.size(), 3u);
    EXPECT_EQ(level->colls[0].coll.get(), first);
    // Four points show that the first entry is the box and not its three-point child.
    EXPECT_EQ(level->colls[0].points.size(), 4u);
}

TEST_F(RopeLevelRulesTest, TheHintShowsByItselfOnlyWhileTheDrawModeIsAtItsFirstLevel) {
    for (int drawLevel : {1, 2}) {
        SCOPED_TRACE(drawLevel);
        UserConfig::Instance().SetCurLevel(drawLevel);
        hint->SetActive(false);
        auto* check = root->AddComponent<RopeRescue::LevelController>();
        check->home = home;
        check->rope = rope;
        check->goal = goal->transform();
        // Both passes share one rope, so each controller starts with its points emptied.
        rope->points.points.clear();
        manager->currentRopeLevel = check;
        Frames(1);
        EXPECT_EQ(hint->activeSelf(), drawLevel == 1);
        Object::Destroy(check);
        Frames(1);
    }
}

struct RopeTutorialCase {
    int ropeLevel;
    bool alreadyDragged;
    bool handShows;
};

class RopeTutorialTest : public RopeLevelRulesTest,
                         public ::testing::WithParamInterface<RopeTutorialCase> {};

TEST_P(RopeTutorialTest, TheHandDragsFromTheRopeEndToTheGoalUntilTheFirstDragOfLevelOne) {
    UserConfig::Instance().SetCurLevelRopeRescue(GetParam().ropeLevel);
    UserConfig::Instance().SetRopeTutorialDone(GetParam().alreadyDragged);
    Begin();
    TutorialHand* hand = level->Hand();
    ASSERT_EQ(hand != nullptr, GetParam().handShows);
    if (!hand) return;
    EXPECT_LT(Vector2::Distance(hand->transform()->position(), Navigator()), 0.05f);
    ReleaseAtGoal();
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    EXPECT_TRUE(UserConfig::Instance().RopeTutorialDone());
    EXPECT_FALSE(console->canControl);  // the hand did not get in the rope's way
}

INSTANTIATE_TEST_SUITE_P(Players, RopeTutorialTest,
                         ::testing::Values(RopeTutorialCase{1, false, true},
                                           RopeTutorialCase{1, true, false},
                                           RopeTutorialCase{2, false, false}));

TEST_F(RopeLevelRulesTest, AReleasedCharacterSlidesDropsAtTheGoalRunsToTheToiletAndWins) {
    Begin();
    ReleaseAtGoal();
    Play(kWholeRescue);
    EXPECT_TRUE(Won());
    const Vector3 at = character->transform()->position();
    // The character ends at a fixed offset from the toilet: x 2.1 - 0.06 = 2.04, y -2.0 - 0.8 =
    // -2.8.
    EXPECT_NEAR(at.x, kToilet.x - 0.06f, 1e-4f);
    EXPECT_NEAR(at.y, kToilet.y - 0.8f, 1e-4f);
    EXPECT_FALSE(character->anim->gameObject()->activeSelf());
    EXPECT_TRUE(character->winAnim->gameObject()->activeSelf());
    EXPECT_FALSE(character->coll2D->enabled());
    EXPECT_EQ(Count("Confetti"), 1);
}

// The toilet near the right edge pulls the Part's focus point past it; the zoomed view stays
// inside the level's own view, so no strip of sky shows beyond the world.
TEST_F(RopeLevelRulesTest, TheWinZoomKeepsToTheLevelsView) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 start = camera->transform()->position();
    const float halfHeight = camera->orthographicSize;
    const float halfWidth = halfHeight * camera->aspect();
    Begin();
    ReleaseAtGoal();
    Play(kWholeRescue);
    ASSERT_TRUE(Won());
    const Vector3 at = camera->transform()->position();
    const float h = camera->orthographicSize;
    const float w = h * camera->aspect();
    EXPECT_NEAR(h, halfHeight / 1.88f, 1e-3f);
    EXPECT_LE(at.x + w, start.x + halfWidth + 1e-3f);
    EXPECT_GE(at.x - w, start.x - halfWidth - 1e-3f);
    EXPECT_LE(at.y + h, start.y + halfHeight + 1e-3f);
    EXPECT_GE(at.y - h, start.y - halfHeight - 1e-3f);
}

// Hanging on the rope all the way down: in every frame of the slide the rope runs through the
// figure's hands, never through its head.
TEST_F(RopeLevelRulesTest, TheSlidingFigureHoldsTheRopeInItsHands) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    Begin();
    ReleaseAtGoal();
    int slideFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        auto entry = character->anim->state().GetCurrent(0);
        if (!entry || entry->animation().name != "slide") continue;
        ++slideFrames;
        const Rect hands = SkeletonFigure::HandAreaInWorld(*character->anim, *camera);
        const auto& points = rope->line->GetPositions();
        float nearest = 1e9f;
        for (size_t i = 1; i < points.size(); ++i)
            nearest = std::min(
                nearest, DistanceToSegment(hands.center(), camera->WorldToScreen(points[i - 1]),
                                           camera->WorldToScreen(points[i])));
        EXPECT_LE(nearest, std::min(hands.width, hands.height) * 0.5f) << "frame " << frame;
    }
    EXPECT_GT(slideFrames, 10);
}

TEST_F(RopeLevelRulesTest, ATrapOnTheRunToTheToiletStillKillsAndTheLevelIsLost) {
    // Halfway between goal and toilet, at x 1.7, so it is met on the run and not on the slide.
    Trap({(kGoal.x + kToilet.x) * 0.5f, kGoal.y}, {0.2f, 0.2f});
    Begin();
    ReleaseAtGoal();
    Play(kWholeRescue);
    EXPECT_EQ(Count("Getting Hit Funny"), 1);
    EXPECT_FALSE(Won());
    // The lose routine unloads the level and switches the rope input off.
    EXPECT_EQ(manager->currentRopeLevel.get(), nullptr);
    EXPECT_FALSE(console->gameObject()->activeSelf());
}

TEST_F(RopeLevelRulesTest, ATrapReachingTheCharacterAfterItsArrivalDoesNothing) {
    Begin();
    ReleaseAtGoal();
    Play(kWholeRescue);
    ASSERT_TRUE(Won());
    Trap(kToilet + Vector2(0, 0), {1.0f, 2.0f});
    Play(0.2f);
    EXPECT_FALSE(Lost());
}

TEST_F(RopeLevelRulesTest, GoldTouchedOnTheSlideIsCountedOnceEach) {
    // Both lie on the hanging character's way from the home to the goal.
    const Vector2 from = kHome + Vector2(-0.135f, -0.716f);
    // The extra 0.3 matches the height above the goal at which ReleaseAtGoal lets go.
    const Vector2 to = kGoal + Vector2(-0.135f, -0.716f + 0.3f);
    // A Ref turns empty once its object is destroyed, which is how the pickup is checked below.
    Ref<GameObject> first = Gold(Vector2::Lerp(from, to, 0.3f));
    Ref<GameObject> second = Gold(Vector2::Lerp(from, to, 0.7f));
    Begin();
    ReleaseAtGoal();
    Play(kWholeRescue);
    EXPECT_EQ(manager->toiletGold, 2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_GE(Count("Coin"), 1);  // the sound gate may swallow the second clink
    EXPECT_TRUE(Won());
}

TEST_F(RopeLevelRulesTest, ABeamThatHitsNothingIsFifteenUnitsLong) {
    RopeRescue::Laser* laser = LaserAt({-2.5f, -4.0f}, 90.0f);
    Begin();
    const Vector3 start = laser->pointStart->position();
    EXPECT_NEAR(Vector3::Distance(BeamEnd(laser), start), 15.0f, 1e-3f);
    EXPECT_NEAR(BeamEnd(laser).x, start.x, 1e-3f);
}

TEST_F(RopeLevelRulesTest, ABeamStopsAtAWallInFrontOfTheCharacterAndKillsWithoutOne) {
    // The beam runs left through the waiting character's body.
    const Vector2 body = kHome + Vector2(-0.135f, -0.716f);
    RopeRescue::Laser* laser = LaserAt({1.5f, body.y}, 180.0f);
    // The mask needs both layers: without the obstacle's the wall would not stop the beam, without
    // the character's it could not hit.
    laser->layerMaskBlockLaser = (1 << kObstacleLayer) | (1 << kCharacterLayer);
    PolygonCollider2D* wall = Obstacle({0.0f, body.y}, {0.1f, 0.5f});
    Begin();
    Frames(2);
    // The beam comes from the right, so it ends on the wall's right face: centre 0 plus half width
    // 0.1.
    EXPECT_NEAR(BeamEnd(laser).x, 0.1f, 1e-3f);
    EXPECT_EQ(laser->hitVfx->position(), BeamEnd(laser));
    EXPECT_FALSE(Lost());

    wall->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_TRUE(Lost());
    EXPECT_EQ(Count("Getting Hit Funny"), 1);
}

TEST_F(RopeLevelRulesTest, ABeamOnAPlayerOfTheOtherModeStopsThereAndHarmsNoOne) {
    GameObject* drawCharacter = Part("Male", {0.0f, -4.0f});
    RopeRescue::Laser* laser = LaserAt({-2.5f, -4.0f}, 0.0f);
    laser->layerMaskBlockLaser = 1 << kCharacterLayer;
    Begin();
    Frames(1);
    // The beam starts left of the character and must end before its centre at x 0; unblocked it
    // would run on for 15 units.
    EXPECT_LT(BeamEnd(laser).x, 0.0f);
    EXPECT_TRUE(drawCharacter->activeSelf());
    EXPECT_FALSE(Lost());
    EXPECT_TRUE(Debug::errors().empty());
}
