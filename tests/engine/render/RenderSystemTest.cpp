// RenderSystem with the null backend: when frames are drawn, what goes into them and in which
// order (sorting layers, sorting order, hierarchy; screen passes after the world).
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/NullRenderBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// Drives the render system with a backend that counts frames, triangles and texts instead of
// showing them. Tests go one of two ways: RenderFrame() or Frames() followed by a look at the
// backend's counters, or Built() to inspect the draw list itself. SetUp hands the backend over to
// the render system and keeps a plain pointer to it for reading. Sprites are told apart by colour,
// which is how drawing order is recovered from the vertices.
class RenderSystemTest : public RenderTest {
protected:
    NullRenderBackend* backend = nullptr;

    void SetUp() override {
        RenderTest::SetUp();
        auto null = std::make_unique<NullRenderBackend>();
        // The address is taken before the move, which leaves the unique_ptr empty. The render
        // system owns the object from then on, so this pointer must not be used after the backend
        // is replaced or reset.
        backend = null.get();
        RenderSystem::SetBackend(std::move(null));
        RenderSystem::Install();
    }

    static SpriteRenderer* AddSprite(const std::string& name, Color color,
                                     const std::string& layer = "Default", int order = 0) {
        // No sprite name is set, so the renderer's default shape is drawn. SquareTriangles()
        // matches it by count.
        auto* sprite = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        sprite->color = color;
        sprite->sortingLayerName = layer;
        sprite->sortingOrder = order;
        return sprite;
    }

    static int SquareTriangles() {
        DrawList one;
        // Counting a real sprite keeps the expected totals right if the square is ever built from
        // a different number of triangles.
        one.Sprite("Square", Rect(0, 0, 192, 192), Color::white());
        return one.triangleCount();
    }

    // The distinct vertex colours of a frame, in drawing order.
    static std::vector<Color> ColoursInOrder(const DrawList& list) {
        std::vector<Color> colours;
        for (const DrawVertex& v : list.vertices()) {
            // Vertices below full alpha, such as soft edges, are left out. Just neighbouring
            // repeats are merged, so a colour that came back after another one would be listed
            // twice and fail the order checks.
            if (v.color.a == 1.0f && (colours.empty() || !(colours.back() == v.color))) {
                colours.push_back(v.color);
            }
        }
        return colours;
    }
};

TEST_F(RenderSystemTest, HeadlessFramesAreDrawnOnlyWhenAsked) {
    AddCamera();
    AddSprite("Square", Color::red());
    // Passing frames draws nothing until the backend asks for it, so the explicit RenderFrame()
    // below is the first one counted.
    Frames(3);
    EXPECT_EQ(backend->framesRendered(), 0);
    RenderSystem::RenderFrame();
    EXPECT_EQ(backend->framesRendered(), 1);
    EXPECT_EQ(backend->lastTriangleCount(), SquareTriangles());

    backend->SetWantsEveryFrame(true);  // as a window does
    Frames(2);
    EXPECT_EQ(backend->framesRendered(), 3);
    // Switching auto render off wins over the backend's wish, and the count stays at 3.
    RenderSystem::SetAutoRender(false);
    Frames(2);
    EXPECT_EQ(backend->framesRendered(), 3);
}

TEST_F(RenderSystemTest, OnlyEnabledRenderersOfActiveObjectsAreDrawn) {
    Camera* camera = AddCamera();
    camera->backgroundColor = Color::FromHex(0x102030);
    SpriteRenderer* shown = AddSprite("Shown", Color::red());
    SpriteRenderer* disabled = AddSprite("Disabled", Color::green());
    SpriteRenderer* hidden = AddSprite("Hidden", Color::blue());
    disabled->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    RenderSystem::RenderFrame();
    // Three sprites exist, but the total equals a single square, so the disabled and the inactive
    // one added nothing.
    EXPECT_EQ(backend->lastTriangleCount(), SquareTriangles());
    EXPECT_EQ(backend->lastClearColor(), camera->backgroundColor);
    shown->color = Color::clear();  // invisible: nothing to draw
    RenderSystem::RenderFrame();
    EXPECT_EQ(backend->lastTriangleCount(), 0);
}

TEST_F(RenderSystemTest, WithoutACameraOnlyScreenPassesAreDrawnOnBlack) {
    AddSprite("World", Color::red());
    int pass = RenderSystem::AddScreenPass(0, [](DrawList& list) {
        list.Text("Tap to play", Rect(0, 0, 1080, 200), 60, Color::white(),
                  TextAlign::MiddleCenter);
    });
    RenderSystem::RenderFrame();
    // Text is counted apart from triangles. Zero triangles therefore means the world sprite was
    // left out, while the pass still ran.
    EXPECT_EQ(backend->lastTriangleCount(), 0);
    EXPECT_EQ(backend->lastTextCount(), 1);
    EXPECT_EQ(backend->lastClearColor(), Color::black());
    RenderSystem::RemoveScreenPass(pass);
    RenderSystem::RenderFrame();
    EXPECT_EQ(backend->lastTextCount(), 0);
}

