// SqlitePrefsStore on a real file: what is written is on disk at once and survives a reopen,
// a damaged file is kept aside instead of overwritten, and a blocked write is reported.
#include "engine/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/base/Debug.h"
#include "tests/engine/prefs/ScratchDir.h"
#include "tests/support/FileSizeLimit.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;

namespace {

// A second connection to the same file, as another copy of the game would have.
class RawConnection {
public:
    // sqlite3_open creates an absent file, which lets the damage cases below build a foreign
    // database from nothing. It normally hands back a handle even when opening fails, so the
    // destructor closes db_ without a check.
    explicit RawConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // ASSERT_EQ returns from the function it stands in, so Exec has to return void, and a failed
    // statement ends Exec but not the test that called it.
    void Exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    // The first column of the first row, as text.
    std::string Query(const std::string& sql) {
        // Invalid SQL leaves this null. Stepping it then yields an error code and finalizing it
        // does nothing, so a failed query reads as an empty string, just like no row or an SQL
        // NULL.
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        std::string result;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // The text belongs to the statement, so it is copied before sqlite3_finalize frees it.
            result = text ? text : "";
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file before a store opens it.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class SqlitePrefsStoreTest : public testing::Test {
protected:
    void SetUp() override { Debug::Clear(); }

    // The damaged store files kept aside, without their journal side files.
    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                kept.push_back(entry.path());
            }
        }
        return kept;
    }

    prefs_test::ScratchDir dir_;
    // Built from dir_, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path file_ = dir_.path() / "prefs.sqlite3";
};

TEST_F(SqlitePrefsStoreTest, EntriesSurviveCloseAndReopen) {
    {
        SqlitePrefsStore store(file_);
        store.Set("bestLevel", 3);
        store.Set("musicVolume", 0.1f);
        // The s suffix keeps the zero byte and the x behind it; a plain literal would become a
        // string ending at the ë.
        store.Set("player", "Zoë\0x"s);
        store.Set("gone", -1);
        store.Delete("gone");
    }
    SqlitePrefsStore reopened(file_);
    EXPECT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.Entries(),
              (PrefEntries{{"bestLevel", 3}, {"musicVolume", 0.1f}, {"player", "Zoë\0x"s}}));
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(SqlitePrefsStoreTest, EachWriteIsCommittedAtOnce) {
    SqlitePrefsStore store(file_);
    store.Set("bestLevel", 3);
    RawConnection other(file_);  // sees only what is committed
    // The store is still open here, so the value cannot have reached the file through a flush on
    // closing.
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'bestLevel'"), "3");
    EXPECT_EQ(other.Query("PRAGMA journal_mode"), "wal");
    store.DeleteAll();
    EXPECT_EQ(other.Query("SELECT count(*) FROM prefs"), "0");
}

TEST_F(SqlitePrefsStoreTest, MakesAMissingDataFolder) {
    fs::path nested = dir_.path() / "first" / "run" / "prefs.sqlite3";
    SqlitePrefsStore store(nested);
    EXPECT_TRUE(store.Set("bestLevel", 3));
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(fs::exists(nested));
}

