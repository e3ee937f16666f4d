// Anchored layout under a scaled canvas, offsets, moves through the Transform, and the
// dimension-change notice.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
// Elements are given anchors, sizes and offsets in canvas units, and the tests compare the
// resulting world corners, which match screen pixels, with sums done by hand. The canvas scale
// links the two: pixels = units * scale. Some tests run frames so that a screen change reaches the
// layout; others read right after a setter, which must already give the new values. Two small
// components listen for size changes, one counting them and one throwing.
struct ScreenCase {
    int width;
    int height;
    float match;  // as the game picks it: height for screens wider than 9:16
    float scale;
};

// The lower-left and upper-right world corners of an element.
struct Corners {
    Vector2 low;
    Vector2 high;
};

// Takes corner 0 (lower left) and corner 2 (upper right) and drops z. The two describe the whole
// box only while the element is not rotated.
Corners CornersOf(const RectTransform* rt) {
    auto c = rt->GetWorldCorners();
    return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
}

// Reads the size inside the callback, so sizesSeen shows what a listener finds at that moment and
// not what the layout settles on later.
class DimensionRecorder : public UIBehaviour {
    LOODASH_COMPONENT("DimensionRecorder")
public:
    int notices = 0;
    std::vector<Vector2> sizesSeen;
    void OnRectTransformDimensionsChange() override {
        ++notices;
        sizesSeen.push_back(static_cast<RectTransform*>(transform())->rect().size());
    }
};

// Fails in every notice, to show what happens to the code that sent it.
class Thrower : public UIBehaviour {
    LOODASH_COMPONENT("Thrower")
public:
    void OnRectTransformDimensionsChange() override { throw std::runtime_error("boom"); }
};
}  // namespace

class RectTransformTest : public UITest {};

TEST_F(RectTransformTest, ElementsFollowTheScaledCanvasOnEachScreen) {
    // With match 0 the width decides: 1080 / 1080 = 1, however tall the screen. With match 1 the
    // height decides: 2048 / 1920, about 1.067.
    const ScreenCase screens[] = {
        {1080, 1920, 0.0f, 1.0f}, {1080, 2400, 0.0f, 1.0f}, {1536, 2048, 1.0f, 2048.0f / 1920}};
    for (const ScreenCase& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        FrameLoop::Reset();
        RenderSystem::SetScreenSize(screen.width, screen.height);
        Canvas* canvas = MakeCanvas("Canvas", 0, screen.match);
        Transform* root = canvas->transform();
        const float w = static_cast<float>(screen.width);
        const float h = static_cast<float>(screen.height);
        const float s = screen.scale;

        RectTransform* centre = MakeElement("centre", root, {200, 100}, {10, 20});
        // Once the anchors span the parent, the size is added to the anchor box, so {0, 0} means
        // exactly as large as the canvas.
        RectTransform* stretch = MakeElement("stretch", root, {0, 0});
        stretch->SetAnchorMin({0, 0});
        stretch->SetAnchorMax({1, 1});
        RectTransform* topRight = MakeElement("topRight", root, {100, 50});
        topRight->SetAnchorMin({1, 1});
        topRight->SetAnchorMax({1, 1});
        topRight->SetPivot({1, 1});
        topRight->SetAnchoredPosition({-20, -30});
        // The anchors span the width but share one height: -40 makes the bar 40 units narrower
        // than the canvas, while 100 is its full height.
        RectTransform* bottomBar = MakeElement("bottomBar", root, {-40, 100});
        bottomBar->SetAnchorMin({0, 0});
        bottomBar->SetAnchorMax({1, 0});
        bottomBar->SetPivot({0.5f, 0});
        Frames(1);

        EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
        // The canvas is measured in units: 1536x2048 pixels at 2048 / 1920 make it 1440x1920.
        EXPECT_VEC2_NEAR(canvas->rectTransform()->rect().size(), Vector2(w / s, h / s));
        Corners c = CornersOf(centre);
        // The offset moves the middle by (10, 20) and half the size is (100, 50). On 1536x2048 the
        // low corner is 768 - 96 = 672 across and 1024 - 32 = 992 up.
        EXPECT_VEC2_NEAR(c.low, Vector2(w / 2 + (10 - 100) * s, h / 2 + (20 - 50) * s));
        EXPECT_VEC2_NEAR(c.high, Vector2(w / 2 + (10 + 100) * s, h / 2 + (20 + 50) * s));
        c = CornersOf(stretch);
        EXPECT_VEC2_NEAR(c.low, Vector2(0, 0));
        EXPECT_VEC2_NEAR(c.high, Vector2(w, h));
        c = CornersOf(topRight);
        // The pivot is the upper-right corner, so the offset (-20, -30) places that corner
        // directly; the low one lies a further (100, 50) units in.
        EXPECT_VEC2_NEAR(c.high, Vector2(w - 20 * s, h - 30 * s));
        EXPECT_VEC2_NEAR(c.low, Vector2(w - 120 * s, h - 80 * s));
        c = CornersOf(bottomBar);
        // The centred pivot splits the missing 40 units into 20 on each side.
        EXPECT_VEC2_NEAR(c.low, Vector2(20 * s, 0));
        EXPECT_VEC2_NEAR(c.high, Vector2(w - 20 * s, 100 * s));
    }
}

