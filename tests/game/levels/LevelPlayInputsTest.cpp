// What the level tool's naive and hint play are built from: the tutorial list read from the
// content (and refused by name when it is malformed), and the strokes the finger plays.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/levels/Stroke.h"
#include "tools/levels/TutorialLevels.h"

namespace {
// Checks two inputs of the level tool: the tutorial list, loaded from the content or parsed from
// literal text, and the strokes, which are built from corner points and examined point by point
// for spacing, corners and end.
float Gap(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

// The small allowance absorbs float rounding. A stroke with fewer than two points passes without a
// check.
void ExpectSpacedAtMost(const Stroke& stroke, float spacing) {
    const auto& p = stroke.points();
    for (size_t i = 1; i < p.size(); ++i)
        EXPECT_LE(Gap(p[i - 1], p[i]), spacing + 1e-4f)
            << "between points " << i - 1 << " and " << i;
}
}  // namespace

TEST(TutorialLevelsTest, TheShippedListHoldsTheFirstFiveDrawAndTwoRopeLevels) {
    std::string error;
    auto list = TutorialLevels::Load(error);
    ASSERT_TRUE(list) << error;
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(list->Contains(Mode::DrawPee, n)) << n;
    EXPECT_FALSE(list->Contains(Mode::DrawPee, 6));
    EXPECT_TRUE(list->Contains(Mode::RopeRescue, 2));
    EXPECT_FALSE(list->Contains(Mode::RopeRescue, 3));
}

// A missing key is valid and means an empty list, unlike a key whose value has the wrong type.
TEST(TutorialLevelsTest, AModeLeftOutHasNoTutorials) {
    std::string error;
    auto list = TutorialLevels::Parse(R"({"DrawPee": [1]})", "list", error);
    ASSERT_TRUE(list) << error;
    EXPECT_TRUE(list->Contains(Mode::DrawPee, 1));
    EXPECT_FALSE(list->Contains(Mode::RopeRescue, 1));
}

// Each message starts with the name passed to Parse. One bad entry refuses the whole list, even
// beside a good one, and 0 is refused as a level number.
TEST(TutorialLevelsTest, AMalformedListIsRefusedByNameAndKey) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"[1, 2]", "list: not a JSON object"},
        {"{\"DrawPee\": ", "list: not valid JSON"},
        {R"({"DrawPee": 3})", "list: \"DrawPee\" is not a list"},
        {R"({"RopeRescue": [1, "2"]})", "list: \"RopeRescue\" holds \"2\""},
        {R"({"DrawPee": [0]})", "list: \"DrawPee\" holds 0"},
    };
    for (const auto& c : cases) {
        // New for each case, so an earlier message cannot satisfy a later check.
        std::string error;
        EXPECT_FALSE(TutorialLevels::Parse(c.text, "list", error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(StrokeTest, AStraightStrokeStepsBySpacingAndEndsOnTheTarget) {
    Stroke stroke = Stroke::Straight({0, 0}, {0, 1.1f});
    ASSERT_EQ(stroke.points().size(), 7u);  // 0, 0.2 ... 1.0, then 1.1
    EXPECT_FLOAT_EQ(stroke.points()[1].y, 0.2f);
    EXPECT_FLOAT_EQ(stroke.points().back().y, 1.1f);
    ExpectSpacedAtMost(stroke, Stroke::kSpacing);
    // A stroke without length still has two points, its start and its end.
    EXPECT_EQ(Stroke::Straight({1, 1}, {1, 1}).points().size(), 2u);
}

TEST(StrokeTest, AStrokeAlongCornersKeepsEachCornerAndDropsRepeats) {
    Stroke stroke = Stroke::Along({{0, 0}, {1, 0}, {1, 0}, {1, 0.5f}});
    const auto& p = stroke.points();
    ExpectSpacedAtMost(stroke, Stroke::kSpacing);
    EXPECT_EQ(p.size(), 9u);  // 5 steps to the first corner, 3 to the last
    // The start is point 0, so five steps of 0.2 put the corner at index 5. The repeated corner
    // adds no point, or the count would be 10.
    EXPECT_FLOAT_EQ(p[5].x, 1.0f);
    EXPECT_FLOAT_EQ(p[5].y, 0.0f);
    EXPECT_FLOAT_EQ(p.back().y, 0.5f);
    EXPECT_TRUE(Stroke::Along({}).points().empty());
}
