// SqlitePrefsStore: preferences kept in an SQLite file in the player's data folder. Every write
// is committed at once, so quitting (or crashing) never loses a setting. A damaged file, or a
// database that is not ours, is moved aside, never overwritten, so the player's progress can
// still be recovered from it; a file merely out of reach is left alone and not written.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePrefsStore : public PrefsStore {
public:
    // Long enough for a second copy of the game to finish its write instead of failing ours.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

    explicit SqlitePrefsStore(std::filesystem::path file,
                              std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    bool Delete(const std::string& key) override;
    void DeleteAll() override;
    PrefEntries Entries() const override;
    // Folds the write-ahead log into the file, so the writes also survive a power cut.
    void Save() override;

    const std::filesystem::path& file() const { return file_; }
    // False when the file could not be used at all and this run keeps preferences in memory.
    bool persistent() const { return persistent_; }
    std::string movedAsideFile() const override { return movedAside_; }
    std::string lastWriteError() const override { return writeError_; }

private:
    struct CloseConnection {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    struct OpenFailure {
        bool damaged;  // the file itself is bad, as opposed to being out of reach
        std::string why;
    };

    void OpenFile();
    // On failure the connection is closed again.
    std::optional<OpenFailure> Open(const std::string& target);
    std::optional<OpenFailure> Inspect(const std::string& target);
    std::optional<OpenFailure> Connect(const std::string& target, int flags);
    std::optional<OpenFailure> SetUp();
    std::optional<OpenFailure> CheckHealth();
    std::optional<OpenFailure> CheckTable();
    // A valid database of someone else's counts as damage: it is moved aside, never changed.
    std::optional<OpenFailure> CheckOwnership();
    std::optional<OpenFailure> Prepare();
    std::optional<OpenFailure> Failure(int code) const;
    void Close();
    std::optional<std::filesystem::path> MoveAside();
    std::filesystem::path FreeAsideName() const;
    // Runs a write to its end; a failure is reported and kept as the last write error.
    bool Write(sqlite3_stmt* statement, const char* action, const std::string& key);
    std::string ReportFailure(const char* action, const std::string& key) const;

    std::filesystem::path file_;
    std::chrono::milliseconds busyTimeout_;
    bool persistent_ = true;
    std::string movedAside_;
    std::string writeError_;
    Connection db_;
    Statement upsert_;
    Statement select_;
    Statement delete_;
    Statement deleteAll_;
    Statement selectAll_;
};
