// The clip table's own rules and the skeleton footstep handler.
#include <gtest/gtest.h>

#include <memory>

#include "engine/skeleton/SkeletonAnimation.h"
#include "game/services/AudioClipsHolder.h"
#include "game/services/MySkeletonEventHandler.h"
#include "game/services/SoundManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {
// Builds clip lists and skeleton events by hand, then checks which clips get pooled, which errors
// are logged and which sounds reach the null audio backend. The helper makes one event from a name
// and a time, so a clip with its events fits in one initializer. The playback test has to create
// the sound manager before the animation starts, because it counts what the backend was asked to
// play.
SkeletonEvent Event(const char* name, float time) {
    SkeletonEvent event;
    event.name = name;
    event.time = time;
    return event;
}
}  // namespace

class AudioEventsTest : public ServicesTest {};

TEST_F(AudioEventsTest, HolderSkipsEmptyEntriesAndReportsRepeatedNames) {
    auto detached = GameObject::CreateDetached("Clips");
    auto* holder = detached->AddComponent<AudioClipsHolder>();
    holder->soundList = {"Sounds/Coin", "", "Sounds/Coin", "Sounds/Nothing"};
    // This early lookup must stay silent as well: the two errors counted below leave no room for a
    // third.
    EXPECT_EQ(holder->TryGetAudioClip("Coin"), nullptr);  // not woken yet
    GameObject::Attach(std::move(detached), nullptr);
    EXPECT_EQ(holder->audioPool.size(), 1u);
    EXPECT_NE(holder->TryGetAudioClip("Coin"), nullptr);
    EXPECT_EQ(Debug::errors().size(), 2u);  // the repeat and the missing clip
}

TEST_F(AudioEventsTest, FootstepEventPlaysTheSoundAndOtherEventsDoNot) {
    SoundManager::InitInstance(nullptr);
    Frames(7);
    GameObject* walker = GameObject::Create("Walker");
    auto* skeleton = walker->AddComponent<SkeletonAnimation>();
    auto* handler = walker->AddComponent<MySkeletonEventHandler>();
    // The event name is left at its default "walk", so of the two events in the clip only the one
    // at 0.25 s matches.
    handler->soundPath = "Walk1";
    skeleton->state().SetData(std::make_shared<SkeletonData>(
        "Walker",
        std::vector<SkeletonClip>{{"run", 1.0f, {Event("walk", 0.25f), Event("wave", 0.5f)}}}));
    skeleton->state().SetAnimation(0, "run", false);
    // Runs past both events; without looping, "walk" can fire only once.
    Frames(70);
    int footsteps = 0;
    for (const auto& s : AudioSystem::nullBackend()->started())
        footsteps += s.clip == "Walk1";
    EXPECT_EQ(footsteps, 1);
    EXPECT_TRUE(Logged("track 0 started a new animation."));
}

TEST_F(AudioEventsTest, WithoutASkeletonTheHandlerDoesNothing) {
    auto* handler = GameObject::Create("Plain")->AddComponent<MySkeletonEventHandler>();
    EXPECT_EQ(handler->footstepEventName, "walk");
    Frames(2);
    EXPECT_TRUE(Debug::errors().empty());
}
