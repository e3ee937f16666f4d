// What canvases put into the frame: passes by sorting order, graphics in hierarchy order,
// filled images cut, text sized with the canvas scale, UI skeleton figures.
#include <algorithm>

#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

// Builds small canvases, runs a frame, then has the render system fill a DrawList and checks what
// landed in it. A plain image adds four vertices, so a position in the vertex list tells which
// graphic drew when. Text goes into a list of its own and is checked there.
class CanvasDrawTest : public UITest {
protected:
    static DrawList BuildFrame() {
        DrawList list;
        RenderSystem::BuildFrame(list);
        return list;
    }
};

TEST_F(CanvasDrawTest, GraphicsDrawInHierarchyOrderOnTheirCanvasPass) {
    // Made first but sorted at 1, so its popup has to come after the quads of Back, which sorts at
    // 0.
    Canvas* front = MakeCanvas("Front", 1);
    MakeImage("popup", front->transform(), {100, 100})->SetColor(Color::blue());
    Canvas* back = MakeCanvas("Back", 0);
    MakeImage("panel", back->transform(), {100, 100})->SetColor(Color::red());
    MakeImage("hidden", back->transform(), {100, 100})->gameObject()->SetActive(false);
    Image* bar = MakeImage("bar", back->transform(), {200, 100}, {0, 300});
    bar->SetColor(Color::green());
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.25f);
    Frames(1);

    DrawList list = BuildFrame();
    const auto& v = list.vertices();
    // The inactive image adds nothing: panel holds vertices 0 to 3, bar 4 to 7, popup 8 to 11.
    ASSERT_EQ(v.size(), 12u) << "three plain quads";
    EXPECT_EQ(v[0].color, Color::red());
    EXPECT_EQ(v[4].color, Color::green());
    EXPECT_EQ(v[8].color, Color::blue());
    EXPECT_NEAR(v[5].position.x - v[4].position.x, 50.0f, 1e-3f) << "a quarter of 200";
    // Lower-left corner: 540 - 100 across, 960 + 300 - 50 up. The fill keeps the left end, so the
    // cut does not move it.
    EXPECT_EQ(v[4].position, Vector2(440, 1210));
}

TEST_F(CanvasDrawTest, TextScalesWithTheCanvasAndInvisibleGraphicsDrawNothing) {
    RenderSystem::SetScreenSize(1536, 2048);
    Canvas* canvas = MakeCanvas("Canvas", 0, 1.0f);
    auto* label =
        MakeElement("label", canvas->transform(), {300, 60})->gameObject()->AddComponent<Text>();
    label->SetText("Play");
    label->SetFontSize(45);
    label->SetAlignment(TextAlign::MiddleCenter);
    MakeImage("fade", canvas->transform(), {1080, 1920})->SetAlpha(0.0f);
    Frames(1);

    DrawList list = BuildFrame();
    // The fade image covers the label, yet at alpha 0 it leaves no quad.
    EXPECT_TRUE(list.vertices().empty());
    ASSERT_EQ(list.texts().size(), 1u);
    const DrawText& text = list.texts()[0];
    EXPECT_EQ(text.utf8, "Play");
    EXPECT_NEAR(text.fontSize, 48.0f, 1e-3f);  // 45 units at 2048 / 1920 pixels per unit
    // 300 units * 2048 / 1920.
    EXPECT_NEAR(text.rect.width, 320.0f, 1e-3f);
    EXPECT_EQ(text.align, TextAlign::MiddleCenter);
}

TEST_F(CanvasDrawTest, SkeletonFigureDrawsInsideItsRectInHierarchyOrder) {
    Canvas* canvas = MakeCanvas();
    MakeImage("under", canvas->transform(), {100, 100})->SetColor(Color::red());
    MakeElement("figure", canvas->transform(), {300, 480})
        ->gameObject()
        ->AddComponent<SkeletonGraphic>();
    MakeImage("over", canvas->transform(), {100, 100})->SetColor(Color::blue());
    Frames(1);

    DrawList list = BuildFrame();
    const auto& v = list.vertices();
    // More than the 8 vertices of the two images, so v[4] belongs to the figure.
    ASSERT_GT(v.size(), 8u);
    EXPECT_EQ(v.front().color, Color::red());
    EXPECT_EQ(v.back().color, Color::blue());
    float lowest = v[4].position.y;
    // Stops before the last four vertices, which are the "over" image.
    for (size_t i = 4; i + 4 < v.size(); ++i)
        lowest = std::min(lowest, v[i].position.y);
    EXPECT_NEAR(lowest, 960 - 240, 30.0f) << "the feet stand on the rect's bottom";
}
