// FuncStr and FuncMath: colour text, number text, clocks, signs and inclusive ranges.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "engine/base/Debug.h"
#include "game/toolkit/FuncMath.h"
#include "game/toolkit/FuncStr.h"

namespace {
// Feeds tables of inputs to the static text and number helpers and compares what comes back.
// Unusable text gives a fallback value, white for a colour and zero for a number, so callers get
// no failure to catch. Malformed colour digits and a time that is not finite also leave an entry
// in the static Debug error list, which the tests clear before they count it.
struct ColorCase {
    std::optional<std::string> text;
    Color expected;
};

class ParseColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ParseColorTest, ReadsHexChannels) {
    const ColorCase& c = GetParam();
    const Color got = FuncStr::parseColor(c.text);
    // Channels are bytes divided by 255, so 0x80 gives 0.50196; the tolerance lets the table say
    // 0.502.
    EXPECT_NEAR(got.r, c.expected.r, 1e-3f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-3f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-3f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-3f);
}

// For "#FF8000" the hash is dropped and the pairs FF, 80, 00 give 1, 0.502, 0, with alpha 1
// because no fourth pair is there. "11223380" has one, so its alpha is 0.502. A hash may stand
// before 0x but not after it, and three digits are not expanded but give white.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseColorTest,
    ::testing::Values(ColorCase{"#FF8000", {1, 0.502f, 0, 1}}, ColorCase{"0x00FF00", {0, 1, 0, 1}},
                      ColorCase{"#0x000000", {0, 0, 0, 1}}, ColorCase{"FFF", Color::white()},
                      ColorCase{"11223380", {0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0.502f}},
                      ColorCase{"0x#000000", Color::white()},  // the prefixes in the wrong order
                      ColorCase{std::nullopt, Color::white()}));

TEST(FuncStrTest, NonHexDigitsAreReportedAndGiveWhite) {
    Debug::Clear();
    EXPECT_EQ(FuncStr::parseColor("#GG0000"), Color::white());
    // The first pair here is "-1", which a signed number parser would accept, so the characters
    // themselves have to be checked.
    EXPECT_EQ(FuncStr::parseColor("#-10000"), Color::white());
    // An assertion that stops the test, since the next line reads the first entry.
    ASSERT_EQ(Debug::errors().size(), 2u);
    EXPECT_NE(Debug::errors()[0].find("'#GG0000' is not a hexadecimal colour"), std::string::npos);
}

struct ClockCase {
    float seconds;
    const char* text;
};

class SecondToStringTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(SecondToStringTest, FormatsMinutesOrHours) {
    EXPECT_EQ(FuncStr::secondToString(GetParam().seconds), GetParam().text);
}

// 3599 is still written as minutes and seconds, and hours appear from 3600: 3725 is 1 hour, 2
// minutes and 5 seconds. Hours don't wrap at a day, so 90000 gives 25. The value is not simply cut
// to whole seconds, as 59.9996 becomes a full minute.
INSTANTIATE_TEST_SUITE_P(Spans, SecondToStringTest,
                         ::testing::Values(ClockCase{0, "00:00"}, ClockCase{59.4f, "00:59"},
                                           ClockCase{59.9996f, "01:00"}, ClockCase{75, "01:15"},
                                           ClockCase{3599, "59:59"}, ClockCase{3600, "01:00:00"},
                                           ClockCase{3725, "01:02:05"},
                                           ClockCase{86400, "24:00:00"},
                                           ClockCase{90000, "25:00:00"}));

TEST(FuncStrTest, NumbersParseTheWholeTextOrGiveZero) {
    // Blanks around the number are accepted, but anything else left over, as in "4.2" or "12abc",
    // makes the result zero instead of the leading digits.
    EXPECT_EQ(FuncStr::parseInt(" 42 "), 42);
    EXPECT_EQ(FuncStr::parseInt("+7"), 7);
    EXPECT_EQ(FuncStr::parseInt("-7"), -7);
    EXPECT_EQ(FuncStr::parseInt("4.2"), 0);
    EXPECT_EQ(FuncStr::parseInt("12abc"), 0);
    EXPECT_EQ(FuncStr::parseInt(""), 0);
    EXPECT_EQ(FuncStr::parseInt("99999999999"), 0);  // out of range
    // Too large for a 32-bit int, whose limit is 2147483647, but well within a long long.
    EXPECT_EQ(FuncStr::parseLong("99999999999"), 99999999999LL);
    EXPECT_DOUBLE_EQ(FuncStr::parseDouble("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(FuncStr::parseDouble("-1e3"), -1000.0);
    EXPECT_DOUBLE_EQ(FuncStr::parseDouble("two"), 0.0);
}

TEST(FuncStrTest, NonFiniteTimeIsReported) {
    Debug::Clear();
    // NaN has no clock reading, so the text for zero comes back along with one error.
    EXPECT_EQ(FuncStr::secondToString(std::numeric_limits<float>::quiet_NaN()), "00:00");
    EXPECT_EQ(Debug::errors().size(), 1u);
}

TEST(FuncMathTest, LaydauCountsZeroAsPositive) {
    EXPECT_EQ(FuncMath::laydau(0.0f), 1);
    EXPECT_EQ(FuncMath::laydau(3.5f), 1);
    EXPECT_EQ(FuncMath::laydau(-0.1f), -1);
}

struct RangeCase {
    float x, a, b;
    bool inside;
};

class IsBeetweenTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(IsBeetweenTest, InclusiveInEitherBoundOrder) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(FuncMath::isBeetween(c.x, c.a, c.b), c.inside);
}

// The bounds may come in either order, so 5 lies between 10 and 0, and a value equal to a bound
// counts as inside.
INSTANTIATE_TEST_SUITE_P(Ranges, IsBeetweenTest,
                         ::testing::Values(RangeCase{5, 10, 0, true}, RangeCase{5, 0, 10, true},
                                           RangeCase{10, 0, 10, true}, RangeCase{0, 10, 0, true},
                                           RangeCase{10.01f, 0, 10, false},
                                           RangeCase{-1, 10, 0, false}));
}  // namespace
