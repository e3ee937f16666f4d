// Animator: states from an asset, bool and trigger transitions, exit times, clip events,
// looping, time modes, alpha tracks and the errors of bad content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/engine/assets/AssetFixture.h"

namespace {
// Hears the clip events "Done" and "Tick"; others are not its business.
class EventLog : public Behaviour, public AnimationEventReceiver {
    LOODASH_COMPONENT("EventLog")

public:
    // Names are kept in order of arrival with repeats, so a test can compare the whole sequence
    // and catch an event sent twice.
    std::vector<std::string> events;
    bool OnAnimationEvent(const std::string& function) override {
        if (function != "Done" && function != "Tick") return false;
        events.push_back(function);
        return true;
    }
};

// Hidden is listed first and is the state the panel starts in. A condition with no "mode" holds
// while the bool is true, and "IfNot" holds while it is false. Hiding leads back to Shown, not to
// Hidden, so a closed panel rests at the end of Hiding with its scale at zero.
const char* kPanel = R"({
  "name": "Panel",
  "components": [{"type": "Animator", "fields": {
    "parameters": [{"name": "show", "type": "Bool"}],
    "states": [
      {"name": "Hidden", "clip": {"tracks": [
        {"property": "LocalScale", "keys": [{"time": 0, "value": [0, 0, 1]}]}]}},
      {"name": "Shown", "clip": {"tracks": [
        {"property": "LocalScale", "keys": [{"time": 0, "value": [0, 0, 1]},
                                            {"time": 0.5, "value": [1, 1, 1]}]}]}},
      {"name": "Hiding", "clip": {
        "tracks": [{"property": "LocalScale", "keys": [{"time": 0, "value": [1, 1, 1]},
                                                       {"time": 0.5, "value": [0, 0, 1]}]}],
        "events": [{"time": 0.5, "function": "Done"}]}}],
    "transitions": [
      {"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "show"}]},
      {"from": "Shown", "to": "Hiding", "conditions": [{"parameter": "show", "mode": "IfNot"}]},
      {"from": "Hiding", "to": "Shown", "conditions": [{"parameter": "show"}]}]}}]
})";

// An empty path animates the animator's own object, and any other path names an object below it,
// as "Body" does in the alpha test. Keys are stored in the order given, without sorting, which
// lets a test pass them in the wrong order.
AnimationTrack Track(AnimatedProperty property, std::vector<AnimationTrack::Key> keys,
                     std::string path = "") {
    AnimationTrack track;
    track.property = property;
    track.keys = std::move(keys);
    track.path = std::move(path);
    return track;
}

AnimatorState State(std::string name, std::vector<AnimationTrack> tracks = {},
                    std::vector<AnimationClip::Event> events = {}, bool loop = false) {
    AnimatorState state;
    state.name = std::move(name);
    state.clip.tracks = std::move(tracks);
    state.clip.events = std::move(events);
    state.clip.loop = loop;
    return state;
}

// A 0.5-second bounce from Idle, fired by the trigger "pop", back to Idle at its end.
void AddBounce(Animator& animator) {
    animator.parameters = {{"pop", AnimatorParameter::Type::Trigger, false}};
    // Idle comes first, so it is the starting state. It has no tracks and so has no scale key of
    // its own to apply.
    animator.states = {State("Idle"),
                       State("Bounce", {Track(AnimatedProperty::LocalScale,
                                              {{0.0f, {1, 1, 1}}, {0.5f, {2, 2, 1}}})})};
    // The second transition has no conditions. Its final `true` makes it wait for the end of the
    // clip, so Bounce lasts its 0.5 s and then leaves by itself.
    animator.transitions = {{"Idle", "Bounce", {{"pop", AnimatorTransition::Condition::Mode::If}}},
                            {"Bounce", "Idle", {}, true}};
}
}  // namespace

