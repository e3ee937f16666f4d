// TextLayout: wrapping and the nine alignments, measured with the real font.
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

namespace {

// Lays out short texts at size 40 and compares the resulting line rectangles with the rectangle
// they were given. TextIn fills in the parts of a DrawText that do not vary, and TextLayout::Lay
// returns one entry per line, from the top down. Widths and line heights are read from
// FontLibrary, not written as constants, so the expectations follow the font.
DrawText TextIn(const std::string& utf8, Rect rect, TextAlign align) {
    return DrawText{utf8, rect, 40.0f, Color::white(), align, false};
}

TEST(TextLayoutTest, LongTextWrapsAtTheRectWidthTopToBottom) {
    auto lines = TextLayout::Lay(
        TextIn("tap the screen to draw a path home", Rect(0, 0, 300, 400), TextAlign::UpperLeft));
    ASSERT_GT(lines.size(), 1u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].rect.width, 300.0f) << lines[i].utf8;
        // The y axis points up, so a later line has a smaller y.
        if (i > 0) {
            EXPECT_LT(lines[i].rect.y, lines[i - 1].rect.y);
        }
    }
    auto lonely = TextLayout::Lay(
        TextIn("Supercalifragilistic\nok", Rect(0, 0, 100, 400), TextAlign::UpperLeft));
    ASSERT_EQ(lonely.size(), 2u);  // a word wider than the rect keeps a line of its own
    EXPECT_EQ(lonely[0].utf8, "Supercalifragilistic");
    EXPECT_GT(lonely[0].rect.width, 100.0f);
}

TEST(TextLayoutTest, AlignmentPlacesTheLineInTheRect) {
    Rect rect(100, 100, 400, 300);
    float width = FontLibrary::Measure("Hi", 40, false).x;
    float lineHeight = FontLibrary::LineHeight(40, false);
    ASSERT_GT(width, 0.0f);
    struct Case {
        TextAlign align;
        float x;
        float top;  // of the line's slot
    };
    float left = 100, centre = 100 + (400 - width) / 2, right = 500 - width;
    // The rect spans y 100 to 400 with its middle at 250. For a line height of 50 the slot tops
    // would be 400, 275 and 150.
    float upper = 400, middle = 250 + lineHeight / 2, lower = 100 + lineHeight;
    for (Case c :
         {Case{TextAlign::UpperLeft, left, upper}, Case{TextAlign::UpperCenter, centre, upper},
          Case{TextAlign::UpperRight, right, upper}, Case{TextAlign::MiddleLeft, left, middle},
          Case{TextAlign::MiddleCenter, centre, middle},
          Case{TextAlign::MiddleRight, right, middle}, Case{TextAlign::LowerLeft, left, lower},
          Case{TextAlign::LowerCenter, centre, lower}, Case{TextAlign::LowerRight, right, lower}}) {
        auto lines = TextLayout::Lay(TextIn("Hi", rect, c.align));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].rect.x, c.x, 0.01f) << static_cast<int>(c.align);
        // The line's rect.y is the bottom of its slot, so adding the line height gives the top.
        EXPECT_NEAR(lines[0].rect.y + lineHeight, c.top, 0.01f) << static_cast<int>(c.align);
    }
}

TEST(TextLayoutTest, MeasureCountsEveryLine) {
    Vector2 one = TextLayout::Measure("Level", 50, true, 0);
    Vector2 two = TextLayout::Measure("Level\nLevel", 50, true, 0);
    // The width is that of the widest line, not a sum, so two equal lines measure as wide as one.
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, 2 * one.y);
    EXPECT_GT(one.x, TextLayout::Measure("Level", 50, false, 0).x * 0.99f);
}

}  // namespace
