// SqlitePrefsStore: one table of (key, kind, value) rows in WAL mode, written through prepared
// statements that live as long as the store, and checked when opened.
#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "engine/base/Debug.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kSetUp =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value)";
constexpr const char* kWriteProbe = "BEGIN IMMEDIATE; COMMIT";
// Column name and primary-key position, as PRAGMA table_info reports them; a file without the
// table yet reports none.
constexpr const char* kExpectedColumns = "key:1 kind:0 value:0 ";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT kind, value, key FROM prefs ORDER BY key";
// Anything in the file beside our table and its key index means the file is someone else's.
constexpr const char* kForeignObjects =
    "SELECT type, name FROM sqlite_master "
    "WHERE name NOT IN ('prefs', 'sqlite_autoindex_prefs_1') ORDER BY name";

// Resets a statement when a call is done with it, so no read stays open and blocks a checkpoint.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() { sqlite3_reset(statement_); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

// The caller's string outlives the statement step, so SQLite need not copy it.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

struct BindValue {
    sqlite3_stmt* statement;
    int index;
    int operator()(int value) const { return sqlite3_bind_int(statement, index, value); }
    int operator()(float value) const { return sqlite3_bind_double(statement, index, value); }
    int operator()(const std::string& value) const { return BindText(statement, index, value); }
};

// Text columns may hold NUL bytes, so the length comes from SQLite, not from strlen.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Reads the (kind, value) pair in columns 0 and 1; rows of an unknown kind are skipped.
std::optional<PrefValue> ReadValue(sqlite3_stmt* statement) {
    switch (static_cast<PrefKind>(sqlite3_column_int(statement, 0))) {
        case PrefKind::Int:
            return PrefValue(sqlite3_column_int(statement, 1));
        case PrefKind::Float:
            return PrefValue(static_cast<float>(sqlite3_column_double(statement, 1)));
        case PrefKind::String:
            return PrefValue(ColumnText(statement, 1));
    }
    return std::nullopt;
}

// Codes that say the file itself is bad. Anything else — busy, out of reach, a side file that
// cannot be opened, a read-only file system — leaves the file as it is.
bool IsDamage(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}
}  // namespace

void SqlitePrefsStore::CloseConnection::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePrefsStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefsStore::SqlitePrefsStore(fs::path file, std::chrono::milliseconds busyTimeout)
    : file_(std::move(file)), busyTimeout_(busyTimeout) {
    OpenFile();
}

SqlitePrefsStore::~SqlitePrefsStore() {
    Close();
}

void SqlitePrefsStore::OpenFile() {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed open
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ignored);
    std::optional<OpenFailure> failure = Open(file_.string());
    if (!failure) return;
    if (failure->damaged && Exists(file_)) {
        std::optional<fs::path> aside = MoveAside();
        if (aside) {
            movedAside_ = aside->string();
            Debug::LogError("prefs: " + file_.string() + " is damaged (" + failure->why +
                            "); kept it as " + aside->string() + " and started a new store");
            failure = Open(file_.string());
            if (!failure) return;
        }
    }
    Debug::LogError("prefs: cannot use " + file_.string() + " (" + failure->why +
                    "); preferences will not be saved this run");
    persistent_ = false;
    Open(":memory:");
}

std::optional<SqlitePrefsStore::OpenFailure> SqlitePrefsStore::Open(const std::string& target) {
    std::optional<OpenFailure> failure = Exists(target) ? Inspect(target) : std::nullopt;
    if (!failure) failure = Connect(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!failure) failure = SetUp();
    if (failure) Close();
    return failure;
}

// A read-write connection to a damaged file could still change it: closing one folds the
// write-ahead log into the file and deletes the log. A read-only look changes nothing.
std::optional<SqlitePrefsStore::OpenFailure> SqlitePrefsStore::Inspect(const std::string& target) {
    std::optional<OpenFailure> failure = Connect(target, SQLITE_OPEN_READONLY);
    if (!failure) failure = CheckHealth();
    if (!failure) failure = CheckTable();
    if (!failure) failure = CheckOwnership();
    Close();
    return failure;
}

std::optional<SqlitePrefsStore::OpenFailure> SqlitePrefsStore::Connect(const std::string& target,
                                                                       int flags) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(target.c_str(), &raw, flags, nullptr);
    db_.reset(raw);  // a failed open still hands back a handle to close
    if (code != SQLITE_OK) return Failure(code);
    sqlite3_busy_timeout(db_.get(), static_cast<int>(busyTimeout_.count()));
    return std::nullopt;
}

std::optional<SqlitePrefsStore::OpenFailure> SqlitePrefsStore::SetUp() {
    int code = sqlite3_exec(db_.get(), kSetUp, nullptr, nullptr, nullptr);
    // A store that opens but cannot take a write (its shared-memory file out of reach, a
    // read-only file system) would fail every save of the run: found here, it is out of reach.
    if (code == SQLITE_OK) code = sqlite3_exec(db_.get(), kWriteProbe, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Failure(code);
    return Prepare();
}

std::optional<SqlitePrefsStore::OpenFailure> SqlitePrefsStore::CheckHealth() {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), "PRAGMA quick_check(1)", -1, &raw, nullptr);
    Statement check(raw);
    if (code != SQLITE_OK) return Failure(code);
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return Failure(code);
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict == "ok") return std::nullopt;
    return OpenFailure{true, "integrity check: " + verdict};
}

