// PlayerPrefs over each store the game can use: kinds, defaults, deletion and listing must
// behave the same whichever store start-up picks.
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "engine/base/Debug.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/ScratchDir.h"

using namespace std::string_literals;

namespace {

// Runs the same PlayerPrefs tests once for each entry in kBackends, so a difference in behaviour
// between the memory store and the SQLite store shows up as a failure in one of them. Before each
// test the backend's factory builds a new store, which is handed to the static PlayerPrefs, and
// the test then reads and writes through PlayerPrefs alone. That current store is shared by the
// whole process, so TearDown replaces it before the scratch folder disappears. A last test without
// a backend checks what a null store means.
struct Backend {
    const char* name;
    // Receives a folder private to the test. The memory backend ignores it, and the SQLite one
    // creates its file inside.
    std::function<std::unique_ptr<PrefsStore>(const std::filesystem::path& dir)> make;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

const Backend kBackends[] = {
    {"Memory", [](const auto&) { return std::make_unique<MemoryPrefsStore>(); }},
    {"Sqlite",
     [](const auto& dir) { return std::make_unique<SqlitePrefsStore>(dir / "prefs.sqlite3"); }},
};

class PlayerPrefsTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        Debug::Clear();
        PlayerPrefs::Use(GetParam().make(dir_.path()));
    }
    void TearDown() override {
        // The store has to let go of its file while the folder still exists: dir_ is removed with
        // the fixture, which happens after TearDown.
        PlayerPrefs::Use(nullptr);
        // Makes each test also check that nothing was logged as an error, including reads of
        // absent keys and of other kinds.
        EXPECT_TRUE(Debug::errors().empty());
    }

    prefs_test::ScratchDir dir_;
};

TEST_P(PlayerPrefsTest, EachKindReadsBackExactly) {
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetFloat("tenth", 0.1f);
    // 1e-40 is below the smallest normal float, about 1.18e-38, so it passes only if the store
    // neither rounds it nor flushes it to zero.
    PlayerPrefs::SetFloat("tiny", 1e-40f);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("name", "Zoë \"the plumber\"");
    // The s suffix keeps all three characters. Without it the string would end at the NUL and the
    // test would store just "a".
    PlayerPrefs::SetString("nul", "a\0b"s);

    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-40f);
    // The default differs from the stored value, so a stored empty string cannot be mistaken for
    // an absent key.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë \"the plumber\"");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), "a\0b"s);
}

TEST_P(PlayerPrefsTest, AbsentOrOtherKindGivesTheDefault) {
    PlayerPrefs::SetInt("int", 7);
    PlayerPrefs::SetFloat("float", 2.5f);
    PlayerPrefs::SetString("text", "5");
    // No conversion between kinds: 2.5 is not 2 and "5" is not 5.
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.5f), -1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "none"), "none");
    // With -1 as the default, neither a converted 2 nor the built-in default 0 could pass for the
    // right answer.
    EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("float", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("text", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("text", -1.5f), -1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
}

TEST_P(PlayerPrefsTest, WritingAnotherKindReplacesTheEntry) {
    PlayerPrefs::SetInt("volume", 8);
    PlayerPrefs::SetFloat("volume", 0.8f);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.8f);
    // Comparing the whole listing shows that the int entry is gone and not merely hidden behind
    // the float: a key has one entry, not one per kind.
    EXPECT_EQ(PlayerPrefs::Entries(), (PrefEntries{{"volume", 0.8f}}));
}

TEST_P(PlayerPrefsTest, DeleteKeySaysWhetherTheKeyExisted) {
    PlayerPrefs::SetInt("bestLevel", 3);
    PlayerPrefs::SetInt("coins", 12);
    EXPECT_TRUE(PlayerPrefs::HasKey("bestLevel"));
    EXPECT_TRUE(PlayerPrefs::DeleteKey("bestLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("bestLevel"));
    // The same call that returned true above must now return false, since the first one removed
    // the key.
    EXPECT_FALSE(PlayerPrefs::DeleteKey("bestLevel"));
    EXPECT_FALSE(PlayerPrefs::DeleteKey("neverSet"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);
}

TEST_P(PlayerPrefsTest, DeleteAllLeavesNothing) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
    PlayerPrefs::SetInt("a", 2);  // still writable afterwards
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_P(PlayerPrefsTest, EntriesListEveryKeyWithKindAndValue) {
    PlayerPrefs::SetString("player", "Ada");
    PlayerPrefs::SetInt("bestLevel", 3);
    PlayerPrefs::SetFloat("musicVolume", 0.25f);

    PrefEntries entries = PlayerPrefs::Entries();

    EXPECT_EQ(entries, (PrefEntries{{"bestLevel", 3}, {"musicVolume", 0.25f}, {"player", "Ada"s}}));
    EXPECT_EQ(PrefsStore::KindOf(entries.at("bestLevel")), PrefKind::Int);
    EXPECT_EQ(PrefsStore::KindOf(entries.at("musicVolume")), PrefKind::Float);
    EXPECT_EQ(PrefsStore::KindOf(entries.at("player")), PrefKind::String);
}

TEST_P(PlayerPrefsTest, SaveKeepsEverythingAndIsSafeToRepeat) {
    // Saving before anything was written must work too, as must the second of two saves with no
    // change in between.
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("bestLevel", 3);
    PlayerPrefs::Save();
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("bestLevel"), 3);
}

// The backend's name becomes the end of the test name, as in
// Stores/PlayerPrefsTest.DeleteAllLeavesNothing/Sqlite. GoogleTest requires these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, PlayerPrefsTest, testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefsDefaultTest, UseNullGoesBackToAFreshMemoryStore) {
    PlayerPrefs::Use(nullptr);
    EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(&PlayerPrefs::store()), nullptr);
    PlayerPrefs::SetInt("bestLevel", 3);
    // The current store is already a memory store here, and it must still be replaced by an empty
    // one, not kept.
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("bestLevel"));
}

}  // namespace
