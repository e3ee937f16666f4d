// Input through real frames with a scripted source: what a component's Update sees in
// each frame, and how events queued together are spread over frames.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
const Vector2 kA{100, 200};
const Vector2 kB{130, 160};

std::string PhaseName(TouchPhase phase) {
    // Indexed by the enum's numeric value, so the names must stay in the order of TouchPhase and
    // cover each of its values.
    static const char* const kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return kNames[static_cast<int>(phase)];
}

// One frame as a line: mouse button 0, Escape, then every touch as finger:phase.
std::string Sample() {
    std::string line;
    // Down and held are separate words because both are true in the press frame: a new press by
    // finger 0 reads "down held 0:Began".
    if (Input::GetMouseButtonDown(0)) line += "down ";
    if (Input::GetMouseButton(0)) line += "held ";
    if (Input::GetMouseButtonUp(0)) line += "up ";
    if (Input::GetKeyDown(KeyCode::Escape)) line += "esc-down ";
    if (Input::GetKey(KeyCode::Escape)) line += "esc ";
    if (Input::GetKeyUp(KeyCode::Escape)) line += "esc-up ";
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        line += std::to_string(touch.fingerId) + ":" + PhaseName(touch.phase) + " ";
    }
    // Each piece above ends in a space, so the last character is cut off. The empty check keeps
    // size() - 1 from wrapping round when nothing happened.
    return line.empty() ? line : line.substr(0, line.size() - 1);
}

// Reads input in Update, as the game's components do.
class InputProbe : public Behaviour {
    LOODASH_COMPONENT("InputProbe")
public:
    // Gets one entry per frame, quiet frames included, so a test's expected list has as many lines
    // as the frames it ran.
    std::vector<std::string> frames;
    void Update() override { frames.push_back(Sample()); }
};

class InputTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The source is shared: Input polls the same object into which the tests go on queueing
        // events.
        Input::SetSource(source);
        probe = GameObject::Create("probe")->AddComponent<InputProbe>();
    }

    std::shared_ptr<ScriptedInputSource> source = std::make_shared<ScriptedInputSource>();
    InputProbe* probe = nullptr;
};

using Lines = std::vector<std::string>;
}  // namespace

TEST_F(InputTest, PrimaryPointerPhasesFrameByFrame) {
    source->PointerDown(kA);
    EXPECT_EQ(Sample(), "");  // not before the frame's poll
    // Two frames per event: the first shows the event itself, the second shows what remains when
    // nothing new arrives, such as Stationary after Began.
    Frames(2);
    source->PointerMove(kB);
    Frames(2);
    source->PointerUp(kB);
    Frames(2);

    EXPECT_EQ(probe->frames, (Lines{"down held 0:Began", "held 0:Stationary", "held 0:Moved",
                                    "held 0:Stationary", "up 0:Ended", ""}));
}

TEST_F(InputTest, PressMoveAndReleaseQueuedTogetherTakeOneFrameEach) {
    source->PointerDown(kA);
    source->PointerMove(kB);
    source->PointerUp(kB);
    // One finger takes one event per frame, so three events fill three frames and the fourth is
    // empty. A press and release queued together therefore cannot cancel out unseen.
    Frames(4);

    EXPECT_EQ(probe->frames, (Lines{"down held 0:Began", "held 0:Moved", "up 0:Ended", ""}));
    EXPECT_EQ(source->pendingCount(), 0u);
    EXPECT_EQ(Input::mousePosition(), Vector3(kB));
}

TEST_F(InputTest, FingersDoNotWaitForEachOther) {
    source->PointerDown(kA);
    source->PointerUp(kA);
    // Queued behind finger 0's release, which has to wait for frame 2, yet seen in frame 1,
    // because the wait holds back just the finger concerned.
    source->PointerDown(kB, 1);
    Frames(3);

    EXPECT_EQ(probe->frames,
              (Lines{"down held 0:Began 1:Began", "up 0:Ended 1:Stationary", "1:Stationary"}));
    // GetTouch takes a position in the list, not a finger id. With finger 0 gone, finger 1 is at
    // index 0.
    EXPECT_EQ(Input::GetTouch(0).position, kB);
}

TEST_F(InputTest, KeyDownHoldsOnlyInThePressFrame) {
    source->KeyDown(KeyCode::Escape);
    source->KeyUp(KeyCode::Escape);
    Frames(3);

    // In the release frame the key is up and no longer held, so "esc" is missing there.
    EXPECT_EQ(probe->frames, (Lines{"esc-down esc", "esc-up", ""}));
}

TEST_F(InputTest, WheelTurnsOfOneFrameAddUpAndLastThatFrameOnly) {
    source->Scroll({0, 1});
    source->Scroll({0.5f, 2});
    source->PointerDown(kA);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero());  // not before the frame's poll
    Frames(1);
    // Both turns land in one frame: (0, 1) + (0.5, 2) = (0.5, 3). The press queued after them does
    // not disturb the sum.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.5f, 3));
    Frames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero());
}