TEST_F(RenderSystemTest, ScreenPassesRunAfterTheWorldByOrderThenRegistration) {
    AddCamera();
    AddSprite("World", Color::red());
    std::vector<std::string> calls;
    auto pass = [&](const std::string& name) {
        // The name is copied because the returned pass outlives this call, and calls is shared by
        // reference so that all passes write to one log.
        return [&calls, name](DrawList& list) {
            // A pass that finds no triangles in the list has run before the sprite was added, and
            // its altered name then breaks the comparison.
            calls.push_back(name + (list.triangleCount() > 0 ? "" : " before the world"));
        };
    };
    RenderSystem::AddScreenPass(5, pass("popup"));
    RenderSystem::AddScreenPass(-1, pass("hud"));
    int removed = RenderSystem::AddScreenPass(0, pass("removed"));
    RenderSystem::AddScreenPass(5, pass("toast"));
    RenderSystem::AddScreenPass(0, pass("menu"));
    RenderSystem::RemoveScreenPass(removed);
    Built();
    // Order -1 comes first, then 0, then 5. Popup and toast share order 5 and keep the order in
    // which they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"hud", "menu", "popup", "toast"}));
}

TEST_F(RenderSystemTest, WorldIsSortedByLayerThenOrderThenHierarchy) {
    AddCamera();
    Color front(1, 0, 0), middleFirst(0, 1, 0), middleSecond(0, 0, 1), back(1, 1, 0),
        beforeMiddle(0, 1, 1);
    // The sprites are created out of drawing order. Front has the lowest sorting order and Back
    // the highest, so the result holds only if the layer outranks the order.
    AddSprite("Front", front, "Foreground", -5);
    AddSprite("MiddleFirst", middleFirst, "Default", 10);
    AddSprite("MiddleSecond", middleSecond, "Default", 10);
    AddSprite("Back", back, "Background", 100);
    AddSprite("BeforeMiddle", beforeMiddle, "Default", 3);
    EXPECT_EQ(ColoursInOrder(Built()),
              (std::vector<Color>{back, beforeMiddle, middleFirst, middleSecond, front}));
}

TEST_F(RenderSystemTest, UnknownSortingLayerDrawsOnDefaultAndIsReportedOnce) {
    AddCamera();
    Color stray(1, 0, 0), later(0, 1, 0);
    AddSprite("Stray", stray, "Clouds", 1);
    AddSprite("Later", later, "Default", 0);
    // Stray was created first but has order 1 against 0, so it comes second once both count as
    // Default.
    EXPECT_EQ(ColoursInOrder(Built()), (std::vector<Color>{later, stray}));
    Built();
    EXPECT_EQ(ErrorsMentioning("\"Clouds\""), 1);
}

TEST_F(RenderSystemTest, SortingLayerCanBeSetById) {
    SpriteRenderer* sprite = AddSprite("Sprite", Color::red());
    sprite->SetSortingLayerID(SortingLayers::IdOf("Characters"));
    EXPECT_EQ(sprite->sortingLayerName, "Characters");
    EXPECT_EQ(sprite->sortingLayerID(), SortingLayers::IdOf("Characters"));
    // An unknown id is refused with an error, and the previous layer stays.
    sprite->SetSortingLayerID(99);
    EXPECT_EQ(sprite->sortingLayerName, "Characters");
    EXPECT_EQ(ErrorsMentioning("no sorting layer id 99"), 1);
}

TEST_F(RenderSystemTest, SortingLayersNeedUniqueNamesWithDefault) {
    // The three inputs fail for different reasons: Default is missing, UI appears twice, and the
    // layers are not a list. After each failure the table holds Default alone.
    for (const char* bad : {R"({"layers": ["Background", "UI"]})",
                            R"({"layers": ["Default", "UI", "UI"]})", R"({"layers": "Default"})"}) {
        EXPECT_FALSE(SortingLayers::LoadJson(bad, "bad layers")) << bad;
        EXPECT_EQ(SortingLayers::names(), std::vector<std::string>{"Default"});
    }
    EXPECT_EQ(ErrorsMentioning("bad layers"), 3);
    // Brings the regular layers back, since the failed loads left none of the names looked up
    // below except Default.
    SortingLayers::Reset();
    EXPECT_LT(SortingLayers::IdOf("Background"), SortingLayers::IdOf("Default"));
    EXPECT_LT(SortingLayers::IdOf("Characters"), SortingLayers::IdOf("UI"));
}

TEST_F(RenderSystemTest, ScreenSizeRejectsNonsense) {
    // One bad dimension rejects the pair, so the width stays at 1080.
    RenderSystem::SetScreenSize(0, 1920);
    EXPECT_EQ(RenderSystem::screenWidth(), 1080);
    EXPECT_EQ(ErrorsMentioning("0x1920"), 1);
    RenderSystem::SetScreenSize(1536, 2048);
    EXPECT_EQ(RenderSystem::screenHeight(), 2048);
}

TEST_F(RenderSystemTest, DeviceFactsHaveNoMobileOnlyFormats) {
    EXPECT_FALSE(RenderSystem::SupportsTextureFormat("ASTC_6x6"));
    EXPECT_TRUE(RenderSystem::SupportsTextureFormat("RGBA32"));
    EXPECT_GT(RenderSystem::graphicsMemoryMB(), 0);
}

}  // namespace