// Ways a file at the store's path can be unusable; each writes the file and says so.
struct Damage {
    const char* name;
    void (*make)(const fs::path& file);
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage kDamages[] = {
    {"GarbageBytes", [](const fs::path& file) { WriteFile(file, std::string(3000, '\x9c')); }},
    {"ForeignTable",
     [](const fs::path& file) {
         // A valid SQLite file with a table of the expected name but other columns, so a check of
         // the table name alone would accept it. The temporary connection closes at the end of the
         // statement, before the store opens the file.
         RawConnection(file).Exec("CREATE TABLE prefs (name TEXT, data BLOB)");
     }},
    // Someone else's database, valid as SQLite but not ours: moved aside, never changed.
    {"OnlyATableSave",
     [](const fs::path& file) {
         RawConnection(file).Exec(
             "CREATE TABLE save (slot INTEGER, data TEXT); INSERT INTO save VALUES (1, 'x')");
     }},
    {"OurTableBesideAnother",
     [](const fs::path& file) {
         { SqlitePrefsStore(file).Set("bestLevel", 4); }
         // The prefs table is intact and holds bestLevel = 4, yet the extra table is enough: the
         // test expects this file to be moved aside too, and the new store to start without that
         // entry.
         RawConnection(file).Exec("CREATE TABLE scores (points INTEGER)");
     }},
    {"DamagedPage",
     [](const fs::path& file) {
         {
             SqlitePrefsStore store(file);
             // The values alone take 300 * 100 = 30000 bytes, so the file reaches well past byte
             // 16384, where the overwritten stretch ends. The store closes before the overwrite,
             // which brings its write-ahead log into the main file.
             for (int i = 0; i < 300; ++i)
                 store.Set("key" + std::to_string(i), std::string(100, 'x'));
         }
         // Opening for both reading and writing keeps the existing content; out alone would empty
         // the file.
         std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
         // Overwrites bytes 12288 to 16383. The header at the start stays valid, so the file still
         // looks like SQLite and the damage shows up only further in.
         out.seekp(3 * 4096);
         out << std::string(4096, '\xa5');
     }},
};

class DamagedStoreTest : public SqlitePrefsStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsKeptAsideReportedAndReplacedByAFreshStore) {
    GetParam().make(file_);
    // Taken before the store sees the file, so the later comparison also catches a store that
    // changes the file while examining it.
    std::string original = ReadFile(file_);
    Debug::Clear();

    {
        SqlitePrefsStore store(file_);
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_TRUE(store.Set("bestLevel", 1));
    }

    std::vector<fs::path> aside = KeptFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the kept file differs from the damaged one";
    ASSERT_EQ(Debug::errors().size(), 1u);
    EXPECT_NE(Debug::errors()[0].find(aside[0].string()), std::string::npos) << Debug::errors()[0];
    // A new store on the same path reads the 1 written above, so the replacement was a real file
    // and not a fallback in memory.
    EXPECT_EQ(SqlitePrefsStore(file_).Get("bestLevel"), PrefValue(1));
}

// The generator turns each Damage name into part of a test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsStoreTest, DamagedFileTakesItsWriteAheadLogAlong) {
    WriteFile(file_, "not a store");
    // SQLite finds a log by the database's file name plus -wal. Left behind, this one would sit
    // beside the fresh store as if it were its own.
    WriteFile(fs::path(file_.string() + "-wal"), "log that belongs to it");

    SqlitePrefsStore store(file_);

    std::vector<fs::path> aside = KeptFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), "not a store");
    EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), "log that belongs to it");
}

TEST_F(SqlitePrefsStoreTest, SecondDamagedFileDoesNotOverwriteTheFirst) {
    WriteFile(file_, "first damaged file");
    // The braces matter: with parentheses this statement would declare a variable called file_
    // instead of opening a store on the path.
    SqlitePrefsStore{file_};
    WriteFile(file_, "second damaged file");
    SqlitePrefsStore{file_};

    std::vector<std::string> kept;
    for (const fs::path& path : KeptFiles())
        kept.push_back(ReadFile(path));
    // Directory order is unspecified, so the contents are sorted before comparing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(SqlitePrefsStoreTest, UnreachableFolderFallsBackToMemoryForThisRun) {
    // A regular file cannot have children, so neither the data folder nor the store can be made
    // beneath it.
    WriteFile(dir_.path() / "blocker", "a file where the data folder should be");
    SqlitePrefsStore store(dir_.path() / "blocker" / "prefs.sqlite3");

    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(Debug::errors().size(), 1u);
    EXPECT_TRUE(store.Set("bestLevel", 3));
    EXPECT_EQ(store.Get("bestLevel"), PrefValue(3));
    EXPECT_EQ(ReadFile(dir_.path() / "blocker"), "a file where the data folder should be");
}