class AnimatorTest : public AssetTest {
protected:
    // An inactive object whose animator is set up by `build`, then activated.
    template <class Build>
    static Animator* MakeAnimator(Build build) {
        GameObject* go = GameObject::Create("Animated");
        // The object sleeps while `build` runs, so the animator first wakes with its states,
        // parameters and transitions already filled in. Added to an active object, it would start
        // with none.
        go->SetActive(false);
        auto* animator = go->AddComponent<Animator>();
        build(*animator);
        go->SetActive(true);
        return animator;
    }
    // Looks for the text in every recorded error, whatever its position. It doesn't count matches,
    // so a test that cares about repeats must check the size of the list as well.
    static bool LoggedError(const std::string& part) {
        for (const std::string& e : Debug::errors())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(AnimatorTest, AssetStatesFollowTheBoolAndFireTheEndEventOnce) {
    Write("UI/Panel", kPanel);
    GameObject* panel = Instantiate(Resources::LoadPrefab("UI/Panel"));
    ASSERT_NE(panel, nullptr) << (Debug::errors().empty() ? "" : Debug::errors()[0]);
    // The log joins after the animator has already started, yet it must still receive "Done" later
    // on.
    auto* log = panel->AddComponent<EventLog>();
    auto* animator = panel->GetComponent<Animator>();
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    // No frame has run yet, so the first key of the starting state must be applied by the
    // instantiation itself.
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.0f);

    animator->SetBool("show", true);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Shown");
    // At 60 frames a second, 31 frames are about 0.52 s, just past the last key at 0.5 s, where
    // the scale stays at 1.
    Frames(31);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);

    animator->SetBool("show", false);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Hiding");
    // One frame took the transition. Fifteen more are 0.25 s, half of the 0.5 s clip, so the scale
    // is halfway from 1 to 0. One frame changes it by about 0.033, more than the tolerance of
    // 0.02, so a slip of a single frame fails here.
    Frames(15);
    EXPECT_NEAR(panel->transform()->localScale().x, 0.5f, 0.02f);
    EXPECT_TRUE(log->events.empty());
    // This runs well past the event at 0.5 s. The clip doesn't loop, so "Done" must appear once
    // and the last scale must hold.
    Frames(30);
    EXPECT_EQ(log->events, (std::vector<std::string>{"Done"}));
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.0f);
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsUsedUp) {
    Animator* animator = MakeAnimator(AddBounce);
    animator->SetTrigger("pop");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Bounce");
    Frames(31);  // past the clip's end: the exit-time transition
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // A trigger that was still set would send Idle back to Bounce on the first of these frames.
    Frames(5);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    Animator* animator = MakeAnimator(AddBounce);
    animator->SetTrigger("pop");
    animator->ResetTrigger("pop");
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, LoopingClipSendsItsEventsEveryCycle) {
    auto* log = GameObject::Create("Looper")->AddComponent<EventLog>();
    // The object is put to sleep before the animator is added, for the same reason as in
    // MakeAnimator: the states must be in place when it wakes.
    log->gameObject()->SetActive(false);
    auto* animator = log->gameObject()->AddComponent<Animator>();
    // With no tracks, the last event at 0.5 s sets the length of the cycle. "Done" therefore falls
    // exactly on the loop point, where it could easily be lost or sent twice.
    animator->states = {State("Spin", {}, {{0.25f, "Tick"}, {0.5f, "Done"}}, true)};
    log->gameObject()->SetActive(true);
    Frames(61);  // just over two cycles of 0.5 s
    EXPECT_EQ(log->events, (std::vector<std::string>{"Tick", "Done", "Tick", "Done"}));
}

