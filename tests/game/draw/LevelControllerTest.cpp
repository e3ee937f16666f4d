// The level root: the hint (and the first level's hand) by level, after a press and after a
// refused path, starting every character together, counting arrivals, the decision with its
// analytics and level number, and the unload one second later.
#include "game/draw/LevelController.h"

#include <gtest/gtest.h>

#include "game/core/TutorialHand.h"
#include "tests/game/draw/DrawFixture.h"

// Plays draw levels through scripted finger strokes or events emitted on the bus, then reads the
// outcome from the game manager's flags, the sound and error logs, the analytics events and the
// stored profile. On a hand-built level the pieces go under the fixture's root first and Begin
// follows, which adds the controller to that root; a shipped level is instantiated from its
// prefab, made the current level and given one frame instead. Time moves in whole frames, one for
// a finger event and 60 for a second of Play, so expected positions and delays rest on frame
// counts.
class LevelControllerTest : public DrawTest {
protected:
    // Three characters side by side, each with its own toilet straight above.
    std::vector<CharacterController*> ThreeInARow() {
        std::vector<CharacterController*> row;
        for (int i = 0; i < 3; ++i) {
            float x = -2.0f + 2.0f * static_cast<float>(i);
            row.push_back(Character(i, eTypeCharacter::Male, {x, -2}));
            MakeToilet(eTypeToilet::Male, {x, 2});
        }
        return row;
    }
    // Takes four frames: press, two moves, release. The last point, y = 2, is where ThreeInARow
    // puts the toilet, so the path is accepted.
    void DrawStraightUp(CharacterController* c) {
        Vector2 at = c->transform()->position();
        Stroke({at, {at.x, 0}, {at.x, 2}});
    }
    // Searches from the newest event back and skips unrelated ones. Null means that no level has
    // been decided, so callers assert on the result before reading it.
    static const AnalyticsEvent* LastLevelEvent() {
        const auto& events = PlatformServices::analytics().events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == "level_win" || it->name == "level_lose") return &*it;
        return nullptr;
    }
};

TEST_F(LevelControllerTest, TwoOfThreeAcceptedPathsLeaveInputOpenAndTheThirdStartsAll) {
    std::vector<CharacterController*> row = ThreeInARow();
    Begin();
    DrawStraightUp(row[0]);
    DrawStraightUp(row[1]);
    EXPECT_TRUE(manager->canControl);
    EXPECT_TRUE(manager->canControlUI);
    EXPECT_EQ(Count("Walk"), 0);
    DrawStraightUp(row[2]);
    EXPECT_FALSE(manager->canControl);
    EXPECT_FALSE(manager->canControlUI);
    // One sound for three walkers: the walk is started once for the level, not once per character.
    EXPECT_EQ(Count("Walk"), 1);
    // 90 frames bring each walker from y = -2 to 0, half of its 4 units. Had they set off as their
    // own paths were accepted, the first ones would be ahead.
    Play(1.5f);
    for (CharacterController* c : row)
        EXPECT_NEAR(c->transform()->position().y, 0.0f, 0.05f);
}

TEST_F(LevelControllerTest, ThreeArrivalsWinTheLevelWithTheNumberJustPlayed) {
    UserConfig::Instance().SetCurLevel(4);
    ThreeInARow();
    Begin();
    for (const Ref<CharacterController>& c : level->Characters())
        DrawStraightUp(c.get());
    // Half the path takes 1.5 s, so the arrivals fall at about 3 s. Stopping at 3.05 s also stays
    // within the second before the unload, so the level can still be asked below.
    Play(3.05f);
    const AnalyticsEvent* result = LastLevelEvent();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->name, "level_win");
    EXPECT_EQ(result->params.front().name(), "level");
    // The event carries 4, the level played, although the profile has already moved on to 5.
    EXPECT_EQ(std::get<long long>(result->params.front().value()), 4);
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 5);
    EXPECT_TRUE(level->IsDecided());
}

TEST_F(LevelControllerTest, AnyLossAfterArrivalsStillLosesAndKeepsTheLevel) {
    UserConfig::Instance().SetCurLevel(4);
    ThreeInARow();
    Begin();
    // Two arrivals and one loss make up the results of three characters, without any stroke drawn.
    // No frame is played in between, so the decision has to fall inside Emit itself.
    EventBus::Emit(EventVariables::EndGame, true);
    EventBus::Emit(EventVariables::EndGame, true);
    EventBus::Emit(EventVariables::EndGame, false);
    EventBus::Emit(EventVariables::EndGame, true);  // too late: decided
    const AnalyticsEvent* result = LastLevelEvent();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->name, "level_lose");
    EXPECT_EQ(UserConfig::Instance().CurLevel(), 4);
    // Looks at the newest event of any kind, so the late arrival must not have logged anything at
    // all.
    EXPECT_EQ(PlatformServices::analytics().events().back().name, "level_lose");
}

