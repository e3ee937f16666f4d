// Pointer routing: the top-most hit, press / release / click, "over UI", buttons and
// event triggers, driven through the scripted input source.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerHandlers.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
// Scripted pointer input goes in, a frame runs, and the tests look at who was hit and who was
// told. Recorders write what they hear into this shared list, in the order of arrival, so
// comparing the whole list also catches events that should not have come. SetUp empties it, and
// tests that tap several times clear it between taps. Hit testing is also asked directly through
// RaycastTop, without any press.
std::vector<std::string> events;

// Hears every pointer event that reaches its object and notes it as "name.kind".
class PointerRecorder : public UIBehaviour,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler {
    LOODASH_COMPONENT("PointerRecorder")
public:
    void OnPointerDown(const PointerEventData&) override { events.push_back(name() + ".down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back(name() + ".up"); }
    void OnPointerClick(const PointerEventData&) override { events.push_back(name() + ".click"); }
};

// The middle of the default 1080x1920 screen, where an element made without an offset has its
// centre.
constexpr Vector2 kCentre{540, 960};
// Near the lower-left corner, clear of the elements made here: the largest, 600x600 at the centre,
// starts at x 240 and y 660.
constexpr Vector2 kEmpty{50, 50};
}  // namespace

class EventSystemTest : public UITest {
protected:
    // The base goes first because it resets the world that the event system and canvas are then
    // created in.
    void SetUp() override {
        UITest::SetUp();
        events.clear();
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
    }
    // Two 400x400 images overlapping at the centre: "back" left of it, "front" right of it.
    void MakeOverlappingPair() {
        // In screen pixels back spans x 240 to 640 and front 440 to 840, so they share 440 to 640
        // and the centre lies on both.
        back = MakeImage("back", canvas->transform(), {400, 400}, {-100, 0});
        front = MakeImage("front", canvas->transform(), {400, 400}, {100, 0});
    }
    // Sends no input: it runs a frame after the test's changes and returns the top hit, or null
    // where nothing is hit.
    GameObject* PressedAt(Vector2 point) {
        Frames(1);
        return EventSystem::RaycastTop(point);
    }

    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
    Image* back = nullptr;
    Image* front = nullptr;
};

TEST_F(EventSystemTest, TopMostHitIsTheLastDrawnRaycastTarget) {
    // One change to the overlapping pair and the name of the image then expected on top at the
    // centre.
    struct Case {
        const char* what;
        std::function<void(Image* back, Image* front)> change;
        const char* expected;
    };
    // Front is the later sibling and wins by default. Cases expecting "back" take front out of the
    // hit test or move it below; the alpha 0 case shows that a graphic which draws nothing can
    // still take the hit.
    const Case cases[] = {
        {"later sibling wins", [](Image*, Image*) {}, "front"},
        {"reordered", [](Image*, Image* f) { f->transform()->SetAsFirstSibling(); }, "back"},
        {"not a raycast target", [](Image*, Image* f) { f->SetRaycastTarget(false); }, "back"},
        {"inactive", [](Image*, Image* f) { f->gameObject()->SetActive(false); }, "back"},
        {"disabled", [](Image*, Image* f) { f->SetEnabled(false); }, "back"},
        {"invisible still blocks", [](Image*, Image* f) { f->SetAlpha(0.0f); }, "front"},
        {"flattened",
         [](Image*, Image* f) {
             // Zero scale in x and y leaves front no area to hit, though it is still active and
             // enabled.
             f->transform()->SetLocalScale({0, 0, 1});
         },
         "back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework ran SetUp once for the whole test; running it again gives each case a new
        // canvas and pair, so one change does not carry over into the next.
        SetUp();
        MakeOverlappingPair();
        c.change(back, front);
        GameObject* hit = PressedAt(kCentre);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.expected);
        // x = 290 lies on back alone (240 to 640), so back has to be hit there whatever was done
        // to front.
        EXPECT_EQ(EventSystem::RaycastTop({kCentre.x - 250, kCentre.y})->name(), "back");
        EXPECT_EQ(EventSystem::RaycastTop(kEmpty), nullptr);
    }
}

TEST_F(EventSystemTest, HigherCanvasOrderWinsOverHierarchy) {
    Canvas* popups = MakeCanvas("Popups", 5);
    // Covers the same 400x400 square as the menu made below, so the sorting order alone separates
    // them.
    MakeImage("popup", popups->transform(), {400, 400});
    Frames(1);
    MakeImage("menu", canvas->transform(), {400, 400});  // drawn by a canvas made earlier
    EXPECT_EQ(PressedAt(kCentre)->name(), "popup");

    // 10 against 5 turns the result round without touching either image.
    canvas->SetSortingOrder(10);
    EXPECT_EQ(PressedAt(kCentre)->name(), "menu");
    // Now 5 against 5. This canvas was made in SetUp, before popups, and still wins, so a tie does
    // not go to the canvas created last.
    canvas->SetSortingOrder(5);
    EXPECT_EQ(PressedAt(kCentre)->name(), "menu") << "equal orders: the later pass draws on top";
    // A disabled canvas takes its images out of the hit test, and the popup underneath is reached.
    canvas->SetEnabled(false);
    EXPECT_EQ(PressedAt(kCentre)->name(), "popup");
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOnTheElementThatTookThePress) {
    Image* left = MakeImage("left", canvas->transform(), {200, 200}, {-300, 0});
    Image* right = MakeImage("right", canvas->transform(), {200, 200}, {300, 0});
    left->gameObject()->AddComponent<PointerRecorder>();
    right->gameObject()->AddComponent<PointerRecorder>();
    // Centres of the two images: 540 - 300 and 540 + 300.
    const Vector2 onLeft{240, 960};
    const Vector2 onRight{840, 960};

    Tap(onLeft, onLeft);
    EXPECT_EQ(events, (std::vector<std::string>{"left.down", "left.up", "left.click"}));
    events.clear();
    // Left took the press, so it hears the release although the finger is over right. Right hears
    // nothing, and neither gets a click.
    Tap(onLeft, onRight);
    EXPECT_EQ(events, (std::vector<std::string>{"left.down", "left.up"}));
    events.clear();
    Tap(onLeft, kEmpty);
    EXPECT_EQ(events, (std::vector<std::string>{"left.down", "left.up"}));
    events.clear();
    // A press on nothing leaves no element to release, so letting go over right is silent.
    Tap(kEmpty, onRight);
    EXPECT_TRUE(events.empty());
}

TEST_F(EventSystemTest, PressGoesUpToTheFirstHandlerAndItsObjectGetsTheRelease) {
    Image* panel = MakeImage("panel", canvas->transform(), {600, 600});
    panel->gameObject()->AddComponent<PointerRecorder>();
    // Has no handler of its own, so a press on it has to climb to the panel.
    Image* label = MakeImage("label", panel->transform(), {100, 100});

    input->PointerDown(kCentre);
    Frames(1);
    // The last press object is what was hit, not the parent that handled it.
    EXPECT_EQ(system->lastPressObject(), label->gameObject());
    EXPECT_EQ(system->lastPressPath(), "Canvas/panel/label");
    input->PointerUp(kCentre);
    Frames(1);
    // The release is over the label again, and the panel still gets its click: a child of the
    // pressed object counts as the same place.
    EXPECT_EQ(events, (std::vector<std::string>{"panel.down", "panel.up", "panel.click"}));

    // A press that hits nothing clears the remembered object and path instead of keeping the old
    // ones.
    input->PointerDown(kEmpty);
    Frames(1);
    EXPECT_EQ(system->lastPressObject(), nullptr);
    EXPECT_EQ(system->lastPressPath(), "");
}

TEST_F(EventSystemTest, CanceledTouchIsReleasedWithoutAClick) {
    Image* image = MakeImage("image", canvas->transform(), {200, 200});
    image->gameObject()->AddComponent<PointerRecorder>();
    input->PointerDown(kCentre);
    Frames(1);
    // The finger has not moved off the image, so a normal release here would have clicked. The up
    // event still comes, which lets a handler end its pressed state.
    input->PointerCancel();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"image.down", "image.up"}));
}

