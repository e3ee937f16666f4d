// Screen-wide pieces: the fade's timeline, the camera size on narrow screens, the canvas
// match rule, the scene-opening button and the device queries.
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/core/CameraResize.h"
#include "game/core/CanvasAdapter.h"
#include "game/core/FadeMenu.h"
#include "game/core/SceneOpen.h"
#include "game/core/TransitionUI.h"
#include "tests/game/core/CoreFixture.h"

// Covers screen-wide behaviour with small prefabs and exact frame counts. A fade switches on the
// input blocker, darkens the image to full alpha, runs the caller's action once at black, then
// lifts the blocker and brightens again. The screen tests set a size first, spawn a camera and a
// canvas, and read what their components made of it after one frame. The remaining tests cover the
// device queries and a button that opens a scene.
class FadeMenuTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Write("Fade", R"({"name": "Fade", "rect": {}, "components": [{"type": "Canvas"},
                {"type": "FadeMenu", "fields": {"blockObj": "Block", "transitionUI": "Transition"}}],
            "children": [
                {"name": "Block", "active": false, "rect": {}, "components": [{"type": "Image"}]},
                {"name": "Transition", "rect": {}, "components": [{"type": "Image"},
                    {"type": "TransitionUI", "fields": {"fadeImg": "Transition"}}]}]})");
        // The pointers are taken before the first frame, because the fade object switches itself
        // off when it starts and a lookup by name could then miss it.
        fade = Spawn("Fade")->GetComponent<FadeMenu>();
        block = fade->blockObj.get();
        image = GameObject::Find("Transition")->GetComponent<Image>();
        Frames(1);
    }
    float Alpha() const { return image->color().a; }

    FadeMenu* fade = nullptr;
    GameObject* block = nullptr;
    Image* image = nullptr;
    int actions = 0;
};

TEST_F(FadeMenuTest, TheTransitionHidesItselfWhenItStartsAndStaysTheSingleton) {
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    EXPECT_FALSE(fade->IsFading());
    EXPECT_EQ(FadeMenu::Instance(), fade);
}

TEST_F(FadeMenuTest, TheActionRunsOnceWhenTheScreenIsBlackAtHalfASecond) {
    // At 60 frames a second the steps below add up to 29, 30, 59, 61, 88 and 92 frames after this
    // call. The screen is black at 0.5 s, input returns at about 1 s and the fade ends at about
    // 1.5 s.
    fade->Fade([this] { ++actions; });
    EXPECT_TRUE(fade->IsFading());
    EXPECT_TRUE(block->activeSelf());
    Frames(29);
    EXPECT_EQ(actions, 0);
    EXPECT_LT(Alpha(), 1.0f);
    Frames(1);  // 0.5 s
    EXPECT_EQ(actions, 1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Frames(29);  // 0.98 s (timed waits may land one frame late through float time)
    EXPECT_TRUE(block->activeSelf());
    Frames(2);  // 1.02 s: input comes back and the screen brightens
    EXPECT_FALSE(block->activeSelf());
    EXPECT_LT(Alpha(), 1.0f);
    Frames(27);  // 1.47 s
    EXPECT_TRUE(fade->IsFading());
    Frames(4);  // 1.53 s: each timed wait resumes in the first frame at or after its end
    EXPECT_FALSE(fade->IsFading());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(actions, 1);
}

TEST_F(FadeMenuTest, EndFadeInRepeatsTheStoredActionUntilTheFadeOut) {
    TransitionUI* transition = fade->transitionUI.get();
    // Nothing has been stored yet, so this call must run no action; otherwise the count below
    // would be off.
    transition->EndFadeIn();
    ActionList<> action;
    action.AddListener([this] { ++actions; });
    transition->FadeIn(action);
    // Runs the stored action early, by hand, while the fade-in tween is still under way.
    transition->EndFadeIn();
    EXPECT_EQ(actions, 1);
    transition->FadeOut();
    // Adds nothing after the fade-out. The final count of 2 is one run by hand and one from the
    // tween, which ends well within the 40 frames, or 0.67 s.
    transition->EndFadeIn();
    Frames(40);
    EXPECT_EQ(actions, 2);  // the tween's completion still runs the fade-in's action
}

TEST(DeviceQueryTest, ADesktopHasNoAstcAndIsLowOnMemoryOnlyBelow512MB) {
    EXPECT_FALSE(FadeMenu::SupportASTCFormat());
    // Compares with the reported memory instead of a fixed answer, so the test holds on machines
    // of different sizes; exactly 512 is not low.
    EXPECT_EQ(FadeMenu::IsLowMemoryDevice(), RenderSystem::graphicsMemoryMB() < 512);
}

class ScreenFitTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Write("Camera", R"({"name": "Main Camera", "tag": "MainCamera",
            "transform": {"position": [1, 2, -5]},
            "components": [{"type": "Camera", "fields": {"orthographicSize": 5}},
                           {"type": "CameraResize"}]})");
        // The authored match of 0.5 is neither 0 nor 1, so both expected results prove that the
        // adapter wrote the value.
        Write("Canvas", R"({"rect": {}, "components": [{"type": "Canvas"},
            {"type": "CanvasScaler", "fields": {"matchWidthOrHeight": 0.5}},
            {"type": "CanvasAdapter"}]})");
    }
    struct Screen {
        int width, height;
        float cameraSize, match;
    };
    // The reference shape is 9:16, or 0.5625. The tablet is 0.75 wide per unit of height, and the
    // same formula would shrink its camera to 3.75, but the size only grows and stays at 5.
    static constexpr Screen kScreens[] = {
        {1080, 2400, 6.25f, 0.0f},  // 0.45: grows by 0.5625 / 0.45 = 1.25, follows the width
        {1080, 1920, 5.0f, 0.0f},   // exactly 9:16
        {1536, 2048, 5.0f, 1.0f},   // a tablet follows the height
    };
};

