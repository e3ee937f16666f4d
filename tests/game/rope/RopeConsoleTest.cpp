// The rope input: the finger's offset, the per-frame limit, pending targets at a blocked
// rope, the home's admission circle, the release on the goal, the goal hint, the first rope
// direction, and which fingers are ignored.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/rope/RopeLevelFixture.h"

// Drives the rope input with a scripted finger and checks where the rope end, the navigator, comes
// to rest. A press fixes the offset between finger and rope end, a move turns the finger's
// position into a target, and the rope end then follows by at most half a unit per frame. The
// target is kept in ropeNavigatorPosition, with NaN standing for no target, so it can outlast the
// finger. Positions are measured from the rope end, so the level has to be running before a finger
// is placed.
class RopeConsoleTest : public RopeLevelTest {};

namespace {
// Compares each axis with a small tolerance, because positions pass through screen coordinates and
// repeated steps.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
}  // namespace

TEST_F(RopeConsoleTest, TheRopeStartsOneUnitAlongTheExitDirection) {
    Begin();
    ExpectNear(Navigator(), kHome + Vector2(1, 0));
    EXPECT_EQ(rope->points.points.front()->position, kHome);
}

TEST_F(RopeConsoleTest, ALeftFacingCharacterMirrorsTheFirstRopeDirection) {
    // The level is wired by hand here instead of through Begin(), because the flag must be set
    // before the first frame lays the rope.
    root->AddComponent<RopeRescue::LevelController>()->dirLeftCharacter = true;
    level = root->GetComponent<RopeRescue::LevelController>();
    level->home = home;
    level->rope = rope;
    level->goal = goal->transform();
    level->character = character;
    manager->currentRopeLevel = level;
    Frames(1);
    ExpectNear(Navigator(), kHome + Vector2(-1, 0));
}

TEST_F(RopeConsoleTest, TheNavigatorKeepsItsOffsetToTheFinger) {
    Begin();
    const Vector2 finger = Navigator() + Vector2(1, 0);
    Down(finger);
    // The finger moves by (0.3, -0.4), a length of exactly 0.5, so one frame covers it. With the
    // offset of -1 in x, the rope end lands at finger + (-0.7, -0.4).
    Move(finger + Vector2(0.3f, -0.4f));
    Frames(1);
    ExpectNear(Navigator(), finger + Vector2(-0.7f, -0.4f));
}

TEST_F(RopeConsoleTest, AFastDragIsFollowedHalfAUnitPerFrameEvenAfterTheFingerLifts) {
    Begin();
    const Vector2 start = Navigator();
    Down(start);
    Move(start + Vector2(2, 0));
    Up(start + Vector2(2, 0));
    // The first sample is taken right after the lift, with half a unit already covered. Two units
    // take four steps, and the fifth sample shows that the rope end stops at the target.
    std::vector<float> moved{Navigator().x - start.x};
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        moved.push_back(Navigator().x - start.x);
    }
    const std::vector<float> expected{0.5f, 1.0f, 1.5f, 2.0f, 2.0f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(moved[i], expected[i], 1e-4f) << "frame " << i;
    // The drag is over although the rope end went on moving towards its target.
    EXPECT_FALSE(console->IsDragging());
}

// A wall the sweeps cannot see makes the rope refuse every step into it.
TEST_F(RopeConsoleTest, ARefusedShortStepDropsTheTargetAndARefusedLongStepKeepsIt) {
    Obstacle(kHome + Vector2(1.35f, 0), {0.1f, 1.0f}, 0);
    Begin();
    const Vector2 start = Navigator();
    Down(start);
    // 0.4 is within the limit of one frame, so this step would have arrived. Being refused, it
    // leaves nothing to wait for and the target is cleared to NaN.
    Move(start + Vector2(0.4f, 0));
    Frames(1);
    ExpectNear(Navigator(), start);
    EXPECT_TRUE(std::isnan(console->ropeNavigatorPosition.x));

    // 1.5 needs more than one step, so the target stays pending even after several refused frames,
    // and the rope end has not moved.
    Move(start + Vector2(1.5f, 0));
    Frames(3);
    ExpectNear(Navigator(), start);
    ExpectNear(console->ropeNavigatorPosition, start + Vector2(1.5f, 0));
}

TEST_F(RopeConsoleTest, ATargetInTheAdmissionCircleSnapsToItsCentreAndTheHomeLogsTheChange) {
    Begin();
    const Vector2 start = Navigator();
    Down(start);
    // About 0.22 from the home's centre, which is inside the circle, so the target becomes the
    // centre itself.
    Move(kHome + Vector2(0.2f, -0.1f));
    ExpectNear(console->ropeNavigatorPosition, kHome);
    EXPECT_EQ(home->connectedRope(), rope);
    EXPECT_EQ(LogLines("connected"), 1);

    // Moving back out disconnects the rope. One log line for joining and one for leaving show that
    // changes are logged, not each frame spent in a state.
    Move(kHome + Vector2(1.0f, 0));
    Move(kHome + Vector2(1.2f, 0));
    EXPECT_EQ(home->connectedRope(), nullptr);
    EXPECT_EQ(LogLines("AtHome"), 1);
}