TEST_F(EventSystemTest, PointerOverUIPerFingerWhileItIsDown) {
    MakeImage("bar", canvas->transform(), {400, 400});
    EXPECT_FALSE(system->IsPointerOverGameObject());

    // The primary pointer is finger 0. It lands on the bar while finger 1 lands beside it.
    input->PointerDown(kCentre);
    input->PointerDown(kEmpty, 1);
    Frames(1);
    // Without a finger number the answer is true here with finger 0 on the bar and finger 1 off
    // it.
    EXPECT_TRUE(system->IsPointerOverGameObject());
    EXPECT_TRUE(system->IsPointerOverGameObject(0));
    EXPECT_FALSE(system->IsPointerOverGameObject(1));
    EXPECT_FALSE(system->IsPointerOverGameObject(7)) << "no such finger";

    // The fingers swap places while held, so the answer has to follow the current position and not
    // the place of the press.
    input->PointerMove(kEmpty);
    input->PointerMove(kCentre, 1);
    Frames(1);
    EXPECT_FALSE(system->IsPointerOverGameObject(0));
    EXPECT_TRUE(system->IsPointerOverGameObject(1));

    input->PointerUp(kEmpty);
    // Finger 1 is lifted while over the bar, so the false below comes from the lift and not from
    // its position.
    input->PointerUp(kCentre, 1);
    Frames(1);
    EXPECT_FALSE(system->IsPointerOverGameObject(1)) << "a lifted finger is over nothing";
}

