// InputState: the phase rules of one frame, without frames or sources.
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

namespace {
// The step from kA to kB is (30, -40). Both parts differ from zero and from each other, so a
// swapped or missing axis shows. Whole numbers keep the exact comparisons valid.
const Vector2 kA{100, 200};
const Vector2 kB{130, 160};

void ExpectTouch(const InputState& s, int fingerId, TouchPhase phase, Vector2 position,
                 Vector2 delta) {
    const Touch* touch = s.FindTouch(fingerId);
    // Stops only this helper, before the null pointer is used; the calling test goes on.
    ASSERT_NE(touch, nullptr) << "finger " << fingerId;
    EXPECT_EQ(touch->phase, phase);
    EXPECT_EQ(touch->position, position);
    EXPECT_EQ(touch->deltaPosition, delta);
}

// `held` lasts as long as the press, while `down` and `up` belong to a single frame. A press
// therefore reads true, true, false and a release false, false, true.
void ExpectButton(const InputState::Button& b, bool held, bool down, bool up) {
    EXPECT_EQ(b.held, held);
    EXPECT_EQ(b.down, down);
    EXPECT_EQ(b.up, up);
}
}  // namespace

TEST(InputStateTest, PrimaryPointerIsTouchZeroAndMouseButtonZero) {
    InputState s;
    ASSERT_TRUE(s.PressPointer(0, kA));
    ExpectTouch(s, 0, TouchPhase::Began, kA, Vector2::zero());
    EXPECT_EQ(s.FindTouch(0)->tapCount, 1);
    ExpectButton(s.primaryButton(), true, true, false);
    EXPECT_EQ(s.mousePosition(), Vector3(kA));

    // Advance starts a new frame: the touch becomes Stationary with no movement, and the button
    // loses `down` but stays held.
    s.Advance();
    ExpectTouch(s, 0, TouchPhase::Stationary, kA, Vector2::zero());
    ExpectButton(s.primaryButton(), true, false, false);

    ASSERT_TRUE(s.MovePointer(0, kB));
    ExpectTouch(s, 0, TouchPhase::Moved, kB, kB - kA);
    EXPECT_EQ(s.mousePosition(), Vector3(kB));

    s.Advance();
    ExpectTouch(s, 0, TouchPhase::Stationary, kB, Vector2::zero());

    // The release is at another point than the last move, so the Ended touch also carries a last
    // step, kA - kB = (-30, 40).
    ASSERT_TRUE(s.ReleasePointer(0, kA));
    ExpectTouch(s, 0, TouchPhase::Ended, kA, kA - kB);
    ExpectButton(s.primaryButton(), false, false, true);

    // An ended touch stays listed for the rest of its frame, so a reader can still see it, and is
    // removed here.
    s.Advance();
    EXPECT_TRUE(s.touches().empty());
    ExpectButton(s.primaryButton(), false, false, false);
}

TEST(InputStateTest, MovesWithinOneFrameAddUpAndAMoveInThePressFrameKeepsThePress) {
    InputState s;
    s.PressPointer(0, kA);
    s.MovePointer(0, kB);
    // The position follows the move, but the phase stays Began and the delta zero. If it turned
    // into Moved, a reader would miss the press.
    ExpectTouch(s, 0, TouchPhase::Began, kB, Vector2::zero());

    s.Advance();
    s.MovePointer(0, {140, 160});
    s.MovePointer(0, {150, 150});
    // The delta is measured from where the frame began: (10, 0) and (10, -10) add up to (20, -10).
    // Keeping only the last step would give (10, -10).
    ExpectTouch(s, 0, TouchPhase::Moved, {150, 150}, Vector2(150, 150) - kB);
}

TEST(InputStateTest, ExtraFingersAreTouchesOnly) {
    InputState s;
    s.PressPointer(0, kA);
    // Clears the first finger's `down`, so a `down` seen after the next press could only come from
    // finger 2.
    s.Advance();
    ASSERT_TRUE(s.PressPointer(2, kB));

    ASSERT_EQ(s.touches().size(), 2u);
    EXPECT_EQ(s.touches()[1].fingerId, 2);
    ExpectButton(s.primaryButton(), true, false, false);
    EXPECT_EQ(s.mousePosition(), Vector3(kA));

    // Lifting one finger must not touch the other's phase in the same frame.
    s.ReleasePointer(0, kA);
    ExpectTouch(s, 2, TouchPhase::Began, kB, Vector2::zero());
    s.Advance();
    ASSERT_EQ(s.touches().size(), 1u);
    // Finger 2 is now at index 0. Positions in the list shift as fingers leave, so a finger is
    // followed by its id and not by its index.
    EXPECT_EQ(s.touches()[0].fingerId, 2);
}

