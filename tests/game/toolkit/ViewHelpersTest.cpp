// Popup, AnimatorPlayState, EscapeDetector, DebugView, ShowFps, and the objects that survive
// scene loads (KeepAliveView, PersistentObject).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/SceneLoader.h"
#include "engine/base/Application.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/toolkit/AnimatorPlayState.h"
#include "game/toolkit/DebugView.h"
#include "game/toolkit/EscapeDetector.h"
#include "game/toolkit/KeepAliveView.h"
#include "game/toolkit/PersistentObject.h"
#include "game/toolkit/Popup.h"
#include "game/toolkit/ShowFps.h"
#include "tests/engine/assets/AssetFixture.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
// Builds animators, scripted key presses and small scenes in code, then runs frames and checks
// which callbacks were heard and which objects are left. The panels scale over a quarter of a
// second and call a function by name on the last key, which is how an animation tells its
// component that it has finished. Other fixtures replace the input source or write scene files
// first. Times are counted in frames of 1/60 s, so 20 frames outlast one such animation.
AnimatorState ScaleState(std::string name, float from, float to,
                         std::vector<AnimationClip::Event> events = {}) {
    AnimatorState state;
    state.name = std::move(name);
    AnimationTrack track;
    track.property = AnimatedProperty::LocalScale;
    track.keys = {{0.0f, {from, from, 1}}, {0.25f, {to, to, 1}}};
    state.clip.tracks = {track};
    state.clip.events = std::move(events);
    return state;
}

using Mode = AnimatorTransition::Condition::Mode;

// An inactive panel whose animator scales it in on "show" and out again, ending in `hideEnd`.
GameObject* MakePanel(const std::string& hideEnd) {
    GameObject* panel = GameObject::Create("Panel");
    // Inactive while it is put together, so the animator does not start before its parameters,
    // states and transitions are set.
    panel->SetActive(false);
    auto* animator = panel->AddComponent<Animator>();
    animator->parameters = {{"show", AnimatorParameter::Type::Bool, false}};
    // The event sits at 0.25 s, on the last key, so the named function is called when the panel
    // has shrunk to nothing.
    animator->states = {ScaleState("Hidden", 0, 0), ScaleState("In", 0, 1),
                        ScaleState("Out", 1, 0, {{0.25f, hideEnd}})};
    // One bool drives both directions: setting it leads from Hidden to In, clearing it leads from
    // In to Out.
    animator->transitions = {{"Hidden", "In", {{"show", Mode::If}}},
                             {"In", "Out", {{"show", Mode::IfNot}}}};
    return panel;
}

class PopupTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Tests here count errors exactly, so messages left from earlier must not be included.
        Debug::Clear();
    }
    // Records the popup's four lists in the order they ran.
    void Watch(Popup* popup) {
        // The listener keeps the bare pointer, which works because the names passed in are string
        // literals and live as long as the program.
        auto record = [this](const char* n) { return [this, n] { calls.push_back(n); }; };
        popup->popupEvent.onPotentialShow.AddListener(record("potentialShow"));
        popup->popupEvent.onShow.AddListener(record("show"));
        popup->popupEvent.onPotentialHide.AddListener(record("potentialHide"));
        popup->popupEvent.onHide.AddListener(record("hide"));
    }
    std::vector<std::string> calls;
};

TEST_F(PopupTest, ShowActivatesAndAnimatesInHideAnimatesOutThenDeactivates) {
    GameObject* panel = MakePanel("fullyHide");
    auto* popup = panel->AddComponent<Popup>();
    Watch(popup);
    popup->show();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(popup->anim()->GetBool("show"));
    Frames(20);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);

    popup->hide();
    EXPECT_TRUE(panel->activeSelf()) << "the hide animation runs first";
    // The panel is switched off by the event at the end of the clip, so the frames are needed
    // before it is seen inactive.
    Frames(20);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"potentialShow", "show", "potentialHide", "hide"}));
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(PopupTest, HideEndingInDestroyMeDestroysThePanel) {
    GameObject* panel = MakePanel("DestroyMe");
    auto* popup = panel->AddComponent<Popup>();
    // The panel is gone by the end of the test, so it is watched through a handle that can tell.
    Ref<GameObject> handle = panel;
    popup->show();
    Frames(20);
    popup->hide();
    Frames(20);
    EXPECT_FALSE(handle);
}