TEST_F(RectTransformTest, ScreenChangeRelaysOutStretchedAndAnchoredElements) {
    Canvas* canvas = MakeCanvas();
    RectTransform* stretch = MakeElement("stretch", canvas->transform(), {0, 0});
    stretch->SetAnchorMin({0, 0});
    stretch->SetAnchorMax({1, 1});
    // Hangs from the upper-left corner of an element that itself changes size, so the new height
    // has to pass through two levels.
    RectTransform* topLeft = MakeElement("topLeft", stretch, {100, 100}, {50, -50});
    topLeft->SetAnchorMin({0, 1});
    topLeft->SetAnchorMax({0, 1});
    Frames(1);

    RenderSystem::SetScreenSize(1080, 2400);
    Frames(1);
    EXPECT_VEC2_NEAR(stretch->rect().size(), Vector2(1080, 2400));
    // 2400 - 50 = 2350: the distance to the top edge is kept, and the anchored position below has
    // not changed.
    EXPECT_VEC2_NEAR(Vector2(topLeft->position()), Vector2(50, 2350));
    EXPECT_VEC2_NEAR(topLeft->anchoredPosition(), Vector2(50, -50));
}

// Runs no frame, so each value read has to be right straight after its setter.
TEST_F(RectTransformTest, OffsetsAndSizeWithAnchorsAreViewsOfTheSameLayout) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeElement("panel", canvas->transform(), {300, 200}, {40, 60});
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    // A stretched menu is made to cover exactly its anchor box.
    panel->SetOffsetMin({0, 0});
    panel->SetOffsetMax({0, 0});
    EXPECT_VEC2_NEAR(panel->sizeDelta(), Vector2(0, 0));
    EXPECT_VEC2_NEAR(panel->anchoredPosition(), Vector2(0, 0));
    // The rect is relative to the pivot; with the pivot in the middle of 1080x1920 it starts at
    // (-540, -960).
    EXPECT_EQ(panel->rect(), Rect(-540, -960, 1080, 1920));

    panel->SetOffsetMin({10, 20});
    panel->SetOffsetMax({-30, -40});
    // Setting the upper corner left the lower one where it was. The size is 1080 - 10 - 30 by 1920
    // - 20 - 40.
    EXPECT_VEC2_NEAR(panel->offsetMin(), Vector2(10, 20));
    EXPECT_VEC2_NEAR(panel->offsetMax(), Vector2(-30, -40));
    EXPECT_VEC2_NEAR(panel->rect().size(), Vector2(1040, 1860));
    Corners c = CornersOf(panel);
    EXPECT_VEC2_NEAR(c.low, Vector2(10, 20));
    EXPECT_VEC2_NEAR(c.high, Vector2(1050, 1880));

    // Asks for a final width. The anchor box is 1080 wide, so the stored difference becomes 500 -
    // 1080 = -580.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(panel->rect().width, 500, 1e-3f);
    EXPECT_NEAR(panel->sizeDelta().x, 500 - 1080, 1e-3f);
}