TEST(InputStateTest, CanceledTouchReleasesTheButtonAndGoesNextFrame) {
    InputState s;
    s.PressPointer(0, kA);
    s.Advance();
    // A cancel has no position of its own, so the touch keeps the last one. The button still
    // reports `up`, so code waiting for a release is not left hanging.
    ASSERT_TRUE(s.CancelPointer(0));
    ExpectTouch(s, 0, TouchPhase::Canceled, kA, Vector2::zero());
    ExpectButton(s.primaryButton(), false, false, true);
    s.Advance();
    EXPECT_TRUE(s.touches().empty());
}

TEST(InputStateTest, PrimaryPointerMovesWhileUpLikeAMouse) {
    InputState s;
    ASSERT_TRUE(s.MovePointer(0, kB));
    EXPECT_EQ(s.mousePosition(), Vector3(kB));
    EXPECT_TRUE(s.touches().empty());
    // A move without a press leaves no touch and does not count as a change of the pointer for
    // this frame.
    EXPECT_FALSE(s.PointerChangedThisFrame(0));
}

TEST(InputStateTest, KeyIsDownOnlyInThePressFrame) {
    InputState s;
    ASSERT_TRUE(s.PressKey(KeyCode::Escape));
    ExpectButton(s.key(KeyCode::Escape), true, true, false);
    EXPECT_TRUE(s.KeyChangedThisFrame(KeyCode::Escape));
    // A key that has never been pressed reads as all false, so no check is needed before asking.
    ExpectButton(s.key(KeyCode::Space), false, false, false);

    s.Advance();
    ExpectButton(s.key(KeyCode::Escape), true, false, false);
    EXPECT_FALSE(s.KeyChangedThisFrame(KeyCode::Escape));
    ASSERT_TRUE(s.ReleaseKey(KeyCode::Escape));
    ExpectButton(s.key(KeyCode::Escape), false, false, true);

    s.Advance();
    ExpectButton(s.key(KeyCode::Escape), false, false, false);
}

TEST(InputStateTest, EventsThatDoNotFitAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the state comes
        // in as the argument.
        bool (*event)(InputState&);
    };
    const Case cases[] = {
        {"press of a held finger", [](InputState& s) { return s.PressPointer(0, kB); }},
        {"press of a finger lifted this frame",
         [](InputState& s) { return s.PressPointer(1, kB); }},
        {"press of a negative finger", [](InputState& s) { return s.PressPointer(-1, kB); }},
        {"move of a finger not down", [](InputState& s) { return s.MovePointer(3, kB); }},
        {"release of a finger not down", [](InputState& s) { return s.ReleasePointer(3, kB); }},
        {"release of a lifted finger", [](InputState& s) { return s.ReleasePointer(1, kB); }},
        {"cancel of a finger not down", [](InputState& s) { return s.CancelPointer(3); }},
        {"press of a held key", [](InputState& s) { return s.PressKey(KeyCode::Escape); }},
        {"release of a key not held", [](InputState& s) { return s.ReleaseKey(KeyCode::Space); }},
        {"press of None", [](InputState& s) { return s.PressKey(KeyCode::None); }},
        {"press of a value past the keys",
         [](InputState& s) { return s.PressKey(static_cast<KeyCode>(99)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh state with finger 0 held, finger 1 lifted in this frame and
        // Escape held, which is what the descriptions above refer to.
        InputState s;
        s.PressPointer(0, kA);
        s.PressPointer(1, kA);
        s.PressKey(KeyCode::Escape);
        s.Advance();
        // Comes after Advance so that finger 1 is still listed as Ended. Another Advance would
        // remove it, and the cases about a lifted finger would test an unknown one instead.
        s.ReleasePointer(1, kA);

        // The pointer events use kB while the state holds kA, so a refused event that still moved
        // something would show up below.
        EXPECT_FALSE(c.event(s));
        ASSERT_EQ(s.touches().size(), 2u);
        ExpectTouch(s, 0, TouchPhase::Stationary, kA, Vector2::zero());
        ExpectTouch(s, 1, TouchPhase::Ended, kA, Vector2::zero());
        ExpectButton(s.primaryButton(), true, false, false);
        EXPECT_EQ(s.mousePosition(), Vector3(kA));
        ExpectButton(s.key(KeyCode::Escape), true, false, false);
        ExpectButton(s.key(KeyCode::Space), false, false, false);
    }
}