TEST_F(EventSystemTest, ButtonClickRunsListenersInOrderWhenInteractable) {
    Image* image = MakeImage("play", canvas->transform(), {300, 120});
    auto* button = image->gameObject()->AddComponent<Button>();
    std::vector<int> order;
    button->onClick().AddListener([&] { order.push_back(1); });
    // The returned number is the handle that RemoveListener takes further down.
    int second = button->onClick().AddListener([&] { order.push_back(2); });

    input->PointerDown(kCentre);
    Frames(1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_NE(image->stateTint(), Color::white()) << "pressed tint";
    input->PointerUp(kCentre);
    // The release runs the listeners and also takes the pressed tint back to white.
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(image->stateTint(), Color::white());

    // From here a working click adds just a 1. The order list therefore stays as it is while the
    // button is not interactable, grows by one 1 when it is again, and stops growing once the
    // component is disabled.
    button->onClick().RemoveListener(second);
    button->SetInteractable(false);
    Tap(kCentre, kCentre);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    button->SetInteractable(true);
    Tap(kCentre, kCentre);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
    button->SetEnabled(false);
    Tap(kCentre, kCentre);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
}

TEST_F(EventSystemTest, ButtonTakesThePressFromHandlersAboveIt) {
    Image* panel = MakeImage("panel", canvas->transform(), {600, 600});
    panel->gameObject()->AddComponent<PointerRecorder>();
    Image* image = MakeImage("button", panel->transform(), {200, 200});
    int clicks = 0;
    // The button handles the press itself, so the climb ends here and the panel's recorder hears
    // neither press, release nor click.
    image->gameObject()->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });

    Tap(kCentre, kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(EventSystemTest, EventTriggerEntriesGetTheEventData) {
    Image* area = MakeImage("touchArea", canvas->transform(), {400, 400});
    auto* trigger = area->gameObject()->AddComponent<EventTrigger>();
    // Counts the fingers held on the area, as a touch pad would: up by one on press, down by one
    // on release.
    int pointerCount = 0;
    std::vector<Vector2> positions;
    trigger->AddEntry(EventTriggerType::PointerDown)
        .callback.AddListener([&](const PointerEventData& e) {
            ++pointerCount;
            positions.push_back(e.position);
            EXPECT_EQ(e.pressObject, area->gameObject());
        });
    trigger->AddEntry(EventTriggerType::PointerUp)
        .callback.AddListener([&](const PointerEventData& e) {
            --pointerCount;
            positions.push_back(e.position);
            // On release, position is where the finger was lifted, while pressPosition still holds
            // where it went down.
            EXPECT_EQ(e.pressPosition, kCentre);
        });

    // Finger 3 goes down with no lower-numbered finger in use, so the numbers need not start at 0.
    input->PointerDown(kCentre, 3);
    Frames(1);
    EXPECT_EQ(pointerCount, 1);
    input->PointerUp(kEmpty, 3);  // released off the area: the pressed object still hears it
    Frames(1);
    EXPECT_EQ(pointerCount, 0);
    EXPECT_EQ(positions, (std::vector<Vector2>{kCentre, kEmpty}));

    input->PointerDown(kEmpty);
    Frames(1);
    EXPECT_EQ(pointerCount, 0) << "a press that misses the area";
}

TEST_F(EventSystemTest, FirstEnabledSystemIsCurrent) {
    EXPECT_EQ(EventSystem::current(), system);
    auto* second = GameObject::Create("second")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), system);
    // A second system does not push out the first; it takes over when the first is disabled.
    system->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), second);
}
