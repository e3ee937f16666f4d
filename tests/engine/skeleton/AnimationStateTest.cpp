// Tracks of an animation state: queueing after non-looping and looping entries, the order
// of start / event / complete / end, handlers that change the state, unknown names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/world/EngineWorld.h"

namespace {
// Drives an AnimationState with hand-built clips and compares a log of callbacks with the exact
// order expected. The fixture hangs logging handlers on the state's four signals before the test
// body runs, so handlers a test adds to the state later run after them. Tests then set or queue
// entries, move time on with Update, and read the log and the current entry. Clip lengths and
// event times are exact binary fractions, which lets a test land right on the end of a clip.
SkeletonEvent Key(std::string name, float time, float value = 0.0f, std::string text = "") {
    SkeletonEvent key;
    key.name = std::move(name);
    key.time = time;
    key.floatValue = value;
    key.stringValue = std::move(text);
    return key;
}

// The clips hold the edge cases: walk lists its later step first, so nothing may rest on the order
// given; appear has events at exactly 0 and at its own end, 0.5; idle has none, so it adds no
// event lines to a log.
std::shared_ptr<const SkeletonData> HeroData() {
    return std::make_shared<const SkeletonData>(
        "Hero", std::vector<SkeletonClip>{
                    {"walk", 1.0f, {Key("step", 0.75f), Key("step", 0.25f)}},
                    {"appear", 0.5f, {Key("pop", 0.0f), Key("land", 0.5f, 1.5f, "dust")}},
                    {"idle", 2.0f, {}},
                });
}

class AnimationStateTest : public ::testing::Test {
protected:
    AnimationState state{HeroData()};
    std::vector<std::string> log;

    void SetUp() override {
        EngineWorld::Reset();
        // The handler keeps only the pointer, which is enough because the callers pass string
        // literals that last as long as the program.
        auto note = [this](const char* what) {
            return [this, what](TrackEntry& e) {
                log.push_back(std::string(what) + " " + e.animation().name);
            };
        };
        state.onStart.Add(note("start"));
        state.onEnd.Add(note("end"));
        state.onComplete.Add(note("complete"));
        state.onEvent.Add([this](TrackEntry&, const SkeletonEvent& e) { log.push_back(e.name); });
    }
    // An empty track is handled here, so a wrong state shows up as a name mismatch and not as a
    // null dereference.
    std::string current() const {
        auto entry = state.GetCurrent(0);
        return entry ? entry->animation().name : "";
    }
};
}  // namespace

using ::testing::ElementsAre;

TEST_F(AnimationStateTest, QueuedAfterANonLoopingEntryItStartsWhenThatEnds) {
    state.SetAnimation(0, "appear", false);
    state.AddAnimation(0, "idle", false, 0.0f);
    state.Update(0.25f);
    EXPECT_EQ(current(), "appear");
    state.Update(0.5f);
    EXPECT_EQ(current(), "idle");
    // 0.25 + 0.5 = 0.75 s were played and appear took 0.5 of them; the other 0.25 must reach idle
    // within the same Update.
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->trackTime(), 0.25f);  // the time left over
    EXPECT_THAT(log, ElementsAre("start appear", "pop", "land", "complete appear", "end appear",
                                 "start idle"));
}

TEST_F(AnimationStateTest, QueuedAfterALoopingEntryItWaitsForTheLoopInProgress) {
    state.SetAnimation(0, "walk", true);
    state.Update(1.5f);
    state.AddAnimation(0, "idle", false, 0.0f);
    state.Update(0.25f);
    EXPECT_EQ(current(), "walk");
    // Walk stands at 1.75 here and its second pass ends at 2.0, so this step crosses the switch
    // and leaves 0.25 for idle.
    state.Update(0.5f);
    EXPECT_EQ(current(), "idle");
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->trackTime(), 0.25f);
    EXPECT_THAT(log, ElementsAre("start walk", "step", "step", "complete walk", "step", "step",
                                 "complete walk", "end walk", "start idle"));
}