TEST_F(RectTransformTest, MovingThroughTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* badge = MakeElement("badge", canvas->transform(), {100, 100});
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    Frames(1);

    badge->SetPosition({1000, 1800, 0});  // as a world-space tween would
    // Measured from the upper-right anchor: 1000 - 1080 and 1800 - 1920.
    EXPECT_VEC2_NEAR(badge->anchoredPosition(), Vector2(-80, -120));
    RenderSystem::SetScreenSize(1080, 2400);
    Frames(1);
    // The anchor rises with the screen to 2400, and 2400 - 120 = 2280.
    EXPECT_VEC2_NEAR(Vector2(badge->position()), Vector2(1000, 2280));

    // Reparented keeping its place: now anchored to the panel's upper-right corner.
    RectTransform* panel = MakeElement("panel", canvas->transform(), {200, 200}, {-200, -300});
    badge->SetParent(panel, true);
    EXPECT_VEC2_NEAR(Vector2(badge->position()), Vector2(1000, 2280));
    // The canvas centre is now (540, 1200), so the panel's centre is (340, 900) and its
    // upper-right corner (440, 1000). From there to (1000, 2280) is (560, 1280).
    EXPECT_VEC2_NEAR(badge->anchoredPosition(), Vector2(560, 1280));
    // The panel grows about its centre, so its corner moves by 100 both ways and takes the badge
    // along.
    panel->SetSizeDelta({400, 400});
    EXPECT_VEC2_NEAR(Vector2(badge->position()), Vector2(1100, 2380));
}

TEST_F(RectTransformTest, DimensionNoticeOnlyWhenTheSizeReallyChanges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* stretch = MakeElement("stretch", canvas->transform(), {-100, -100});
    stretch->SetAnchorMin({0, 0});
    stretch->SetAnchorMax({1, 1});
    auto* stretched = stretch->gameObject()->AddComponent<DimensionRecorder>();
    // Its anchors meet in one point, so its size does not depend on the parent and a resize of the
    // parent must not be reported to it.
    RectTransform* fixed = MakeElement("fixed", stretch, {50, 50});
    auto* fixedSize = fixed->gameObject()->AddComponent<DimensionRecorder>();
    Frames(2);
    EXPECT_EQ(stretched->notices, 0) << "the first layout is not a change";

    fixed->SetAnchoredPosition({30, 30});
    Frames(1);
    EXPECT_EQ(fixedSize->notices, 0) << "a move is not a resize";

    RenderSystem::SetScreenSize(1080, 2400);
    // The second frame shows that one resize gives one notice and is not told again.
    Frames(2);
    EXPECT_EQ(stretched->notices, 1);
    // 1080 - 100 by 2400 - 100, already the new size when the notice came.
    EXPECT_EQ(stretched->sizesSeen.back(), Vector2(980, 2300));
    EXPECT_EQ(fixedSize->notices, 0);

    fixed->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
    // No frame has run since the setter.
    EXPECT_EQ(fixedSize->notices, 1) << "a setter tells at once";
    EXPECT_EQ(fixedSize->sizesSeen.back(), Vector2(50, 80));
}

TEST_F(RectTransformTest, InactiveElementHearsOfAResizeWhenActiveAgain) {
    Canvas* canvas = MakeCanvas();
    RectTransform* stretch = MakeElement("stretch", canvas->transform(), {0, 0});
    stretch->SetAnchorMin({0, 0});
    stretch->SetAnchorMax({1, 1});
    auto* recorder = stretch->gameObject()->AddComponent<DimensionRecorder>();
    Frames(1);

    // The resize happens while the object is inactive: no notice then, but it is not lost and
    // comes after reactivation.
    stretch->gameObject()->SetActive(false);
    RenderSystem::SetScreenSize(1080, 2400);
    Frames(1);
    EXPECT_EQ(recorder->notices, 0);
    stretch->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(recorder->notices, 1);
}

TEST_F(RectTransformTest, ListenerThatThrowsIsReportedAndLayoutGoesOn) {
    Canvas* canvas = MakeCanvas();
    RectTransform* element = MakeElement("element", canvas->transform(), {10, 10});
    element->gameObject()->AddComponent<Thrower>();
    RectTransform* child = MakeElement("child", element, {0, 0});
    child->SetAnchorMax({1, 1});
    child->SetAnchorMin({0, 0});

    // The exception from Thrower must not leave this call. The child still follows to 40x20, and
    // the single error names the element.
    element->SetSizeDelta({40, 20});
    EXPECT_EQ(child->rect().size(), Vector2(40, 20));
    ASSERT_EQ(Debug::errors().size(), 1u);
    EXPECT_NE(Debug::errors()[0].find("element"), std::string::npos);
}

TEST_F(RectTransformTest, UIComponentsSwapInARectTransformKeepingPlacement) {
    GameObject* go = GameObject::Create("logo");
    go->transform()->SetLocalPosition({5, 6, 7});
    go->AddComponent<Image>();
    // The transform is fetched again because adding the Image replaced the plain one; a pointer
    // taken earlier would not be the RectTransform.
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->localPosition(), Vector3(5, 6, 7));
    EXPECT_VEC2_NEAR(rt->anchoredPosition(), Vector2(5, 6));
}
