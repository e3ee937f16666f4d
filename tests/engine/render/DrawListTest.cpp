// DrawList: sprites placed, rotated and cut at the fill amount; unknown sprites; raw triangles.
#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

namespace {

using DrawListTest = RenderTest;

// The limits start inside out, so the first vertex sets both corners. An empty list returns that
// inverted box, so check that something was drawn before relying on the result.
Rect Bounds(const DrawList& list) {
    Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (const DrawVertex& v : list.vertices()) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

TEST_F(DrawListTest, UnknownSpriteDrawsThePlainTintedRectAndReportsOnce) {
    DrawList list;
    Color tint(0.2f, 0.4f, 0.6f, 0.8f);
    list.Sprite("NoSuchSprite", Rect(10, 20, 30, 40), tint);
    list.Sprite("NoSuchSprite", Rect(10, 20, 30, 40), tint);
    EXPECT_EQ(ErrorsMentioning("NoSuchSprite"), 1);
    // Two draws of two triangles each: the second call still draws although it logs nothing more.
    // The exact bounds below also show that this plain rect has no soft fringe.
    EXPECT_EQ(list.triangleCount(), 4);
    EXPECT_EQ(Bounds(list), Rect(10, 20, 30, 40));
    for (const DrawVertex& v : list.vertices())
        EXPECT_EQ(v.color, tint);
}

TEST_F(DrawListTest, FillAmountKeepsOnlyTheLeftPart) {
    struct Case {
        float fill;
        float right;  // expected right edge; NaN: nothing drawn
    };
    // The rect spans x from 100 to 300, so a fill of 0.25 ends at 100 + 0.25 * 200 = 150 and 0.5
    // ends at 200. Zero, negative and NaN fills must draw nothing at all.
    for (Case c : {Case{0.25f, 150.0f}, Case{0.5f, 200.0f}, Case{0.0f, NAN}, Case{-1.0f, NAN},
                   Case{NAN, NAN}}) {
        DrawList list;
        list.Sprite("Square", Rect(100, 100, 200, 50), Color::white(), 0.0f, c.fill);
        if (std::isnan(c.right)) {
            EXPECT_EQ(list.triangleCount(), 0) << c.fill;
            continue;
        }
        Rect bounds = Bounds(list);
        EXPECT_NEAR(bounds.xMax(), c.right, 1e-3f) << c.fill;
        EXPECT_LE(bounds.xMin(), 100.0f) << c.fill;  // the left edge keeps its soft fringe
    }
}

TEST_F(DrawListTest, RotationTurnsTheSpriteAboutItsCentre) {
    DrawList list;
    // The rect spans 150 to 250 by 180 to 220, so its centre is (200, 200). A quarter turn about
    // that point swaps the sides to 40 wide and 100 high.
    list.Sprite("Square", Rect(150, 180, 100, 40), Color::white(), 90.0f);
    Rect bounds = Bounds(list);
    EXPECT_NEAR(bounds.center().x, 200.0f, 1e-3f);
    EXPECT_NEAR(bounds.center().y, 200.0f, 1e-3f);
    EXPECT_NEAR(bounds.width, 40.0f, 2.5f);  // plus the one-pixel fringe each side
    EXPECT_NEAR(bounds.height, 100.0f, 2.5f);
}

TEST_F(DrawListTest, TintMultipliesTheSpriteColours) {
    DrawList list;
    list.Sprite("Circle", Rect(0, 0, 100, 100), Color(1.0f, 0.5f, 0.0f, 0.5f));
    // Without this check an empty list would pass, as the loop below would have nothing to test.
    ASSERT_GT(list.triangleCount(), 0);
    for (const DrawVertex& v : list.vertices()) {
        EXPECT_FLOAT_EQ(v.color.g, 0.5f);
        EXPECT_FLOAT_EQ(v.color.b, 0.0f);
        // Only an upper bound, because vertices on the fading rim have less alpha than the tint.
        EXPECT_LE(v.color.a, 0.5f);
    }
}

TEST_F(DrawListTest, TrianglesWithABadIndexAreRefused) {
    DrawList list;
    std::vector<DrawVertex> quad(4);
    // Four vertices allow indices 0 to 3, so 4 is one past the end. The whole call is dropped,
    // including its valid first triangle, and the list still accepts the next call.
    list.Triangles(quad, {0, 1, 2, 0, 2, 4});
    EXPECT_EQ(list.triangleCount(), 0);
    EXPECT_EQ(ErrorsMentioning("index 4"), 1);
    list.Triangles(quad, {0, 1, 2, 0, 2, 3});
    EXPECT_EQ(list.triangleCount(), 2);
}

TEST_F(DrawListTest, CommandsKeepDrawingOrderAndMergeTriangleRuns) {
    DrawList list;
    list.Sprite("Square", Rect(0, 0, 10, 10), Color::white());
    list.Sprite("Circle", Rect(0, 0, 10, 10), Color::white());
    list.Text("Score", Rect(0, 0, 100, 40), 30, Color::black(), TextAlign::MiddleCenter);
    list.Text("", Rect(0, 0, 100, 40), 30, Color::black(), TextAlign::MiddleCenter);
    list.Sprite("Square", Rect(0, 0, 10, 10), Color::white());
    // Five calls give three commands: the first two sprites share one triangle run, the text ends
    // that run, the empty text adds nothing, and the last sprite starts a new run.
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].kind, DrawList::Command::Kind::Triangles);
    EXPECT_EQ(list.commands()[1].kind, DrawList::Command::Kind::Text);
    EXPECT_EQ(list.texts()[0].utf8, "Score");
    // first and count are measured in indices, so the last run must end exactly where the index
    // array does.
    EXPECT_EQ(list.commands()[2].first + list.commands()[2].count,
              static_cast<int>(list.indices().size()));
}

// The window presents a frame only when SameAs finds it changed: any visible difference must
// count, however small.
TEST_F(DrawListTest, SameAsSeesEveryChangeToTheFrame) {
    auto frame = [](float x, Color c, const std::string& label, bool textFirst) {
        DrawList list;
        if (textFirst)
            list.Text(label, Rect(0, 0, 100, 20), 16.0f, Color::white(), TextAlign::MiddleLeft);
        list.Triangles({{Vector2(x, 0), c}, {Vector2(10, 0), c}, {Vector2(0, 10), c}}, {0, 1, 2});
        if (!textFirst)
            list.Text(label, Rect(0, 0, 100, 20), 16.0f, Color::white(), TextAlign::MiddleLeft);
        return list;
    };
    const Color red(1, 0, 0, 1);
    const DrawList shown = frame(0.0f, red, "Level 1", false);
    EXPECT_TRUE(shown.SameAs(frame(0.0f, red, "Level 1", false)));
    // One difference per frame: a corner moved by 0.001, alpha lowered by 0.001, another label,
    // and the same triangle and text drawn in the opposite order.
    const DrawList changed[] = {
        frame(0.001f, red, "Level 1", false), frame(0.0f, Color(1, 0, 0, 0.999f), "Level 1", false),
        frame(0.0f, red, "Level 2", false), frame(0.0f, red, "Level 1", true)};
    for (const DrawList& other : changed)
        EXPECT_FALSE(shown.SameAs(other));
}

}  // namespace