TEST_F(LevelControllerTest, OneSecondAfterTheDecisionTheLevelIsUnloadedAndTheMenuAsked) {
    Character(0, eTypeCharacter::Male, {0, -2});
    Begin();
    EventBus::Emit(EventVariables::EndGame, false);
    // 54 frames, then 12 more: the two checks stand at 0.9 s and 1.1 s, on either side of the
    // one-second delay.
    Play(0.9f);
    EXPECT_TRUE(manager->currentLevel);
    Play(0.2f);
    // Asked through the manager, because the fixture's own raw level pointer is not reset when the
    // level goes.
    EXPECT_FALSE(manager->currentLevel);
    // The request for the menu is recognised by the logged error that names it, not by an object
    // in the scene.
    EXPECT_TRUE(LoggedError("LoseMenu"));
}

TEST_F(LevelControllerTest, TheHintShownFromTheMenuHidesAgainWhenAPathStarts) {
    GameObject* shipped = Instantiate(Resources::LoadPrefab("Level/Level1"));
    // Does by hand what Begin does for a built level, since this controller comes with the prefab.
    manager->currentLevel = shipped->GetComponent<LevelController>();
    Frames(1);
    GameObject* hint = shipped->transform()->Find("Hints")->gameObject();
    EXPECT_TRUE(hint->activeSelf());
    Down(shipped->GetComponentInChildren<CharacterController>()->transform()->position());
    EXPECT_FALSE(hint->activeSelf());
    Up({0, 0});
    manager->currentLevel->GetComponent<LevelController>()->ActiveHint(true);
    EXPECT_TRUE(hint->activeSelf());
    Down(shipped->GetComponentInChildren<CharacterController>()->transform()->position());
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(LevelControllerTest, ALevelWithoutAHintIgnoresHintRequests) {
    Begin();
    level->ActiveHint(true);
    // The log was cleared in SetUp, so this also covers the start of a level that has neither
    // characters nor a hint.
    EXPECT_TRUE(Debug::errors().empty());
}

// A shipped level as the game loads it: the profile on that level, then the level's start.
class ShippedLevelTest : public LevelControllerTest {
protected:
    // The level must have a child named Hints and at least one character, since both are
    // dereferenced unchecked. The first character's position is kept as the anchor for the
    // strokes.
    void Load(int number) {
        UserConfig::Instance().SetCurLevel(number);
        GameObject* shipped =
            Instantiate(Resources::LoadPrefab(GameManager::LevelPath(Mode::DrawPee, number)));
        level = shipped->GetComponent<LevelController>();
        manager->currentLevel = level;
        Frames(1);
        hint = shipped->transform()->Find("Hints")->gameObject();
        start = level->Characters().front()->transform()->position();
    }
    // Pressed on the character and let go beside it, away from every toilet.
    void DiscardedStroke() { Stroke({start, start + Vector2(0.6f, 0), start + Vector2(1.2f, 0)}); }
    // False as well when the level has no hand, so every level number can be asked the same
    // question.
    bool HandShows() const { return level->Hand() && level->Hand()->gameObject()->activeSelf(); }

    GameObject* hint = nullptr;
    Vector2 start;
};

class TutorialLevelTest : public ShippedLevelTest, public ::testing::WithParamInterface<int> {};

// A press hides hint and hand on any level. The release 1.2 units to the side meets no toilet, so
// the path is refused, and what was shown at the start must come back, while a level that showed
// nothing stays bare.
TEST_P(TutorialLevelTest, TheFirstLevelsShowTheHintAndLevelOneTheHandUntilAPressAndAfterARefusal) {
    const int number = GetParam();
    const bool tutorial = number <= LevelController::kTutorialHintLevels;
    Load(number);
    EXPECT_EQ(hint->activeSelf(), tutorial);
    EXPECT_EQ(HandShows(), number == 1);
    Down(start);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(HandShows());
    EXPECT_TRUE(level->Characters().front()->IsDrawing());  // the hand took no press
    Move(start + Vector2(1.2f, 0));
    Up(start + Vector2(1.2f, 0));
    EXPECT_EQ(hint->activeSelf(), tutorial);
    EXPECT_EQ(HandShows(), number == 1);
}

// Only level 1 expects the hand; the other numbers check that it stays away.
INSTANTIATE_TEST_SUITE_P(Levels, TutorialLevelTest, ::testing::Values(1, 2, 3, 4, 12, 70));

TEST_F(ShippedLevelTest, ABoughtHintComesBackAfterEveryRefusedPathOfItsLevel) {
    Load(6);
    level->ActiveHint(true);
    Down(start);
    EXPECT_FALSE(hint->activeSelf());
    Move(start + Vector2(1.2f, 0));
    Up(start + Vector2(1.2f, 0));
    EXPECT_TRUE(hint->activeSelf());
    // A second refusal shows that the request lasts for the level and is not used up by the first
    // one.
    DiscardedStroke();
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(ShippedLevelTest, TheHandTracesTheHintFromTheCharacterToItsToilet) {
    Load(1);
    TutorialHand* hand = level->Hand();
    const auto* line = hint->GetComponentInChildren<LineRenderer>(true);
    EXPECT_LT(Vector3::Distance(hand->transform()->position(), line->GetPosition(0)), 0.05f);
    // The cycle less its pause and fade is the moment at which the hand has to stand on the line's
    // last point.
    Play(hand->CycleSeconds() - TutorialHand::kPauseSeconds - TutorialHand::kFadeSeconds);
    EXPECT_LT(Vector3::Distance(hand->transform()->position(),
                                line->GetPosition(line->positionCount() - 1)),
              0.05f);
}