// The stored delay is a time on the previous entry's track, not the argument passed in. Zero or
// less counts from that entry's end, as in 0.5 - 0.2 = 0.3, and for a loop from the end of the
// pass in progress: walk at 1.5 ends its pass at 2.0, and -0.25 makes that 1.75.
TEST_F(AnimationStateTest, QueueDelayFollowsThePreviousEntry) {
    struct Case {
        const char* previous;
        bool loop;
        float playedFor;
        float delay;
        float startsAt;
    } cases[] = {
        {"appear", false, 0.0f, 0.0f, 0.5f},    // at its end
        {"appear", false, 0.0f, -0.2f, 0.3f},   // earlier by the delay
        {"appear", false, 0.0f, 0.3f, 0.3f},    // a positive delay counts from its start
        {"appear", false, 0.75f, 0.0f, 0.75f},  // already past its end: at once
        {"walk", true, 1.5f, 0.0f, 2.0f},       // at the end of the loop in progress
        {"walk", true, 1.5f, -0.25f, 1.75f},
    };
    for (const Case& c : cases) {
        // A new state per case keeps the queue and play time of one row out of the next.
        AnimationState s(HeroData());
        s.SetAnimation(0, c.previous, c.loop);
        s.Update(c.playedFor);
        auto queued = s.AddAnimation(0, "idle", false, c.delay);
        ASSERT_NE(queued, nullptr);
        EXPECT_FLOAT_EQ(queued->delay(), c.startsAt) << c.previous << " " << c.delay;
        EXPECT_EQ(s.GetCurrent(0)->next(), queued);
    }
}

TEST_F(AnimationStateTest, LoopsCompleteEachPassAndRepeatTheirEvents) {
    auto walk = state.SetAnimation(0, "walk", true);
    state.Update(0.5f);
    state.Update(0.5f);  // lands exactly on the end of the first pass
    // The pass completes in the frame that reaches its end, not in the one after; the long frame
    // below must not report that same end again.
    EXPECT_THAT(log, ElementsAre("start walk", "step", "step", "complete walk"));
    EXPECT_TRUE(walk->isComplete());
    log.clear();
    // Track time goes from 1.0 to 2.8: steps at 1.25 and 1.75, the loop end at 2.0, then steps at
    // 2.25 and 2.75. The position within the clip is 2.8 - 2 = 0.8, with a tolerance for rounding.
    state.Update(1.8f);  // one long frame across a loop end
    EXPECT_THAT(log, ElementsAre("step", "step", "complete walk", "step", "step"));
    EXPECT_NEAR(walk->animationTime(), 0.8f, 1e-5f);
}

TEST_F(AnimationStateTest, NonLoopingEntryCompletesOnceAndHoldsItsLastPose) {
    auto appear = state.SetAnimation(0, "appear", false);
    state.Update(0.4f);
    EXPECT_FALSE(appear->isComplete());
    state.Update(0.4f);
    // Track time is now about 1.8, far past the end, yet with nothing queued the entry stays
    // current, logs no end, and its animation time is held at the clip's 0.5.
    state.Update(1.0f);
    EXPECT_THAT(log, ElementsAre("start appear", "pop", "land", "complete appear"));
    EXPECT_EQ(current(), "appear");
    EXPECT_FLOAT_EQ(appear->animationTime(), 0.5f);
}

// The entry's handlers can be added only after SetAnimation has returned, so they miss its start.
// They still hear pop at time 0, because events fire in Update and not when the animation is set.
TEST_F(AnimationStateTest, EntryHearsItsEventsBeforeTheStateWithTheirValues) {
    auto appear = state.SetAnimation(0, "appear", false);
    appear->onEvent.Add([this](TrackEntry&, const SkeletonEvent& e) {
        // std::to_string prints a float with six decimals, hence 1.500000 in the expected log.
        log.push_back("entry " + e.name + " " + std::to_string(e.floatValue) + " " + e.stringValue);
    });
    appear->onComplete.Add([this](TrackEntry&) { log.push_back("entry complete"); });
    state.Update(0.5f);
    EXPECT_THAT(
        log, ElementsAre("start appear", "entry pop 0.000000 ", "pop", "entry land 1.500000 dust",
                         "land", "entry complete", "complete appear"));
}

