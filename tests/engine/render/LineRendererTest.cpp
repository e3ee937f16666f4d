// LineRenderer: width and colour along the line, the positions API, and dashes that scroll.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// Checks a line by two routes: calling its width, colour and position methods directly, and
// building a frame to read the vertices back. SetUp makes one camera and one line, and the tests
// that look at coordinates filter Built() through Body(). World (0, 0) lands on pixel (540, 960),
// with y growing upwards, so expected positions are that centre plus 192 times the world offset.
// Indexing into the body relies on vertices arriving in line order, two per point.
class LineRendererTest : public RenderTest {
protected:
    LineRenderer* line = nullptr;

    void SetUp() override {
        RenderTest::SetUp();
        AddCamera(5.0f);  // 192 pixels per world unit on the default screen
        line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    }

    // Vertices of the frame that are fully opaque (the line body, not its soft fringe).
    static std::vector<DrawVertex> Body(const DrawList& list) {
        // Frame order is kept because callers index the result by point and side. A line colour
        // with alpha of 0.99 or less would leave nothing here.
        std::vector<DrawVertex> body;
        for (const DrawVertex& v : list.vertices())
            if (v.color.a > 0.99f) body.push_back(v);
        return body;
    }
};

TEST_F(LineRendererTest, WidthRunsFromStartToEndTimesTheMultiplier) {
    line->startWidth = 1.0f;
    line->endWidth = 0.2f;
    line->widthMultiplier = 2.0f;
    EXPECT_FLOAT_EQ(line->WidthAt(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 1.2f);
    EXPECT_FLOAT_EQ(line->WidthAt(1.0f), 0.4f);
    // A position past the end is held at the end width.
    EXPECT_FLOAT_EQ(line->WidthAt(7.0f), 0.4f);

    // The curve takes the place of startWidth and endWidth, while the multiplier still applies. At
    // 0.9 the curve is four fifths of the way from 3 down to 1, which is 1.4, and doubling gives
    // 2.8.
    line->widthCurve = {{0.0f, 1.0f}, {0.5f, 3.0f}, {1.0f, 1.0f}};
    struct Case {
        float t, width;
    };
    for (Case c : {Case{0.0f, 2.0f}, Case{0.25f, 4.0f}, Case{0.5f, 6.0f}, Case{0.9f, 2.8f}}) {
        EXPECT_FLOAT_EQ(line->WidthAt(c.t), c.width) << c.t;
    }
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 0);
    EXPECT_EQ(line->ColorAt(0.25f), Color(0.75f, 0, 0.25f, 0.75f));
}

TEST_F(LineRendererTest, DrawnWidthAndColoursFollowTheLine) {
    line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    line->startWidth = 1.0f;
    line->endWidth = 0.5f;
    line->startColor = Color::red();
    line->endColor = Color::blue();
    std::vector<DrawVertex> body = Body(Built());
    ASSERT_EQ(body.size(), 6u);  // two edge vertices per point
    float centreY = 960.0f;
    struct Expected {
        float x, halfWidth;
        Color color;
    };
    // The width shrinks from 1 to 0.5, so the middle point is 0.75 wide and its half width is
    // 0.375 * 192 = 72 pixels.
    Expected points[] = {{540 - 384, 96, Color::red()},
                         {540, 72, Color(0.5f, 0, 0.5f)},
                         {540 + 384, 48, Color::blue()}};
    for (int i = 0; i < 3; ++i) {
        for (int side = 0; side < 2; ++side) {
            const DrawVertex& v = body[static_cast<size_t>(2 * i + side)];
            EXPECT_NEAR(v.position.x, points[i].x, 1e-2f);
            EXPECT_NEAR(std::fabs(v.position.y - centreY), points[i].halfWidth, 1e-2f);
            EXPECT_EQ(v.color, points[i].color);
        }
    }
}