TEST_F(InputTest, ScriptedEventsThatDoNotFitAreLoggedAndDropped) {
    // Accepted into the queue and judged when the frame plays it, so its error comes third, after
    // the two calls below, which are refused at once.
    source->PointerUp(kA);
    source->PointerDown(kA, -1);
    source->KeyDown(KeyCode::None);
    source->PointerDown(kA);
    Frames(1);

    // The dropped release costs no frame: the valid press behind it is still seen in the first
    // one.
    EXPECT_EQ(probe->frames, (Lines{"down held 0:Began"}));
    EXPECT_EQ(source->pendingCount(), 0u);
    ASSERT_EQ(Debug::errors().size(), 3u);
    EXPECT_NE(Debug::errors()[0].find("finger ids start at 0"), std::string::npos);
    EXPECT_NE(Debug::errors()[1].find("key down of None refused"), std::string::npos);
    EXPECT_NE(Debug::errors()[2].find("pointer up of finger 0 at (100, 200) dropped: the finger "
                                      "is not down"),
              std::string::npos);
}

TEST_F(InputTest, QueriesOutsideTheStateAreLoggedAndReadAsNothing) {
    // No touch exists, so the index is out of range: an error is logged and the returned touch
    // carries finger id -1 instead of a real one.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_FALSE(Input::GetMouseButton(1));  // exists, but a touch screen never presses it
    // Still 1, the error from GetTouch: button 1 is a valid question with the answer no, while
    // button 5 below is out of range and logs the second error.
    EXPECT_EQ(Debug::errors().size(), 1u);
    EXPECT_FALSE(Input::GetMouseButtonDown(5));
    EXPECT_EQ(Debug::errors().size(), 2u);
}

TEST_F(InputTest, WithoutASourceNothingIsPressed) {
    source->PointerDown(kA);
    // The press is still waiting in the source, and with no source to poll it does not reach the
    // frame.
    Input::SetSource(nullptr);
    Frames(1);

    EXPECT_EQ(probe->frames, (Lines{""}));
}

TEST_F(InputTest, ABlockerSwallowsPressesAndCancelsHeldFingers) {
    bool blocked = false;
    // Captures a local by reference, so the blocker must be removed before the test returns.
    Input::SetBlocker([&blocked] { return blocked; });
    source->PointerDown(kA);
    Frames(1);
    blocked = true;
    // The finger ends as Canceled rather than Ended, and the mouse button goes up with it, so a
    // component that tracks a hold still sees it finish.
    Frames(1);  // the held finger is taken away
    source->PointerUp(kA);
    source->PointerDown(kB);
    Frames(2);  // presses while blocked never reach the game
    blocked = false;
    // The press at kB was consumed while blocked and is not replayed or shown as held now, hence
    // the empty last line.
    Frames(1);
    Input::SetBlocker(nullptr);

    EXPECT_EQ(probe->frames, (Lines{"down held 0:Began", "up 0:Canceled", "", "", ""}));
}

TEST_F(InputTest, WheelTurnsAddUpInTheirFrameAndMoveOnlyAPointerThatIsUp) {
    std::vector<Vector2> wheel, mouse;
    auto sample = [&] {
        Frames(1);
        wheel.push_back(Input::mouseScrollDelta());
        mouse.push_back(Vector2(Input::mousePosition()));
    };
    source->Scroll({0, -1}, kA);
    // Without a position the pointer stays where the turn before put it, at kA, while the amounts
    // add up: (0, -1) + (0.5, -2) = (0.5, -3).
    source->Scroll({0.5f, -2});
    sample();
    sample();  // the turn is over
    source->PointerDown(kB);
    sample();
    // The turn itself still counts, giving (0, 1), but the pointer stays at kB because a held
    // finger is not moved by the wheel.
    source->Scroll({0, 1}, kA);  // while held the finger stays where it is
    sample();
    EXPECT_EQ(wheel, (std::vector<Vector2>{{0.5f, -3}, {0, 0}, {0, 0}, {0, 1}}));
    EXPECT_EQ(mouse, (std::vector<Vector2>{kA, kA, kB, kB}));
}

TEST_F(InputTest, TheFrameSaysWhetherABlockerTookItsEvents) {
    bool blocked = true;
    Input::SetBlocker([&blocked] { return blocked; });
    Frames(1);
    // No event was queued, so the answer follows the blocker's state in this frame and not whether
    // it really swallowed something.
    EXPECT_TRUE(Input::blockedThisFrame());
    blocked = false;
    Frames(1);
    EXPECT_FALSE(Input::blockedThisFrame());
    Input::SetBlocker(nullptr);
}
