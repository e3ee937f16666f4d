// The game's button: one shrink per press, restore on release, primary-button presses only,
// clicks through the real input path, and a button without a shrinking part.
#include "game/menukit/AnimatedButton.h"

#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/game/core/CoreFixture.h"

// Drives one button spawned from a written prefab and reads the outcome from two places: the scale
// of its Icon child and the list of names that the click listeners append to. Most tests call the
// pointer handlers directly, so no frame has to pass between a call and its check. The last test
// takes the long way, from a scripted input source through the event system, and therefore runs a
// frame after each change of the pointer.
class AnimatedButtonTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The tf field names the shrinking part by its path below the prefab's root. The Image and
        // the 300 by 120 size give the button an area that a tap can hit.
        Write("Button", R"({"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
            "children": [{"name": "Play", "rect": {"sizeDelta": [300, 120]},
                "components": [{"type": "Image"}, {"type": "AnimatedButton", "fields": {"tf": "Play/Icon"}}],
                "children": [{"name": "Icon", "rect": {}}]}]})");
        Spawn("Button");
        button = GameObject::Find("Play")->GetComponent<AnimatedButton>();
        icon = GameObject::Find("Icon")->transform();
        button->onClick().AddListener([this] { clicks.push_back("first"); });
        button->onClick().AddListener([this] { clicks.push_back("second"); });
    }
    static PointerEventData With(PointerButton which) {
        PointerEventData data;
        data.button = which;
        return data;
    }

    AnimatedButton* button = nullptr;
    Transform* icon = nullptr;
    std::vector<std::string> clicks;
};

// A shrink applied per call would leave 0.9 * 0.9 = 0.81 after the second press, and a restore
// applied per call would end above 1.0 after the second release.
TEST_F(AnimatedButtonTest, TwoPressesWithoutAReleaseShrinkOnce) {
    button->OnPointerDown(With(PointerButton::Left));
    button->OnPointerDown(With(PointerButton::Left));
    EXPECT_FLOAT_EQ(icon->localScale().x, 0.9f);
    EXPECT_FLOAT_EQ(icon->localScale().z, 0.9f);
    button->OnPointerUp(With(PointerButton::Left));
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
    button->OnPointerUp(With(PointerButton::Left));
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
}

TEST_F(AnimatedButtonTest, ASecondaryButtonPressDoesNotArmTheButton) {
    button->OnPointerDown(With(PointerButton::Right));
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
    button->OnPointerUp(With(PointerButton::Right));
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
}

TEST_F(AnimatedButtonTest, AClickRunsTheListenersInOrder) {
    button->OnPointerClick(With(PointerButton::Left));
    EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AnimatedButtonTest, ANonInteractableButtonIgnoresPressAndClick) {
    button->interactable = false;
    button->OnPointerDown(With(PointerButton::Left));
    button->OnPointerClick(With(PointerButton::Left));
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
    EXPECT_TRUE(clicks.empty());
}

// The release that arrives while the button is non-interactable is ignored, yet the press stays
// remembered: the next accepted release restores 1.0 without a new press.
TEST_F(AnimatedButtonTest, AButtonMadeNonInteractableWhilePressedStaysShrunk) {
    button->OnPointerDown(With(PointerButton::Left));
    button->interactable = false;
    button->OnPointerUp(With(PointerButton::Left));
    EXPECT_FLOAT_EQ(icon->localScale().x, 0.9f);
    button->interactable = true;
    button->OnPointerUp(With(PointerButton::Left));
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
}

TEST_F(AnimatedButtonTest, ADisabledButtonDoesNotClick) {
    button->SetEnabled(false);
    button->OnPointerClick(With(PointerButton::Left));
    button->Press();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(AnimatedButtonTest, AButtonWithoutAShrinkingPartStillClicks) {
    // Without a tf field the press and release have nothing to scale, and the click must still
    // reach its listener exactly once.
    Write("Bare", R"({"rect": {}, "components": [{"type": "AnimatedButton"}]})");
    auto* bare = Spawn("Bare")->GetComponent<AnimatedButton>();
    int clicked = 0;
    bare->onClick().AddListener([&clicked] { ++clicked; });
    bare->OnPointerDown(With(PointerButton::Left));
    bare->OnPointerUp(With(PointerButton::Left));
    bare->OnPointerClick(With(PointerButton::Left));
    EXPECT_EQ(clicked, 1);
}

TEST_F(AnimatedButtonTest, ATapThroughTheEventSystemShrinksRestoresAndClicks) {
    auto input = std::make_shared<ScriptedInputSource>();
    Input::SetSource(input);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Frames(1);
    // The middle of a 1080 by 1920 screen, where the button lies.
    Vector2 centre(540, 960);
    input->PointerDown(centre);
    Frames(1);
    EXPECT_FLOAT_EQ(icon->localScale().x, 0.9f);
    // The press alone must not click; the listeners run in the frame that sees the release.
    EXPECT_TRUE(clicks.empty());
    input->PointerUp(centre);
    Frames(1);
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
    EXPECT_EQ(clicks.size(), 2u);
}