TEST_F(LineRendererTest, LocalPositionsFollowTheTransform) {
    line->useWorldSpace = false;
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    line->transform()->SetPosition({1, 2, 0});
    line->transform()->SetLocalScale({2, 2, 1});
    std::vector<DrawVertex> body = Body(Built());
    ASSERT_EQ(body.size(), 4u);
    // Scale applies before position: local x = 1 becomes 1 * 2 + 1 = 3 units, and local x = 0
    // becomes 1.
    EXPECT_NEAR(body[0].position.x, 540 + 192, 1e-2f);
    EXPECT_NEAR(body[2].position.x, 540 + 3 * 192, 1e-2f);
    EXPECT_NEAR((body[0].position.y + body[1].position.y) * 0.5f, 960 + 2 * 192, 1e-2f);
}

TEST_F(LineRendererTest, PositionsApiReportsBadIndices) {
    line->SetPositionCount(3);
    EXPECT_EQ(line->positionCount(), 3);
    line->SetPosition(2, {4, 5, 6});
    EXPECT_EQ(line->GetPosition(2), Vector3(4, 5, 6));
    EXPECT_EQ(line->GetPosition(0), Vector3::zero());
    // This write, the read at -1 and the count of -2 are each refused with one error, which makes
    // the three counted below. The refused count leaves the old three points in place.
    line->SetPosition(3, {1, 1, 1});
    EXPECT_EQ(line->GetPosition(-1), Vector3::zero());
    line->SetPositionCount(-2);
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(ErrorsMentioning("LineRenderer on \"Line\""), 3);
    line->SetPositionCount(1);
    EXPECT_EQ(line->GetPositions(), std::vector<Vector3>{Vector3::zero()});
    EXPECT_EQ(Built().triangleCount(), 0);  // one point draws nothing
}

TEST_F(LineRendererTest, LoopJoinsTheLastPointToTheFirst) {
    line->SetPositions({{0, 0, 0}, {2, 0, 0}, {1, 2, 0}});
    int open = Built().triangleCount();
    line->loop = true;
    // Three points make two segments when open and three when closed, so the triangles grow by
    // half.
    EXPECT_EQ(Built().triangleCount(), open * 3 / 2);
}

TEST_F(LineRendererTest, TextureOffsetScrollsTheDashes) {
    // A 64x32 texture on a line 0.5 wide repeats every metre: dashes half a metre long.
    line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
    line->widthMultiplier = 0.5f;
    line->startWidth = line->endWidth = 1.0f;
    line->material.mainTexture = {64, 32};
    auto dashStarts = [&] {
        std::vector<float> starts;
        const DrawList list = Built();
        std::vector<DrawVertex> body = Body(list);
        for (size_t i = 0; i < body.size(); i += 4) {  // two points per dash, two sides each
            // Turns a pixel x back into metres from the line's start, which lies at world x = -2.
            starts.push_back((body[i].position.x - 540.0f) / 192.0f + 2.0f);
        }
        return starts;
    };
    auto expectStarts = [&](std::vector<float> expected, float offset) {
        line->material.mainTextureOffset = {offset, 0};
        std::vector<float> starts = dashStarts();
        // ASSERT_EQ leaves just this lambda, so a wrong count skips the loop below but the later
        // offsets are still checked.
        ASSERT_EQ(starts.size(), expected.size()) << "offset " << offset;
        for (size_t i = 0; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i], expected[i], 1e-3f);
    };
    expectStarts({0, 1, 2, 3}, 0.0f);
    // The dash that would start at -0.25 is cut off at the line's start, so it begins at 0 and a
    // fifth dash appears.
    expectStarts({0, 0.75f, 1.75f, 2.75f, 3.75f}, 0.25f);  // the pattern moved back a quarter
    expectStarts({0, 1, 2, 3}, 1.0f);                      // a whole repeat: the same dashes
    line->material.mainTextureScale = {2, 1};
    expectStarts({0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f}, 0.0f);
}

}  // namespace