TEST_F(ScreenFitTest, NarrowScreensGrowTheCameraAndCanvasesMatchBySide) {
    for (Screen s : kScreens) {
        // Starts each screen afresh, so the camera and canvas of the previous one do not take
        // part.
        FrameLoop::Reset();
        // The size has to be set before the objects start, since they adapt to the screen at that
        // point.
        RenderSystem::SetScreenSize(s.width, s.height);
        Camera* camera = Spawn("Camera")->GetComponent<Camera>();
        auto* canvas = Spawn("Canvas")->GetComponent<CanvasScaler>();
        Frames(1);
        std::string screen = std::to_string(s.width) + "x" + std::to_string(s.height);
        EXPECT_FLOAT_EQ(camera->orthographicSize, s.cameraSize) << screen;
        EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), s.match) << screen;
        EXPECT_EQ(canvas->GetComponent<Canvas>()->worldCamera(), camera) << screen;
    }
}

TEST_F(ScreenFitTest, ResetOrthorPutsTheCameraBackForANewLevel) {
    RenderSystem::SetScreenSize(1080, 2400);
    Camera* camera = Spawn("Camera")->GetComponent<Camera>();
    Frames(1);
    camera->orthographicSize = 2.0f;
    camera->transform()->SetLocalPosition({4, 4, 4});
    // The reset restores the size fitted to this screen, 6.25, and not the authored 5. The
    // position becomes (0, 0, -10) and not the authored (1, 2, -5).
    CameraResize::Instance()->ResetOrthor();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6.25f);
    EXPECT_EQ(camera->transform()->localPosition(), Vector3(0, 0, -10));
}

TEST_F(CoreTest, SceneOpenLoadsItsSceneOnClick) {
    Write("Scenes/BuildSettings", R"({"scenes": ["Here", "There"]})");
    Write("Scenes/Here", R"({"roots": [{"name": "Go", "rect": {}, "components": [
        {"type": "Image"}, {"type": "Button"},
        {"type": "SceneOpen", "fields": {"sceneName": "There"}}]}]})");
    Write("Scenes/There", R"({"roots": []})");
    ASSERT_TRUE(SceneLoader::Install());
    ASSERT_TRUE(SceneManager::OpenSceneNow("Here"));
    Frames(1);
    // Invokes the listener list directly, without a pointer. The frame before it gives SceneOpen
    // the chance to add its listener.
    GameObject::Find("Go")->GetComponent<Button>()->onClick().Invoke();
    Frames(2);  // built at the end of one frame, activated at the end of the next
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "There");
}
