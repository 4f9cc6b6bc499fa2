#include "engine/platform/pref_store.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <limits>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// WITHOUT ROWID keeps each value beside its key. The value column has no declared type, so SQLite
// keeps every value exactly as bound and its storage class tells the value's kind.
constexpr std::string_view createTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

class SqlError : public std::runtime_error {
public:
    SqlError(const std::string& what, bool damaged) : std::runtime_error(what), damaged_(damaged) {}
    // The file holds something other than a sound store of ours, as opposed to a passing failure
    // (disk full, locked, out of memory) that leaves the file as good as it was.
    bool damaged() const { return damaged_; }

private:
    bool damaged_;
};

void check(sqlite3* db, int rc) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    int primary = rc & 0xff;
    throw SqlError(sqlite3_errmsg(db), primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT);
}

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

// One prepared statement; every value from outside reaches SQL only through bind().
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql) : db_(db) {
        check(db, sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, std::string_view text) {
        // A null pointer would bind SQL NULL instead of an empty text.
        const char* bytes = text.data() != nullptr ? text.data() : "";
        check(db_, sqlite3_bind_text64(stmt_, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }
    void bind(int index, int value) { check(db_, sqlite3_bind_int(stmt_, index, value)); }
    void bind(int index, float value) { check(db_, sqlite3_bind_double(stmt_, index, value)); }

    // True while a result row is ready to read.
    bool step() {
        int rc = sqlite3_step(stmt_);
        check(db_, rc);
        return rc == SQLITE_ROW;
    }
    // Runs the statement to its end and readies it for the next set of bindings.
    void run() {
        while (step()) {
        }
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    int type(int column) const { return sqlite3_column_type(stmt_, column); }
    sqlite3_int64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    std::string text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        int size = sqlite3_column_bytes(stmt_, column);
        return bytes != nullptr ? std::string(bytes, static_cast<size_t>(size)) : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void exec(sqlite3* db, std::string_view sql) {
    Statement(db, sql).run();
}

std::string firstText(sqlite3* db, std::string_view sql) {
    Statement statement(db, sql);
    return statement.step() ? statement.text(0) : std::string();
}

struct Column {
    std::string name;
    std::string type;
    sqlite3_int64 primaryKey;
    bool operator==(const Column&) const = default;
};

// True for a new, empty file. Any file that is not empty must hold our one table and nothing else.
bool isNewStore(sqlite3* db) {
    Statement schema(db, "SELECT type, name FROM sqlite_schema");
    int objects = 0;
    bool ours = true;
    while (schema.step()) {
        ++objects;
        ours = ours && schema.text(0) == "table" && schema.text(1) == "prefs";
    }
    if (objects == 0) return true;
    Statement info(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid");
    std::vector<Column> columns;
    while (info.step())
        columns.push_back({info.text(0), info.text(1), info.integer(2)});
    const std::vector<Column> expected = {{"key", "TEXT", 1}, {"value", "", 0}};
    if (objects != 1 || !ours || columns != expected)
        throw SqlError("it holds tables this game did not write", true);
    return false;
}

// Everything is checked by reading before the first write, so a damaged file is moved aside as it was.
Connection connect(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (raw == nullptr) throw SqlError("out of memory", false);
    // Only the file itself is opened here; a failure to create the journal beside it comes later.
    if (rc != SQLITE_OK) throw SqlError(sqlite3_errmsg(raw), (rc & 0xff) == SQLITE_CANTOPEN);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 1000);
    // Closing would otherwise fold the journal into a file found damaged, or delete it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (std::string verdict = firstText(raw, "PRAGMA quick_check"); verdict != "ok")
        throw SqlError("integrity check: " + verdict, true);
    bool fresh = isNewStore(raw);
    if (firstText(raw, "PRAGMA journal_mode = WAL") != "wal")
        throw SqlError("cannot use a write-ahead journal here", false);
    // FULL syncs the journal on every commit: a saved game must survive the phone losing power.
    exec(raw, "PRAGMA synchronous = FULL");
    if (fresh) exec(raw, createTable);
    return db;
}

template <class Values>
Values load(sqlite3* db) {
    Values values;
    Statement rows(db, "SELECT key, value FROM prefs");
    while (rows.step()) {
        std::string key = rows.text(0);
        switch (rows.type(1)) {
        case SQLITE_INTEGER: {
            // Only this store writes the file, so a wider integer is not ours to read.
            sqlite3_int64 value = rows.integer(1);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
                values.emplace(std::move(key), static_cast<int>(value));
            break;
        }
        case SQLITE_FLOAT:
            values.emplace(std::move(key), static_cast<float>(rows.real(1)));
            break;
        case SQLITE_TEXT:
            values.emplace(std::move(key), rows.text(1));
            break;
        default:
            // SQLite stores a NaN as NULL; nothing else of ours is NULL, so such a key reads as unset.
            break;
        }
    }
    return values;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path named = file;
    named += suffix;
    return named;
}

constexpr std::array<std::string_view, 3> fileParts = {"", "-wal", "-shm"};

bool anyPartExists(const std::filesystem::path& file) {
    std::error_code ec;
    for (std::string_view part : fileParts)
        if (std::filesystem::exists(withSuffix(file, part), ec)) return true;
    return false;
}

// The damaged copy keeps its journal beside it under the matching name, so it can still be opened
// and looked into later. A stale journal left behind would be replayed into the fresh store.
bool moveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& why) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::string stamp =
        ".damaged-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    aside = withSuffix(file, stamp);
    for (int n = 2; anyPartExists(aside); ++n)
        aside = withSuffix(file, stamp + "-" + std::to_string(n));
    for (std::string_view part : fileParts) {
        std::error_code ec;
        std::filesystem::path from = withSuffix(file, part);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, withSuffix(aside, part), ec);
        if (ec) {
            why = "cannot move " + from.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace

PrefStore::PrefStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    if (!file_.empty()) open();
}

PrefStore::~PrefStore() {
    sqlite3_close_v2(db_);
}

void PrefStore::open() {
    auto attempt = [this] {
        Connection db = connect(file_);
        auto values = load<decltype(values_)>(db.get());
        // Checked and read in full: from here on, closing may fold the journal into the file again.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        values_ = std::move(values);
        db_ = db.release();
    };
    const std::string name = file_.string();
    try {
        attempt();
        return;
    } catch (const SqlError& e) {
        if (!e.damaged() || !anyPartExists(file_)) {
            log_.fail("cannot open the preferences file {}: {}; they are kept in memory only", name,
                      e.what());
            return;
        }
        std::filesystem::path aside;
        std::string why;
        if (!moveAside(file_, aside, why)) {
            log_.fail("the preferences file {} is damaged ({}) and {}; they are kept in memory only", name,
                      e.what(), why);
            return;
        }
        log_.fail("the preferences file {} is damaged ({}); moved it to {} and started empty", name, e.what(),
                  aside.string());
    }
    try {
        attempt();
    } catch (const SqlError& e) {
        log_.fail("cannot create the preferences file {}: {}; they are kept in memory only", name, e.what());
    }
}

template <class T>
const T* PrefStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() ? std::get_if<T>(&it->second) : nullptr;
}

int PrefStore::getInt(std::string_view key, int fallback) const {
    const int* value = find<int>(key);
    return value != nullptr ? *value : fallback;
}

float PrefStore::getFloat(std::string_view key, float fallback) const {
    const float* value = find<float>(key);
    return value != nullptr ? *value : fallback;
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    const std::string* value = find<std::string>(key);
    return value != nullptr ? *value : std::string(fallback);
}

void PrefStore::setInt(std::string_view key, int value) {
    set(key, value);
}
void PrefStore::setFloat(std::string_view key, float value) {
    set(key, value);
}
void PrefStore::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void PrefStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        if (it->second == value) return;
        it->second = std::move(value);
    }
    dirty_.emplace(key);
}