// A store whose side files cannot be opened is out of reach, not damaged: it is left exactly
// as it is, nothing is moved aside, and the run keeps its preferences in memory.
TEST_F(SqlitePrefsStoreTest, AStoreOutOfReachIsNeitherMovedNorWritten) {
    const std::pair<const char*, void (*)(const fs::path&)> cases[] = {
        {"-wal is a folder", [](const fs::path& f) { fs::create_directory(f.string() + "-wal"); }},
        {"-shm is a folder", [](const fs::path& f) { fs::create_directory(f.string() + "-shm"); }},
        {"the store is a folder", [](const fs::path& f) { fs::create_directory(f); }},
    };
    for (const auto& [name, block] : cases) {
        prefs_test::ScratchDir dir;
        const fs::path file = dir.path() / "prefs.sqlite3";
        // The folder case needs the path itself to be free, so no store is written first and
        // original stays empty, which skips the content check below.
        if (std::string(name) != "the store is a folder") {
            // The temporary store closes here. As the last connection it removes its -wal and -shm
            // files, which frees those names for the folders that block creates.
            SqlitePrefsStore(file).Set("bestLevel", 7);
        }
        const std::string original = fs::is_regular_file(file) ? ReadFile(file) : "";
        block(file);
        Debug::Clear();

        SqlitePrefsStore store(file);
        EXPECT_FALSE(store.persistent()) << name;
        EXPECT_EQ(store.movedAsideFile(), "") << name;
        EXPECT_TRUE(store.Set("bestLevel", 1)) << name;
        // Counted after Set, so the one error comes from opening, and writing to memory adds none.
        ASSERT_EQ(Debug::errors().size(), 1u) << name;
        EXPECT_NE(Debug::errors()[0].find("cannot use"), std::string::npos) << Debug::errors()[0];
        if (!original.empty()) {
            EXPECT_TRUE(ReadFile(file) == original) << name;
        }
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << name;
    }
}

// A full disk: the write fails by key, the store keeps what it had and takes later writes.
TEST_F(SqlitePrefsStoreTest, AWriteTheDiskCannotHoldFailsByKeyAndLosesNothing) {
    SqlitePrefsStore store(file_);
    ASSERT_TRUE(store.Set("bestLevel", 2));
    {
        FileSizeLimit full(256 * 1024);
        // The value is 1048576 bytes against a limit of 262144, so it cannot fit. The limit ends
        // with this block, and the later writes go through.
        EXPECT_FALSE(store.Set("bigRecord", std::string(1 << 20, 'x')));
    }
    EXPECT_NE(store.lastWriteError().find("cannot save 'bigRecord'"), std::string::npos)
        << store.lastWriteError();
    ASSERT_EQ(Debug::errors().size(), 1u);
    EXPECT_EQ(store.Get("bestLevel"), PrefValue(2));
    EXPECT_EQ(store.Get("bigRecord"), std::nullopt);
    EXPECT_TRUE(store.Set("bestLevel", 3));
    EXPECT_EQ(store.lastWriteError(), "");
    EXPECT_EQ(SqlitePrefsStore(file_).Get("bestLevel"), PrefValue(3));
}

TEST_F(SqlitePrefsStoreTest, WriteWaitsForAnotherCopyOfTheGame) {
    SqlitePrefsStore store(file_);
    RawConnection other(file_);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first statement
    // that needs it, and nothing would block the store.
    other.Exec("BEGIN IMMEDIATE");
    std::thread release([&] {
        std::this_thread::sleep_for(200ms);
        other.Exec("COMMIT");
    });

    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(store.Set("bestLevel", 3));
    // The clock starts after the releasing thread does, so part of its 200 ms may already be over;
    // 150 ms leaves room for that and still proves that Set waited.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
    // Must come before the thread object goes out of scope, as destroying a joinable thread ends
    // the program.
    release.join();
    EXPECT_TRUE(Debug::errors().empty());
}

TEST_F(SqlitePrefsStoreTest, BlockedWriteIsReportedAndLeavesTheStoreUsable) {
    SqlitePrefsStore store(file_, 50ms);
    store.Set("bestLevel", 2);
    {
        RawConnection other(file_);
        other.Exec("BEGIN IMMEDIATE");
        // The lock is held by this same thread and released only after Set returns, so Set has to
        // give up by itself.
        EXPECT_FALSE(store.Set("bestLevel", 3));
        other.Exec("COMMIT");
    }
    ASSERT_EQ(Debug::errors().size(), 1u);
    EXPECT_NE(Debug::errors()[0].find("'bestLevel'"), std::string::npos) << Debug::errors()[0];
    // The refused 3 must not show up in reads either: what the store returns stays in step with
    // what it managed to save.
    EXPECT_EQ(store.Get("bestLevel"), PrefValue(2));
    EXPECT_TRUE(store.Set("bestLevel", 4));
    EXPECT_EQ(store.Get("bestLevel"), PrefValue(4));
}

}  // namespace
