// Preference writes: one profile setter (UserConfig::SetCoin) and one PlayerPrefs::SetInt
// committed to the SQLite store, against a bare SQLite upsert of one row (prepared
// statement, WAL, synchronous=NORMAL, same table) as the floor. The profile's write should
// stay within 1.5x of that floor.
// Compare medians: loodash_bench --benchmark_filter=Prefs --benchmark_repetitions=9
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/core/UserConfig.h"

namespace {

// A folder of its own for one benchmark run, removed afterwards.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = std::filesystem::temp_directory_path() / "loodash-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        path_ = pattern;
    }
    ~BenchDir() { std::filesystem::remove_all(path_); }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    std::filesystem::path file() const { return path_ / "prefs.sqlite3"; }

private:
    std::filesystem::path path_;
};

void BM_PrefsSetIntSqlite(benchmark::State& state) {
    BenchDir dir;
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(dir.file()));
    int value = 0;
    for (auto _ : state)
        PlayerPrefs::SetInt("bestLevel", ++value);
    PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_PrefsSetIntSqlite);

void BM_PrefsProfileSetterSqlite(benchmark::State& state) {
    BenchDir dir;
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(dir.file()));
    UserConfig::Reset();
    int value = 0;
    for (auto _ : state)
        UserConfig::Instance().SetCoin(++value);
    UserConfig::Reset();
    PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_PrefsProfileSetterSqlite);

void BM_PrefsRawSqliteUpsert(benchmark::State& state) {
    BenchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.file().c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
        -1, &upsert, nullptr);
    const std::string key = "bestLevel";
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 1);
        sqlite3_bind_int(upsert, 3, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_PrefsRawSqliteUpsert);

}  // namespace