bool PrefStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefStore::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_.emplace(key);
}

void PrefStore::eraseAll() {
    values_.clear();
    dirty_.clear();
    erasedAll_ = true;
}

bool PrefStore::save() {
    if (file_.empty()) return true;  // a store made to live in memory has nothing to write
    if (db_ == nullptr) {
        log_.fail("preferences not saved: {} could not be opened, they are kept in memory only",
                  file_.string());
        return false;
    }
    if (dirty_.empty() && !erasedAll_) return true;
    try {
        writeChanges();
    } catch (const SqlError& e) {
        rollback();
        log_.fail("preferences not saved to {}: {}", file_.string(), e.what());
        return false;
    }
    dirty_.clear();
    erasedAll_ = false;
    return true;
}

void PrefStore::writeChanges() {
    // IMMEDIATE takes the write lock up front, so the save cannot fail halfway for want of it.
    exec(db_, "BEGIN IMMEDIATE");
    if (erasedAll_) exec(db_, "DELETE FROM prefs");
    Statement put(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            remove.bind(1, key);
            remove.run();
            continue;
        }
        put.bind(1, key);
        std::visit([&put](const auto& value) { put.bind(2, value); }, it->second);
        put.run();
    }
    exec(db_, "COMMIT");
}

void PrefStore::rollback() {
    if (sqlite3_get_autocommit(db_) != 0) return;
    try {
        exec(db_, "ROLLBACK");
    } catch (const SqlError&) {
        // The save's own failure is the one worth reporting.
    }
}

} // namespace engine
