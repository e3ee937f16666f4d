// A saved store that cannot be read — overwritten with garbage or cut short — is moved aside
// under a dated name, byte for byte, with one error naming both files; the game starts on a
// fresh store and the main menu tells the player once, naming the kept file. Later writes
// and later openings never touch the kept file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "engine/prefs/SqlitePrefsStore.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ProgressLostNotice.h"
#include "tests/engine/prefs/ScratchDir.h"
#include "tests/game/ui/MenuFixture.h"

namespace fs = std::filesystem;

namespace {
// Gives an empty string when the file cannot be opened, which SetUp relies on to notice missing
// damage.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. Each byte is the
// low eight bits of one draw.
std::string Garbage(size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// A store holding a player's progress, closed as the game leaves it.
void WriteProgress(const fs::path& file) {
    // The store is a local, so it is destroyed on return, before a caller damages the file. It
    // holds 301 entries by then: playlevel_1 to playlevel_300 and bestLevel.
    SqlitePrefsStore store(file);
    for (int level = 1; level <= 300; ++level)
        store.Set("playlevel_" + std::to_string(level), 1);
    store.Set("bestLevel", 301);
}

// Writes a full store first and then cuts it to size bytes, so what remains is the true beginning
// of a database.
void Truncate(const fs::path& file, size_t size) {
    WriteProgress(file);
    fs::resize_file(file, size);
}

// A named way to spoil the store file. A plain function pointer is enough because the lambdas
// below capture nothing.
struct Damage {
    const char* name;
    void (*make)(const fs::path& file);
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage kDamages[] = {
    {"Garbage",
     [](const fs::path& file) { std::ofstream(file, std::ios::binary) << Garbage(5000); }},
    {"GarbageOverTheHeader",
     [](const fs::path& file) {
         WriteProgress(file);
         // Opening for both reading and writing keeps the existing content, so only the first 4096
         // bytes are replaced and the rest of the database stays. An ofstream would have emptied
         // the file first.
         std::fstream(file, std::ios::binary | std::ios::in | std::ios::out) << Garbage(4096);
     }},
    {"TruncatedMidway", [](const fs::path& file) { Truncate(file, 20000); }},
    {"TruncatedInTheHeader", [](const fs::path& file) { Truncate(file, 50); }},
};

class StoreDamageTest : public MenuTest, public testing::WithParamInterface<Damage> {
protected:
    // The damage is done and its bytes are recorded before any store opens the file, since opening
    // moves it aside. The check for an empty file matters because SQLite takes one for a valid new
    // database.
    void SetUp() override {
        MenuTest::SetUp();
        GetParam().make(file);
        original = ReadBytes(file);
        ASSERT_FALSE(original.empty());
    }

    // What start-up does: open the store in the data folder.
    SqlitePrefsStore& OpenAsTheGameDoes() {
        auto store = std::make_unique<SqlitePrefsStore>(file);
        // Taken before ownership passes to PlayerPrefs. The reference holds only as long as
        // PlayerPrefs keeps this store.
        SqlitePrefsStore& opened = *store;
        PlayerPrefs::Use(std::move(store));
        return opened;
    }
    // A main menu appearing for the first time, as when the game scene opens.
    void FirstMainMenu() {
        Instantiate(ui->mainMenu->gameObject(), ui->mainMenu->transform()->parent());
        Frames(1);
    }
    // Null when no active object has that name, so the tests use it both to find the notice and to
    // show that it is gone.
    static ProgressLostNotice* Notice() {
        GameObject* object = Active("ProgressLostNotice");
        return object ? object->GetComponent<ProgressLostNotice>() : nullptr;
    }

    prefs_test::ScratchDir dir;
    // Its initialiser uses dir, so dir has to stay declared above it.
    fs::path file = dir.path() / "prefs.sqlite3";
    std::string original;
};

TEST_P(StoreDamageTest, IsKeptByteForByteReportedOnceAndReplacedByAFreshStore) {
    SqlitePrefsStore& store = OpenAsTheGameDoes();

    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.Entries().empty());
    const fs::path kept = store.movedAsideFile();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.parent_path(), dir.path());
    EXPECT_TRUE(kept.filename().string().starts_with("prefs.sqlite3.corrupt-20"));
    // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of binary bytes.
    EXPECT_TRUE(ReadBytes(kept) == original) << "the kept file differs from the damaged one";
    // Fatal on a wrong count, because the next lines index the first error.
    ASSERT_EQ(Debug::errors().size(), 1u);
    EXPECT_NE(Debug::errors()[0].find(file.string() + " is damaged"), std::string::npos);
    EXPECT_NE(Debug::errors()[0].find(kept.string()), std::string::npos);

    store.Set("bestLevel", 2);
    // Takes the first store out of use before the file is opened again; the reference store must
    // not be used from here on.
    PlayerPrefs::Use(nullptr);
    SqlitePrefsStore reopened(file);
    // An empty name means that nothing was moved aside this time: the replacement is a readable
    // store.
    EXPECT_EQ(reopened.movedAsideFile(), "");
    EXPECT_EQ(reopened.Get("bestLevel"), PrefValue(2));
    EXPECT_TRUE(ReadBytes(kept) == original) << "the kept file changed after later writes";
}

TEST_P(StoreDamageTest, TheMainMenuTellsThePlayerOnceWhereTheOldFileIs) {
    const std::string kept = OpenAsTheGameDoes().movedAsideFile();
    FirstMainMenu();

    ProgressLostNotice* notice = Notice();
    ASSERT_NE(notice, nullptr) << "no notice over the main menu";
    EXPECT_EQ(notice->keptFile(), kept);
    std::string shown = TextOf(Ref<UIMenu>(notice), "PathTxt")->text();
    // The label may carry line breaks put in to fit a long path, so they are removed before
    // comparing with the real one.
    std::erase(shown, '\n');
    EXPECT_EQ(shown, kept);

    Click("OkBtn");
    Frames(30);
    EXPECT_EQ(Notice(), nullptr);
    // Tries two ways for the menu to come up again, a new copy and a call to ShowMainMenu; neither
    // may bring the notice back.
    FirstMainMenu();
    ui->ShowMainMenu();
    Frames(1);
    EXPECT_EQ(Notice(), nullptr) << "told twice";
}

INSTANTIATE_TEST_SUITE_P(Damages, StoreDamageTest, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Separate from StoreDamageTest because these tests take no damage parameter and must start
// without a spoiled file.
class ProgressLostNoticeTest : public MenuTest {};

TEST_F(ProgressLostNoticeTest, AHealthyStoreShowsNothing) {
    prefs_test::ScratchDir dir;
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(dir.path() / "prefs.sqlite3"));
    Instantiate(ui->mainMenu->gameObject(), ui->mainMenu->transform()->parent());
    Frames(1);
    EXPECT_EQ(Active("ProgressLostNotice"), nullptr);
    EXPECT_FALSE(AnyErrorMentions("prefs"));
}

// A short path stays on one line. The long one breaks after its last slash, giving 34 characters
// and then the 23 of the file name. A name of 40 characters without a slash has no place to break
// and stays whole.
TEST_F(ProgressLostNoticeTest, LongPathsBreakAfterASlash) {
    struct Case {
        const char* path;
        const char* broken;
    };
    for (const Case& c : {Case{"/short/path", "/short/path"},
                          Case{"/home/player/.local/share/loodash/prefs.sqlite3.corrupt-1",
                               "/home/player/.local/share/loodash/\nprefs.sqlite3.corrupt-1"},
                          Case{"no-slash-at-all-in-this-rather-long-name",
                               "no-slash-at-all-in-this-rather-long-name"}}) {
        EXPECT_EQ(ProgressLostNotice::BreakPath(c.path, ProgressLostNotice::kPathLineChars),
                  c.broken)
            << c.path;
    }
}
}  // namespace
