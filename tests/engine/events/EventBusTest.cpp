// EventBus: the ordering and storage rules the level root, characters and menus rely on.
#include "engine/events/EventBus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
// Has no behaviour of its own; it lets a test use a component, rather than a GameObject, as the
// owner of a listener.
class Listening : public Behaviour {
    LOODASH_COMPONENT("Listening")
};

class EventBusTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        owner = GameObject::Create("owner");
    }
    // A listener that records `label` each time it runs.
    EventBus::ListenerId Record(const std::string& name, const std::string& label,
                                const Object* by = nullptr) {
        // The label is copied into the action because the caller's string may be a temporary that
        // is gone by the time the event is emitted. Without an explicit owner the listener belongs
        // to the fixture's object.
        return EventBus::Listen(
            name, [this, label] { calls.push_back(label); }, by ? by : owner);
    }

    GameObject* owner = nullptr;
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(EventBusTest, ListenersRunInOrderAddedAndATwiceAddedActionRunsTwice) {
    // Held in a variable so that the very same action can be added twice. The bus does not merge
    // duplicates: it runs at its first place and again at its third.
    EventBus::Action first = [this] { calls.push_back("first"); };
    EventBus::Listen("EndDraw", first, owner);
    Record("EndDraw", "second");
    EventBus::Listen("EndDraw", first, owner);
    Record("StartDraw", "other event");

    EventBus::Emit("EndDraw");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(EventBusTest, NothingStoredReadsAsFalseAndNone) {
    EventBus::Emit("Nobody");
    EventBus::Emit("Nobody", true);  // stored, but under another name than the reads below

    EXPECT_FALSE(EventBus::ReadBool("ChangeMusic"));
    EXPECT_FALSE(EventBus::ReadDataGroup("ChangeSkin").has_value());
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(EventBusTest, PayloadIsStoredBeforeListenersRunAndStaysAfter) {
    std::vector<bool> seen;
    // Reads the payload from inside the listener, which is what shows whether it was stored before
    // or after the call.
    EventBus::Listen(
        "EndGame", [&] { seen.push_back(EventBus::ReadBool("EndGame")); }, owner);

    EventBus::Emit("EndGame", true);
    EventBus::Emit("EndGame", false);
    // The values alternate so that a late store would show: storing after the listeners would make
    // them see false, true, false instead of true, false, true.
    EventBus::Emit("EndGame", true);

    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(EventBus::ReadBool("EndGame"));
}

TEST_F(EventBusTest, PlainEmissionLeavesTheStoredPayload) {
    std::vector<bool> seen;
    EventBus::Listen(
        "ChangeMusic", [&] { seen.push_back(EventBus::ReadBool("ChangeMusic")); }, owner);
    EventBus::Emit("ChangeMusic", true);
    // No payload is given here, so the listener runs a second time and still reads the true from
    // the line before. A plain emission must not be taken for a payload of false.
    EventBus::Emit("ChangeMusic");

    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(EventBus::ReadBool("ChangeMusic"));
}

TEST_F(EventBusTest, StoredNonBoolPayloadReadsFalse) {
    // Each of these would count as true in a C++ condition, yet ReadBool does not convert: a
    // payload of another type reads as false.
    for (const EventPayload& payload : {EventPayload(1), EventPayload(1.0f), EventPayload("yes")}) {
        // Stores true first, so the false read below has to come from the new payload having
        // replaced it and not from an empty store.
        EventBus::Emit("EndGame", true);
        EventBus::Emit("EndGame", payload);
        EXPECT_FALSE(EventBus::ReadBool("EndGame")) << "payload index " << payload.index();
    }
}

TEST_F(EventBusTest, DataGroupReplacesTheEarlierOneWithoutEmitting) {
    Record("ChangeSkin", "heard");
    EventBus::SetDataGroup("ChangeSkin", {0, 4});
    // The second group replaces the first as a whole: the read gives {1, 2}, not {0, 4, 1, 2}.
    // Neither call wakes the listener, so a sender has to emit separately after setting the group.
    EventBus::SetDataGroup("ChangeSkin", {1, 2});

    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EventBus::ReadDataGroup("ChangeSkin"), (std::vector<int>{1, 2}));
    // A plain emission leaves the data group in place too, so it can be read again later.
    EventBus::Emit("ChangeSkin");
    EXPECT_EQ(EventBus::ReadDataGroup("ChangeSkin"), (std::vector<int>{1, 2}));
}

TEST_F(EventBusTest, ListenersOfADestroyedLevelAreSkipped) {
    GameObject* level = GameObject::Create("Level1");
    // Sits on a child of the level, so destroying the level must silence this listener as well,
    // although its owner was not destroyed directly.
    auto* character =
        GameObject::Create("Character", level->transform())->AddComponent<Listening>();
    Record("EndGame", "old root", level);
    Record("EndGame", "old character", character);
    Record("EndGame", "survivor");

    Object::Destroy(level);
    EventBus::Emit("EndGame", false);  // the level still exists until the end of the frame
    Frames(1);
    EventBus::Emit("EndGame", true);

    // The first emission reaches all three listeners because destruction waits for the end of the
    // frame; the second reaches just the survivor. That makes 3 + 1 = 4 calls.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"old root", "old character", "survivor", "survivor"}));
}

TEST_F(EventBusTest, StopListeningRemovesOnlyThatListener) {
    EventBus::ListenerId first = Record("ChangeMusic", "a");
    // Same event, label and owner as the first, so the id is the one thing that tells them apart.
    // A single "a" afterwards shows that one was removed and the other kept.
    Record("ChangeMusic", "a");
    EventBus::StopListening("ChangeMusic", first);
    EventBus::StopListening("ChangeMusic", first);  // already gone: a warning, nothing else

    EventBus::Emit("ChangeMusic");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(EventBusTest, ListenerAddedDuringAnEmissionWaitsForTheNext) {
    EventBus::Listen(
        "EndDraw", [this] { Record("EndDraw", "late"); }, owner);

    EventBus::Emit("EndDraw");
    EXPECT_TRUE(calls.empty());
    EventBus::Emit("EndDraw");
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(EventBusTest, ListenerStoppedDuringAnEmissionDoesNotRun) {
    // Declared ahead of the lambda, which captures it by reference: the id is not known until the
    // second listener has been added, and that must come after the first so that the stop happens
    // before its turn.
    EventBus::ListenerId second = 0;
    EventBus::Listen(
        "EndDraw", [&] { EventBus::StopListening("EndDraw", second); }, owner);
    second = Record("EndDraw", "second");

    EventBus::Emit("EndDraw");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    EventBus::Listen(
        "EndGame", [] { throw std::runtime_error("boom"); }, owner);
    Record("EndGame", "after");

    EventBus::Emit("EndGame", true);

    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    // The exception does not leave Emit; it becomes one error naming the event, the owner's object
    // and the exception's text.
    ASSERT_EQ(Debug::errors().size(), 1u);
    EXPECT_NE(Debug::errors()[0].find("'EndGame'"), std::string::npos);
    EXPECT_NE(Debug::errors()[0].find("'owner'"), std::string::npos);
    EXPECT_NE(Debug::errors()[0].find("boom"), std::string::npos);
}

TEST_F(EventBusTest, ListenerWithoutOwnerOrActionIsRefused) {
    // An id of 0 means that nothing was registered. Each refusal logs its own error, which gives
    // the two counted below.
    EXPECT_EQ(EventBus::Listen(
                  "EndDraw", [this] { calls.push_back("x"); }, nullptr),
              0);
    EXPECT_EQ(EventBus::Listen("EndDraw", nullptr, owner), 0);

    EventBus::Emit("EndDraw");
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(Debug::errors().size(), 2u);
    EXPECT_NE(Debug::errors()[0].find("'EndDraw'"), std::string::npos);
}