TEST_F(PopupTest, PopupWithoutAnimatorIsReported) {
    auto* popup = GameObject::Create("Bare")->AddComponent<Popup>();
    popup->show();
    // One show call without an animator gives one error, not a series of them.
    EXPECT_EQ(Debug::errors().size(), 1u);
}

TEST_F(PopupTest, PlayStateFiresItsTriggerAndReportsCompletionOnce) {
    GameObject* go = GameObject::Create("Badge");
    go->SetActive(false);
    auto* animator = go->AddComponent<Animator>();
    animator->parameters = {{"pop", AnimatorParameter::Type::Trigger, false}};
    // Two end events in one frame: the completion still reports once.
    animator->states = {ScaleState("Idle", 1, 1),
                        ScaleState("Pop", 1, 2, {{0.25f, "Completed"}, {0.25f, "Completed"}})};
    animator->transitions = {{"Idle", "Pop", {{"pop", Mode::If}}}, {"Pop", "Idle", {}, true}};
    auto* play = go->AddComponent<AnimatorPlayState>();
    // Must equal the parameter name given to the animator above.
    play->trigger = "pop";
    int completions = 0;
    play->onCompleted.AddListener([&] { ++completions; });
    // Activated once the trigger and listener are in place. The frames that follow show that
    // activation alone leaves the animator in Idle.
    go->SetActive(true);
    Frames(5);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "nothing plays on its own";

    play->Play();
    Frames(20);
    EXPECT_EQ(completions, 1);
    // The component removes itself after its one completion, while the object stays active.
    EXPECT_EQ(go->GetComponent<AnimatorPlayState>(), nullptr);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(Debug::errors().empty());
}

class EscapeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Input::SetSource(input);
    }
    // The listener keeps a reference to the caller's list, so the list has to outlive any press
    // sent to this detector.
    EscapeDetector* Detector(int order, std::vector<int>& heard) {
        auto* detector = GameObject::Create("Escape")->AddComponent<EscapeDetector>();
        detector->invokeOrder = order;
        detector->SetEnabled(false);  // re-enabled so the list sorts by the order just set
        detector->SetEnabled(true);
        detector->onEscape.AddListener([&heard, order] { heard.push_back(order); });
        return detector;
    }
    // Sends down and up before the frames run, so one call is one complete press and no key stays
    // held for the next.
    void PressBack() {
        input->KeyDown(KeyCode::Escape);
        input->KeyUp(KeyCode::Escape);
        Frames(2);
    }
    std::shared_ptr<ScriptedInputSource> input = std::make_shared<ScriptedInputSource>();
};

TEST_F(EscapeTest, OnlyTheHighestOrderHearsAPressAndDisablingHandsItDown) {
    std::vector<int> heard;
    // The higher order is enabled first, so it wins by its number and not by being the latest.
    EscapeDetector* top = Detector(5, heard);
    Detector(0, heard);
    PressBack();
    EXPECT_EQ(heard, (std::vector<int>{5}));
    top->SetEnabled(false);
    PressBack();
    EXPECT_EQ(heard, (std::vector<int>{5, 0}));
}

TEST_F(EscapeTest, ListenerThatClosesItselfDoesNotPassThePressOn) {
    std::vector<int> heard;
    Detector(0, heard);
    EscapeDetector* dialog = Detector(1, heard);
    // The detector leaves the list in the middle of the press. If the receiver were looked up
    // again afterwards, order 0 would hear the same press.
    dialog->onEscape.AddListener([dialog] { dialog->gameObject()->SetActive(false); });
    PressBack();
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_EQ(EscapeDetector::escapers().size(), 1u);
}

TEST_F(EscapeTest, AmongEqualOrdersTheLastEnabledHears) {
    // Both detectors would record the same number, so separate lists are needed to tell which of
    // them heard it.
    std::vector<int> first;
    std::vector<int> last;
    Detector(2, first);
    Detector(2, last);
    PressBack();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(last, (std::vector<int>{2}));
}

