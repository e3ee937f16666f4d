// Skeleton data from JSON assets, skins and setup pose, and the two view components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "tests/engine/assets/AssetFixture.h"

namespace {
// Writes a small skeleton as a JSON asset, loads it, and checks the parsed data, the skin and slot
// colours of a Skeleton built on it, and the two components that play it. The component tests go
// through NewView, which sets a view up on a detached object and then attaches it, so that it
// wakes with its settings in place. After that, frames advance its animation state. Errors are
// read back from Debug, where their order and number matter.
const char* kHero = R"({
  "slots": [{"name": "body", "color": "#FF0000"}, {"name": "hat"}],
  "skins": ["default", "Skin1"],
  "animations": [
    {"name": "run", "duration": 0.5,
     "events": [{"name": "walk", "time": 0.4}, {"name": "walk", "time": 0.1, "int": 7}]},
    {"name": "idle", "duration": 2}
  ]
})";
}  // namespace

class SkeletonTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        Write("Skeletons/TestHero", kHero);
    }
    // A view of `T` with its settings made before it wakes, as an asset makes them, and
    // `beforeWaking` run then too (as a neighbour's Awake may).
    template <class T>
    T* NewView(const std::string& asset, const std::function<void(T*)>& beforeWaking = {}) {
        // A component on a detached object does not wake yet, which leaves room to fill in its
        // fields. Attaching first would wake the view with its default settings.
        auto detached = GameObject::CreateDetached("hero");
        auto* view = detached->template AddComponent<T>();
        if (beforeWaking) beforeWaking(view);
        view->skeletonDataAsset = asset;
        view->initialSkinName = "Skin1";
        view->animationName = "run";
        view->loop = true;
        view->timeScale = 0.5f;
        // Attach takes over the object, so `detached` must not be used after this; the raw `view`
        // pointer stays valid for as long as the object lives in the world.
        GameObject::Attach(std::move(detached), nullptr);
        return view;
    }
};

TEST_F(SkeletonTest, DataLoadsOnceWithEventsInTimeOrder) {
    auto data = SkeletonData::Load("Skeletons/TestHero");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->name(), "Skeletons/TestHero");
    // The same pointer comes back, so views of one asset share a single copy of the data.
    EXPECT_EQ(SkeletonData::Load("Skeletons/TestHero"), data);
    const SkeletonClip* run = data->FindAnimation("run");
    ASSERT_NE(run, nullptr);
    EXPECT_FLOAT_EQ(run->duration, 0.5f);
    ASSERT_EQ(run->events.size(), 2u);
    // The JSON lists the event at 0.4 first. Loading sorts by time, and the int value 7 has to
    // move along with its event.
    EXPECT_FLOAT_EQ(run->events[0].time, 0.1f);
    EXPECT_EQ(run->events[0].intValue, 7);
    EXPECT_TRUE(data->HasSkin("Skin1"));
    ASSERT_EQ(data->slots().size(), 2u);
    EXPECT_EQ(data->slots()[0].color, Color::red());
    // The hat gives no colour in the JSON and falls back to white.
    EXPECT_EQ(data->slots()[1].color, Color::white());
}

TEST_F(SkeletonTest, BrokenDataIsReportedWithItsJsonPath) {
    // Array positions in the paths count from 0, so a repeated name is blamed on the second clip,
    // /animations/1. That row's clips have no duration either, which must not be reported ahead of
    // the repeat.
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {"[1, 2]", "/: expected an object"},
        {"{\"animations\": [{\"name\": \"a\"}, {\"name\": \"a\"}]}", "/animations/1: repeats"},
        {"{\"animations\": [{\"duration\": 1}]}", "/animations/0: has no name"},
        {"{\"animations\": [{\"name\": \"a\", \"duration\": -1}]}", "/animations/0/duration"},
        {"{\"animations\": [{\"name\": \"a\", \"duration\": 1, "
         "\"events\": [{\"name\": \"e\", \"time\": 2}]}]}",
         "/animations/0/events/0/time: lies outside"},
        {"{\"skins\": [\"\"]}", "/skins/0: has no name"},
        {"{\"skins\": 3}", "/skins"},
        {"{\"bones\": []}", "/bones: unknown field"},
        {"{\"animations\": [", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // Without this, errors()[0] would still be the message of the row before.
        Debug::Clear();
        EXPECT_EQ(SkeletonData::FromJson("Broken", c.json), nullptr) << c.json;
        ASSERT_FALSE(Debug::errors().empty()) << c.json;
        EXPECT_THAT(Debug::errors()[0], ::testing::HasSubstr("SkeletonData 'Broken'")) << c.json;
        EXPECT_THAT(Debug::errors()[0], ::testing::HasSubstr(c.error)) << c.json;
    }
}

