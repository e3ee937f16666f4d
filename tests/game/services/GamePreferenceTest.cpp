// The typed preference wrappers: defaults while absent, reads that always go to the store,
// writes that are flushed at once, and the 1/0 storage form of booleans.
#include <gtest/gtest.h>

#include <string>

#include "game/services/GameBooleanPreference.h"
#include "game/services/GameFloatPreference.h"
#include "game/services/GameIntegerPreference.h"
#include "game/services/GameStringPreference.h"
#include "tests/game/services/PrefsFixture.h"

namespace {
// Per wrapper: its default, another value, how some other writer stores a value of its kind,
// and an entry of a different kind.
template <class Preference>
struct Samples;

// A boolean is stored as an integer, so another writer stores false as 0. The wrong kind is the
// text "0": if it were parsed it would read as false, which the default of true tells apart.
template <>
struct Samples<GameBooleanPreference> {
    static constexpr bool kDefault = true;
    static constexpr bool kOther = false;
    static void StoreOther() { PlayerPrefs::SetInt("key", 0); }
    static void StoreWrongKind() { PlayerPrefs::SetString("key", "0"); }
};

// Both values are exact in binary, so they can be compared with EXPECT_EQ. The integer 3 would
// show up as 3.0 if the wrapper converted it.
template <>
struct Samples<GameFloatPreference> {
    static constexpr float kDefault = 0.5f;
    static constexpr float kOther = -2.25f;
    static void StoreOther() { PlayerPrefs::SetFloat("key", kOther); }
    static void StoreWrongKind() { PlayerPrefs::SetInt("key", 3); }
};

// A converted 1.0 would read as 1, which is neither the default nor the other value.
template <>
struct Samples<GameIntegerPreference> {
    static constexpr int kDefault = 7;
    static constexpr int kOther = -40;
    static void StoreOther() { PlayerPrefs::SetInt("key", kOther); }
    static void StoreWrongKind() { PlayerPrefs::SetFloat("key", 1.0f); }
};

// These are static inline const because std::string objects that may own heap memory cannot be
// constexpr variables.
template <>
struct Samples<GameStringPreference> {
    static inline const std::string kDefault = "default";
    static inline const std::string kOther = "other";
    static void StoreOther() { PlayerPrefs::SetString("key", kOther); }
    static void StoreWrongKind() { PlayerPrefs::SetInt("key", 5); }
};

// Every typed test runs once per wrapper. The wrapper is constructed before SetUp installs the
// counting store, which works because reads and writes look up the store when they are called.
template <class Preference>
class TypedPreferenceTest : public PrefsTest {
protected:
    using S = Samples<Preference>;
    Preference preference{"key", S::kDefault};
};

using Wrappers = ::testing::Types<GameBooleanPreference, GameFloatPreference, GameIntegerPreference,
                                  GameStringPreference>;
TYPED_TEST_SUITE(TypedPreferenceTest, Wrappers);

TYPED_TEST(TypedPreferenceTest, ReadsTheDefaultWhileTheKeyIsAbsent) {
    EXPECT_EQ(this->preference.value(), TestFixture::S::kDefault);
    EXPECT_EQ(this->preference.getValue(), TestFixture::S::kDefault);
    // Reading must not write the default into the store.
    EXPECT_FALSE(PlayerPrefs::HasKey("key"));
}

TYPED_TEST(TypedPreferenceTest, WriteIsStoredAndFlushedAtOnce) {
    this->preference.setValue(TestFixture::S::kOther);
    EXPECT_EQ(this->saves, 1);
    EXPECT_EQ(this->preference.value(), TestFixture::S::kOther);
    // A second wrapper on the same key can only know the value from the store; its own default
    // differs from kOther.
    EXPECT_EQ(TypeParam("key", TestFixture::S::kDefault).getValue(), TestFixture::S::kOther);
}

TYPED_TEST(TypedPreferenceTest, EveryReadGoesToTheStore) {
    EXPECT_EQ(this->preference.value(), TestFixture::S::kDefault);
    // Writes behind the wrapper's back. A cached value would fail here, and again after the key is
    // deleted.
    TestFixture::S::StoreOther();
    EXPECT_EQ(this->preference.value(), TestFixture::S::kOther);
    PlayerPrefs::DeleteKey("key");
    EXPECT_EQ(this->preference.value(), TestFixture::S::kDefault);
}

TYPED_TEST(TypedPreferenceTest, EntryOfAnotherKindReadsAsTheDefault) {
    TestFixture::S::StoreWrongKind();
    EXPECT_EQ(this->preference.value(), TestFixture::S::kDefault);
}

using BooleanPreferenceTest = PrefsTest;

TEST_F(BooleanPreferenceTest, StoredAsOneOrZero) {
    GameBooleanPreference preference("flag", false);
    preference.setValue(true);
    // The fallback of -1 is neither stored form, so a missing entry cannot pass as true or false.
    EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 1);
    preference.setValue(false);
    EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), 0);
}

TEST_F(BooleanPreferenceTest, ReadsTrueOnlyForExactlyOne) {
    struct Case {
        int stored;
        bool expected;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        PlayerPrefs::SetInt("flag", c.stored);
        // Both defaults are tried because a present entry must win over them: a stored 2 reads as
        // false even when the default is true.
        EXPECT_EQ(GameBooleanPreference("flag", true).value(), c.expected) << c.stored;
        EXPECT_EQ(GameBooleanPreference("flag", false).value(), c.expected) << c.stored;
    }
}
}  // namespace