std::optional<SqlitePrefsStore::OpenFailure> SqlitePrefsStore::CheckTable() {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), "PRAGMA table_info(prefs)", -1, &raw, nullptr);
    Statement info(raw);
    if (code != SQLITE_OK) return Failure(code);
    std::string columns;
    while ((code = sqlite3_step(info.get())) == SQLITE_ROW) {
        columns += ColumnText(info.get(), 1) + ":" +
                   std::to_string(sqlite3_column_int(info.get(), 5)) + " ";
    }
    if (code != SQLITE_DONE) return Failure(code);
    if (columns.empty() || columns == kExpectedColumns) return std::nullopt;
    return OpenFailure{true, "table prefs has columns " + columns};
}

std::optional<SqlitePrefsStore::OpenFailure> SqlitePrefsStore::CheckOwnership() {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db_.get(), kForeignObjects, -1, &raw, nullptr);
    Statement objects(raw);
    if (code != SQLITE_OK) return Failure(code);
    std::string foreign;
    while ((code = sqlite3_step(objects.get())) == SQLITE_ROW)
        foreign += (foreign.empty() ? "" : ", ") + ColumnText(objects.get(), 0) + " '" +
                   ColumnText(objects.get(), 1) + "'";
    if (code != SQLITE_DONE) return Failure(code);
    if (foreign.empty()) return std::nullopt;
    return OpenFailure{true, "not a preference store: it holds " + foreign};
}

std::optional<SqlitePrefsStore::OpenFailure> SqlitePrefsStore::Prepare() {
    const std::pair<Statement*, const char*> statements[] = {
        {&upsert_, kUpsert},       {&select_, kSelect},       {&delete_, kDelete},
        {&deleteAll_, kDeleteAll}, {&selectAll_, kSelectAll},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (code != SQLITE_OK) return Failure(code);
    }
    return std::nullopt;
}

std::optional<SqlitePrefsStore::OpenFailure> SqlitePrefsStore::Failure(int code) const {
    return OpenFailure{IsDamage(code), db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code)};
}

void SqlitePrefsStore::Close() {
    for (Statement* statement : {&upsert_, &select_, &delete_, &deleteAll_, &selectAll_}) {
        statement->reset();
    }
    db_.reset();
}

// The file and its journal side files go under one dated name, so they still open together.
std::optional<fs::path> SqlitePrefsStore::MoveAside() {
    fs::path aside = FreeAsideName();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = WithSuffix(file_, suffix);
        if (!Exists(from)) continue;
        std::error_code error;
        fs::rename(from, WithSuffix(aside, suffix), error);
        if (!error) continue;
        Debug::LogError("prefs: cannot move " + from.string() + " aside: " + error.message());
        return std::nullopt;
    }
    return aside;
}

// Renaming over an existing file would destroy it, so a name already taken gets a number.
fs::path SqlitePrefsStore::FreeAsideName() const {
    fs::path base = WithSuffix(file_, ".corrupt-" + Timestamp());
    fs::path candidate = base;
    for (int n = 2; Exists(candidate) || Exists(WithSuffix(candidate, "-wal")); ++n) {
        candidate = WithSuffix(base, "-" + std::to_string(n));
    }
    return candidate;
}

// Runs a bound statement to its end, reporting a failure in terms of what the game asked for.
bool SqlitePrefsStore::Write(sqlite3_stmt* statement, const char* action, const std::string& key) {
    int code = sqlite3_step(statement);
    if (code == SQLITE_DONE || code == SQLITE_ROW) return true;
    writeError_ = ReportFailure(action, key);
    return false;
}

std::string SqlitePrefsStore::ReportFailure(const char* action, const std::string& key) const {
    std::string message = std::string("prefs: cannot ") + action + " '" + key + "' in " +
                          file_.string() + ": " + sqlite3_errmsg(db_.get());
    Debug::LogError(message);
    return message;
}

std::optional<PrefValue> SqlitePrefsStore::Get(const std::string& key) const {
    ResetOnExit reset(select_.get());
    BindText(select_.get(), 1, key);
    int code = sqlite3_step(select_.get());
    if (code == SQLITE_ROW) return ReadValue(select_.get());
    if (code != SQLITE_DONE) ReportFailure("read", key);
    return std::nullopt;
}

bool SqlitePrefsStore::Set(const std::string& key, const PrefValue& value) {
    sqlite3_stmt* statement = upsert_.get();
    ResetOnExit reset(statement);
    writeError_.clear();
    if (BindText(statement, 1, key) != SQLITE_OK ||
        sqlite3_bind_int(statement, 2, static_cast<int>(KindOf(value))) != SQLITE_OK ||
        std::visit(BindValue{statement, 3}, value) != SQLITE_OK) {
        writeError_ = ReportFailure("save", key);
        return false;
    }
    return Write(statement, "save", key);
}

bool SqlitePrefsStore::Delete(const std::string& key) {
    ResetOnExit reset(delete_.get());
    writeError_.clear();
    BindText(delete_.get(), 1, key);
    return Write(delete_.get(), "delete", key) && sqlite3_changes(db_.get()) > 0;
}

void SqlitePrefsStore::DeleteAll() {
    ResetOnExit reset(deleteAll_.get());
    writeError_.clear();
    Write(deleteAll_.get(), "delete", "every key");
}

PrefEntries SqlitePrefsStore::Entries() const {
    ResetOnExit reset(selectAll_.get());
    PrefEntries entries;
    int code;
    while ((code = sqlite3_step(selectAll_.get())) == SQLITE_ROW) {
        std::optional<PrefValue> value = ReadValue(selectAll_.get());
        if (value) entries.emplace(ColumnText(selectAll_.get(), 2), std::move(*value));
    }
    if (code != SQLITE_DONE) ReportFailure("list", "every key");
    return entries;
}

void SqlitePrefsStore::Save() {
    int code =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Debug::LogError("prefs: cannot flush " + file_.string() + ": " + sqlite3_errmsg(db_.get()));
    }
}