TEST_F(AnimationStateTest, SetAnimationEndsTheCurrentEntryAndDropsTheQueue) {
    state.SetAnimation(0, "appear", false);
    state.AddAnimation(0, "idle", false, 0.0f);
    state.SetAnimation(0, "walk", true);
    state.Update(0.9f);
    EXPECT_EQ(current(), "walk");
    EXPECT_EQ(state.GetCurrent(0)->next(), nullptr);
    // Idle was dropped before it started, so it has neither a start nor an end. Pop is missing
    // too: no Update ran while appear was current.
    EXPECT_THAT(log, ElementsAre("start appear", "end appear", "start walk", "step", "step"));
}

// The track is changed from inside Update, while the state is still reporting the completion. The
// fixture's handler was added first, so "complete appear" is logged before this one ends appear
// and starts idle.
TEST_F(AnimationStateTest, HandlerMaySetTheNextAnimationWhenOneCompletes) {
    state.onComplete.Add([this](TrackEntry& e) {
        if (e.animation().name == "appear") state.SetAnimation(0, "idle", true);
    });
    state.SetAnimation(0, "appear", false);
    state.Update(0.6f);
    EXPECT_EQ(current(), "idle");
    EXPECT_THAT(log, ElementsAre("start appear", "pop", "land", "complete appear", "end appear",
                                 "start idle"));
}

// Being current and having started do not mean that time runs: the first 0.25 s only uses up the
// delay. After 0.75 s in all, 0.75 - 0.5 = 0.25 has been played.
TEST_F(AnimationStateTest, EmptyTrackTakesAnAddedEntryAtOnceAndWaitsItsDelay) {
    auto appear = state.AddAnimation(0, "appear", false, 0.5f);
    EXPECT_THAT(log, ElementsAre("start appear"));
    state.Update(0.25f);
    EXPECT_FLOAT_EQ(appear->trackTime(), 0.0f);
    state.Update(0.5f);
    EXPECT_FLOAT_EQ(appear->trackTime(), 0.25f);
}

TEST_F(AnimationStateTest, TimeScalesOfStateAndEntryMultiply) {
    auto walk = state.SetAnimation(0, "walk", true);
    walk->timeScale = 2.0f;
    state.timeScale = 0.25f;
    state.Update(1.0f);
    // 1.0 s x 0.25 x 2.0 = 0.5 s on the track.
    EXPECT_FLOAT_EQ(walk->trackTime(), 0.5f);
}

TEST_F(AnimationStateTest, ClearTrackEndsItsEntry) {
    // Track 1 is used while track 0 is empty, so a track must not depend on the lower ones being
    // filled.
    state.SetAnimation(1, "walk", true);
    state.ClearTrack(1);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_THAT(log, ElementsAre("start walk", "end walk"));
    state.ClearTracks();  // nothing left to end
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksAreReportedAndChangeNothing) {
    state.SetAnimation(0, "walk", true);
    // The name has to be looked up before the current entry is ended; otherwise a misspelt name
    // would stop walk and log its end.
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "swim", false, 0.0f), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "walk", true), nullptr);
    EXPECT_EQ(current(), "walk");
    EXPECT_EQ(state.GetCurrent(0)->next(), nullptr);
    EXPECT_THAT(log, ElementsAre("start walk"));
    ASSERT_EQ(Debug::errors().size(), 3u);
    EXPECT_THAT(Debug::errors()[0], ::testing::HasSubstr("Skeleton 'Hero': no animation 'fly'"));
    EXPECT_THAT(Debug::errors()[1], ::testing::HasSubstr("'swim'"));
    EXPECT_THAT(Debug::errors()[2], ::testing::HasSubstr("track -1"));
}
