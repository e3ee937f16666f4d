// PrefsIntList: saved games depend on the exact stored text, so the encoding is pinned by
// examples, and every malformed form must read as empty instead of as wrong numbers.
#include "engine/prefs/PrefsIntList.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/world/EngineWorld.h"

namespace {

class PrefsIntListTest : public testing::Test {
protected:
    void SetUp() override {
        EngineWorld::Reset();
        Debug::SetLogEnabled(true);  // the malformed cases are reported on the debug log
    }
    void TearDown() override {
        EngineWorld::Reset();
        Debug::SetLogEnabled(logWasEnabled_);
    }

    bool logWasEnabled_ = Debug::logEnabled();
};

struct Example {
    std::vector<int> values;
    std::string text;
};

// Byte 0 is the tag 1; then each value, least significant byte first.
const Example kExamples[] = {
    {{}, "AQ=="},                          // 01
    {{0}, "AQAAAAA="},                     // 01 00000000
    {{0, 3}, "AQAAAAADAAAA"},              // 01 00000000 03000000
    {{-1}, "Af////8="},                    // 01 ffffffff
    {{-2, 7}, "Af7///8HAAAA"},             // 01 feffffff 07000000
    {{0x01020304}, "AQQDAgE="},            // 01 04030201
    {{INT_MIN, INT_MAX}, "AQAAAID///9/"},  // 01 00000080 ffffff7f
};

TEST_F(PrefsIntListTest, EncodesAndDecodesTheExamplesExactly) {
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.text);
        EXPECT_EQ(PrefsIntList::Encode(example.values), example.text);
        EXPECT_EQ(PrefsIntList::Decode(example.text), example.values);
    }
    EXPECT_TRUE(Debug::lines().empty());
}

TEST_F(PrefsIntListTest, LongListRoundTrips) {
    std::vector<int> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(i * 7919 - 3000000);
    std::string text = PrefsIntList::Encode(values);
    EXPECT_EQ(text.size(), (4 * values.size() + 1 + 2) / 3 * 4);
    EXPECT_EQ(PrefsIntList::Decode(text), values);
}

TEST_F(PrefsIntListTest, MalformedTextReadsEmptyWithALogLine) {
    const char* const kMalformed[] = {
        "",            // no bytes at all, not even the tag
        "AQAAAA==",    // 4 bytes: a tag and only part of an integer
        "AQAAAAAA",    // 6 bytes
        "AgAAAAA=",    // tag 2
        "AAAAAAA=",    // tag 0
        "AQAAAAA",     // padding missing
        "AQ==AAAA",    // padding in the middle
        "AQAA*AA=",    // outside the alphabet
        "AQAAAAA=\n",  // trailing whitespace
        "A===",        // too much padding
    };
    for (const char* text : kMalformed) {
        SCOPED_TRACE(text);
        Debug::Clear();
        EXPECT_TRUE(PrefsIntList::Decode(text, "stars").empty());
        ASSERT_EQ(Debug::lines().size(), 1u);
        EXPECT_NE(Debug::lines()[0].find("'stars'"), std::string::npos) << Debug::lines()[0];
    }
}

TEST_F(PrefsIntListTest, IsStoredAsATextEntryAndWrittenWhole) {
    PrefsIntList::Set("levels", {1, 2, 3});
    PrefsIntList::Set("levels", {0, 3});
    EXPECT_EQ(PlayerPrefs::GetString("levels"), "AQAAAAADAAAA");
    EXPECT_EQ(PrefsIntList::Get("levels"), (std::vector<int>{0, 3}));
}

TEST_F(PrefsIntListTest, AbsentKeyIsEmptyWithoutALogLine) {
    EXPECT_TRUE(PrefsIntList::Get("levels").empty());
    EXPECT_TRUE(Debug::lines().empty());
}

TEST_F(PrefsIntListTest, EntryOfAnotherKindIsEmptyWithALogLine) {
    PlayerPrefs::SetInt("levels", 5);
    EXPECT_TRUE(PrefsIntList::Get("levels").empty());
    EXPECT_EQ(Debug::lines().size(), 1u);
}

}  // namespace