TEST_F(AnimatorTest, UnscaledModePlaysWhileGameTimeStands) {
    for (Animator::UpdateMode mode :
         {Animator::UpdateMode::Normal, Animator::UpdateMode::UnscaledTime}) {
        FrameLoop::Reset();
        Animator* animator = MakeAnimator([mode](Animator& a) {
            AddBounce(a);
            a.updateMode = mode;
        });
        Time::SetTimeScale(0.0f);
        // Game time stands still here, so only the unscaled animator can move through its clip.
        animator->SetTrigger("pop");
        Frames(16);
        // In normal mode the scale is 1 whether or not Bounce was entered, since its first key is
        // also 1. In unscaled mode about 0.25 s of the 0.5 s clip has played, halfway from 1 to 2.
        // The tolerance of 0.05 allows for one frame of 0.033.
        const float expected = mode == Animator::UpdateMode::Normal ? 1.0f : 1.5f;
        EXPECT_NEAR(animator->transform()->localScale().x, expected, 0.05f);
    }
    // The scale is global, so it is put back for the tests that follow. The checks above are
    // EXPECTs, which don't leave the test early, so this line is reached even when one fails.
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, AlphaTrackFadesTheSpriteOfAChild) {
    SpriteRenderer* sprite = nullptr;
    MakeAnimator([&sprite](Animator& a) {
        // The child is made inside `build`, before the animator wakes, so the path "Body" already
        // has a target.
        sprite = GameObject::Create("Body", a.transform())->AddComponent<SpriteRenderer>();
        // An alpha key carries its value in the first component: 1 at the start, 0 after one
        // second, hence 0.5 after 30 frames.
        a.states = {State("Fade", {Track(AnimatedProperty::Alpha,
                                         {{0.0f, {1, 0, 0}}, {1.0f, {0, 0, 0}}}, "Body")})};
    });
    Frames(30);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.02f);
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(AnimatorTest, EnablingAgainStartsTheDefaultStateOver) {
    Animator* animator = MakeAnimator(AddBounce);
    animator->SetTrigger("pop");
    Frames(5);
    animator->SetEnabled(false);
    // No frame runs before the check, so enabling must itself reset the state. Five frames are too
    // few for Bounce to have ended on its own.
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, BadNamesAreReportedAndChangeNothing) {
    Animator* animator = MakeAnimator(AddBounce);
    animator->SetBool("show", true);
    EXPECT_TRUE(LoggedError("SetBool: no bool parameter 'show'"));
    animator->SetBool("pop", true);  // a trigger, not a bool
    EXPECT_TRUE(LoggedError("SetBool: no bool parameter 'pop'"));
    animator->Play("Nowhere");
    EXPECT_TRUE(LoggedError("no state 'Nowhere'"));
    // Had the rejected SetBool set "pop" after all, these frames would show Bounce.
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, MissingTargetAndUnansweredEventAreReportedOnce) {
    MakeAnimator([](Animator& a) {
        a.states = {State("Play",
                          {Track(AnimatedProperty::LocalScale, {{0.0f, {1, 1, 1}}}, "Gone")},
                          {{0.0f, "Nobody"}}, true)};
        // A second event with the same name, in a looping clip, shows that the report is made once
        // per name and not per event or per cycle. The clip is 0.1 s long and 30 frames play it
        // about five times, yet only two errors may appear: one for the target, one for the event.
        a.states[0].clip.events.push_back({0.1f, "Nobody"});
    });
    Frames(30);
    ASSERT_EQ(Debug::errors().size(), 2u);
    EXPECT_TRUE(LoggedError("no object 'Gone' to animate"));
    EXPECT_TRUE(LoggedError("no component answers the animation event 'Nobody'"));
}

TEST_F(AnimatorTest, OutOfOrderKeysAreReported) {
    MakeAnimator([](Animator& a) {
        a.states = {State(
            "Bad", {Track(AnimatedProperty::LocalScale, {{0.5f, {1, 1, 1}}, {0.1f, {2, 2, 1}}})})};
    });
    // No frame has run, so the keys are checked when the animator wakes. Keys count from zero: key
    // 1, at 0.1 s, comes before key 0, at 0.5 s. The track name is empty because the track has no
    // path.
    EXPECT_TRUE(LoggedError("state 'Bad', track '': key 1 comes before the key ahead of it"));
}