TEST_F(RopeConsoleTest, LettingGoOnTheGoalReleasesTheCharacterAndTheRopeEndSettlesOnTheGoal) {
    Begin();
    ReleaseAtGoal();
    EXPECT_FALSE(console->canControl);
    EXPECT_FALSE(manager->canControlUI);
    EXPECT_EQ(LogLines("Release people"), 1);
    EXPECT_EQ(Count("RopeInteract"), 1);
    Frames(2);
    ExpectNear(Navigator(), kGoal);
    // Shows only that the character has left its waiting place, not where it is by now.
    EXPECT_NE(character->transform()->position(), Vector3(kHome.x - 0.135f, kHome.y - 1.516f, 0));

    // Once released, no finger moves the rope.
    const Vector2 settled = Navigator();
    Down(settled);
    Move(settled + Vector2(-0.3f, 0.3f));
    Frames(1);
    ExpectNear(Navigator(), settled);
}

TEST_F(RopeConsoleTest, LettingGoAwayFromTheGoalOnlyEndsTheDragAndTheNextPressMeasuresAnew) {
    Begin();
    const Vector2 start = Navigator();
    Down(start);
    DragFinger(start, start + Vector2(1, -1));
    Up(start + Vector2(1, -1));
    EXPECT_TRUE(console->canControl);
    EXPECT_FALSE(console->IsDragging());
    EXPECT_EQ(LogLines("Release people"), 0);

    // This press is far from the rope end. The rope end must move by the finger's (0.2, 0.2) and
    // not towards the finger, which the offset of the first press would cause.
    const Vector2 finger(-2, -3);
    const Vector2 navigator = Navigator();
    Down(finger);
    Move(finger + Vector2(0.2f, 0.2f));
    Frames(1);
    ExpectNear(Navigator(), navigator + Vector2(0.2f, 0.2f));
}

TEST_F(RopeConsoleTest, TheGoalHintGrowsWhileTheRopeEndIsOnTheGoalAndShrinksWhenItLeaves) {
    Begin();
    auto* endPoint = goal->GetComponent<EndPoint>();
    Transform* glow = endPoint->hintObj.get();
    // The glow starts at zero size, so the later value of 1 comes from the hint.
    EXPECT_EQ(glow->localScale(), Vector3::zero());
    const Vector2 start = Navigator();
    Down(start);
    DragFinger(start, kGoal + Vector2(0.0f, 0.4f));
    Move(kGoal + Vector2(0.0f, 0.3f));  // the drag after the rope end reached the goal
    EXPECT_TRUE(endPoint->showHint);
    Play(0.3f);
    EXPECT_NEAR(glow->localScale().x, 1.0f, 1e-4f);
    endPoint->ShowHint();  // already shown: no new pop
    EXPECT_NEAR(glow->localScale().x, 1.0f, 1e-4f);

    // Dragging the rope end off the goal takes the hint back; the glow shrinks over time, so the
    // flag is checked first and the size after 0.3 s.
    DragFinger(kGoal + Vector2(0.0f, 0.3f), kGoal + Vector2(-1.5f, 1.5f));
    EXPECT_FALSE(endPoint->showHint);
    Play(0.3f);
    EXPECT_NEAR(glow->localScale().x, 0.0f, 1e-4f);
}

TEST_F(RopeConsoleTest, ASecondFingerNeverMovesTheRopeNotEvenAfterTheFirstLifts) {
    Begin();
    const Vector2 start = Navigator();
    // The fingers are scripted directly because the second one needs its own number. The frames in
    // between let each event be read separately.
    input->PointerDown(Screen(start));
    Frames(1);
    input->PointerDown(Screen({0, -3}), 1);
    Frames(1);
    input->PointerUp(Screen(start));
    Frames(1);
    // Finger 1 is still down after finger 0 has lifted, yet its move must not take over the drag.
    input->PointerMove(Screen({0.3f, -3}), 1);
    Frames(2);
    ExpectNear(Navigator(), start);
    EXPECT_FALSE(console->IsDragging());
}

TEST_F(RopeConsoleTest, WhileControlIsOffNoFingerStartsADrag) {
    Begin();
    console->canControl = false;
    const Vector2 start = Navigator();
    Down(start);
    Move(start + Vector2(0.3f, 0));
    Frames(1);
    ExpectNear(Navigator(), start);
    EXPECT_FALSE(console->IsDragging());
}

// The level may go (the bar's replay button) while a finger drives the rope.
TEST_F(RopeConsoleTest, ALevelUnloadedMidDragLeavesTheInputFreeForTheNextLevel) {
    Begin();
    const Vector2 start = Navigator();
    Down(start);
    // Three steps away, so the target is still pending when the level goes.
    Move(start + Vector2(1.5f, 0));
    // The level is cleared first, so the console is switched off with no current level to turn to.
    manager->currentRopeLevel = nullptr;
    console->gameObject()->SetActive(false);
    Frames(1);
    manager->currentRopeLevel = level;
    console->gameObject()->SetActive(true);
    const Vector2 resting = Navigator();
    // The lift belongs to a drag begun before the unload and arrives after the console is back.
    Up(start + Vector2(1.5f, 0));
    Frames(2);
    ExpectNear(Navigator(), resting);  // the old level's target is gone

    // A fresh press has to start a drag, which would fail if the old finger were still held.
    Down(resting);
    Move(resting + Vector2(0, -0.3f));
    Frames(1);
    EXPECT_TRUE(console->IsDragging());
    ExpectNear(Navigator(), resting + Vector2(0, -0.3f));
}