class KeptObjectTest : public AssetTest {
protected:
    // Kept objects come last in their scenes: activation currently skips the root that
    // follows one which moves itself out of the activating scene.
    void SetUp() override {
        AssetTest::SetUp();
        Write("Scenes/BuildSettings", R"({"scenes": ["Start", "Game", "Hub"]})");
        Write("Scenes/Start", R"({"roots": [
            {"name": "Splash"},
            {"name": "Services", "components": [{"type": "KeepAliveView"}]}]})");
        Write("Scenes/Game", R"({"roots": [{"name": "Board"}]})");
        Write("Scenes/Hub", R"({"roots": [
            {"name": "Board"},
            {"name": "Log", "components": [{"type": "PersistentObject"}]}]})");
        ASSERT_TRUE(SceneLoader::Install());
    }
    // Looks through the roots of all loaded scenes, because a kept object no longer belongs to the
    // scene it was written in.
    static std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> found;
        for (Scene* scene : SceneManager::LoadedScenes())
            for (GameObject* root : scene->GetRootGameObjects())
                if (root->name() == name) found.push_back(root);
        return found;
    }
    static void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        Frames(3);  // built, activated, then a late copy's destruction
    }
};

TEST_F(KeptObjectTest, KeepAliveKeepsTheFirstCopyAndDestroysALaterOne) {
    ASSERT_TRUE(SceneManager::OpenSceneNow("Start"));
    // Compares by id and not by pointer, since a later copy could be given the address of a
    // destroyed one.
    const int firstServices = Named("Services").at(0)->GetInstanceID();
    Load("Game");
    EXPECT_EQ(Named("Services").size(), 1u);
    EXPECT_TRUE(Named("Splash").empty());
    // Loading the first scene again builds a second Services, which has to give way to the first.
    // Splash is made anew and must be active despite that removal.
    Load("Start");
    ASSERT_EQ(Named("Services").size(), 1u);
    EXPECT_EQ(Named("Services")[0]->GetInstanceID(), firstServices);
    ASSERT_EQ(Named("Splash").size(), 1u);
    EXPECT_TRUE(Named("Splash")[0]->activeInHierarchy());
}

TEST_F(KeptObjectTest, PersistentObjectKeepsEveryCopy) {
    ASSERT_TRUE(SceneManager::OpenSceneNow("Hub"));
    // The same scene is opened twice, so two logs remain, while the first board went away with its
    // scene.
    Load("Hub");
    EXPECT_EQ(Named("Log").size(), 2u);
    EXPECT_EQ(Named("Board").size(), 1u);
}

class FpsTest : public SceneTest {};

TEST_F(FpsTest, SmoothsRealFrameTimeAndDrawsARedLabelAtTheTopLeft) {
    auto* fps = GameObject::Create("Fps")->AddComponent<ShowFps>();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // No frame has been measured yet, so the time is zero and the rate is shown as infinite.
    EXPECT_EQ(fps->label(), "0.0 ms (\u221e fps)");
    FrameLoop::RunFrame(0.5f, 0.5f);
    // A tenth of the difference is taken in per frame: 0 + (0.5 - 0) * 0.1 = 0.05. The next frame
    // lasts 0.05 s too, so the value stays, and 1 / 0.05 gives 20 fps.
    EXPECT_NEAR(fps->deltaTime, 0.05f, 1e-6f);
    FrameLoop::RunFrame(0.05f, 0.05f);
    EXPECT_EQ(fps->label(), "50.0 ms (20 fps)");

    DrawList list;
    RenderSystem::BuildFrame(list);
    ASSERT_EQ(list.texts().size(), 1u);
    const DrawText& label = list.texts()[0];
    EXPECT_EQ(label.utf8, "50.0 ms (20 fps)");
    EXPECT_EQ(label.color, Color::red());
    EXPECT_EQ(label.align, TextAlign::UpperLeft);
    EXPECT_FLOAT_EQ(label.fontSize, 38.0f);  // 1920 * 2 / 100 in whole numbers
    // The y axis runs upward, so a strip 38 high at the top of a screen 1920 high begins at 1882.
    EXPECT_EQ(label.rect, Rect(0, 1920 - 38, 1080, 38));

    fps->SetEnabled(false);
    DrawList hidden;
    RenderSystem::BuildFrame(hidden);
    EXPECT_TRUE(hidden.texts().empty());
}

TEST_F(FpsTest, DebugViewTakesTheTextOnItsObject) {
    GameObject* go = GameObject::Create("Debug");
    go->SetActive(false);
    auto* text = go->AddComponent<Text>();
    auto* view = go->AddComponent<DebugView>();
    // The view finds its text when it becomes active, so both components are added before this.
    go->SetActive(true);
    EXPECT_EQ(view->text.get(), text);
}
}  // namespace