TEST_F(SkeletonTest, SetSkinWearsKnownSkinsAndReportsUnknownOnes) {
    Skeleton skeleton(SkeletonData::Load("Skeletons/TestHero"));
    EXPECT_EQ(skeleton.skinName(), "");
    EXPECT_TRUE(skeleton.SetSkin("Skin1"));
    EXPECT_EQ(skeleton.skinName(), "Skin1");
    // A failed SetSkin leaves the skin worn before it in place.
    EXPECT_FALSE(skeleton.SetSkin("Skin9"));
    EXPECT_EQ(skeleton.skinName(), "Skin1");
    ASSERT_EQ(Debug::errors().size(), 1u);
    EXPECT_THAT(Debug::errors()[0],
                ::testing::HasSubstr("Skeleton 'Skeletons/TestHero': no skin 'Skin9'"));
    EXPECT_TRUE(skeleton.SetSkin(""));
    EXPECT_EQ(skeleton.skinName(), "");
}

// Setup colours come from the loaded data, not from a fixed default: body returns to its red and
// hat to white. The hat is changed again before the second call so that SetToSetupPose is shown to
// reset slots by itself.
TEST_F(SkeletonTest, SetupPoseRestoresSlotColours) {
    Skeleton skeleton(SkeletonData::Load("Skeletons/TestHero"));
    skeleton.FindSlot("body")->color = Color::blue();
    skeleton.FindSlot("hat")->color = Color::clear();
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.FindSlot("body")->color, Color::red());
    skeleton.FindSlot("hat")->color = Color::clear();
    skeleton.SetToSetupPose();
    EXPECT_EQ(skeleton.FindSlot("hat")->color, Color::white());
    EXPECT_EQ(skeleton.FindSlot("wing"), nullptr);
}

// The ASSERT macros return from the function they stand in, so this helper must return void, and a
// failure here ends the helper but not the test that called it.
template <class T>
void ExpectViewAnimatesFromItsSettings(T* view) {
    ASSERT_TRUE(view->valid());
    EXPECT_EQ(view->skeleton().skinName(), "Skin1");
    auto entry = view->state().GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation().name, "run");
    EXPECT_TRUE(entry->loop);
}

TEST_F(SkeletonTest, ViewsApplyTheirSettingsAndAdvanceWithTheFrameTime) {
    int steps = 0;
    // The handler is attached before the view wakes and loads its data, so waking must keep the
    // state's existing handlers; if it replaced them, no step would be counted.
    auto* world = NewView<SkeletonAnimation>("Skeletons/TestHero", [&steps](auto* view) {
        view->state().onEvent.Add([&steps](TrackEntry&, const SkeletonEvent& e) {
            if (e.name == "walk") ++steps;
        });
    });
    auto* menu = NewView<SkeletonGraphic>("Skeletons/TestHero");
    ExpectViewAnimatesFromItsSettings(world);
    ExpectViewAnimatesFromItsSettings(menu);
    Frames(60);  // 1 s at time scale 0.5: one whole loop of "run"
    EXPECT_NEAR(world->state().GetCurrent(0)->trackTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(menu->state().GetCurrent(0)->trackTime(), 0.5f, 1e-4f);
    // One pass of run fires walk at 0.1 and at 0.4. Only the first view counts, and the next event
    // would come at 0.6, so small rounding in the frame sum cannot change the result.
    EXPECT_EQ(steps, 2);
    EXPECT_STREQ(world->typeName(), "SkeletonAnimation");
    EXPECT_STREQ(menu->typeName(), "SkeletonGraphic");
}

TEST_F(SkeletonTest, ViewWithMissingDataReportsItAndKeepsRunning) {
    auto* view = NewView<SkeletonAnimation>("Skeletons/Missing");
    EXPECT_FALSE(view->valid());
    // The view also has a skin and an animation to apply, but missing data must give one error on
    // waking, not one for each setting.
    ASSERT_EQ(Debug::errors().size(), 1u);
    EXPECT_THAT(Debug::errors()[0], ::testing::HasSubstr("Skeletons/Missing"));
    EXPECT_EQ(view->state().SetAnimation(0, "run", true), nullptr);
    EXPECT_FALSE(view->skeleton().SetSkin("Skin1"));
    Frames(2);
    // One error from loading, one from SetAnimation and one from SetSkin; the two frames must add
    // none, or a broken view would fill the log as it runs.
    EXPECT_EQ(Debug::errors().size(), 3u);
}
