#include "engine/platform/pref_store.h"

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <fstream>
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

// Everything is checked by reading before the first write, so a damaged file is moved aside as it
// was. Throws when the file cannot be opened for writing.
Connection connect(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (raw == nullptr) throw SqlError("out of memory", false);
    // Only the file itself is opened here; a failure to create the journal beside it comes later.
    if (rc != SQLITE_OK) throw SqlError(sqlite3_errmsg(raw), false);
    // A file that only allows reading is opened for reading without a word; it is not writable.
    if (sqlite3_db_readonly(raw, "main") == 1) throw SqlError("the file cannot be written", false);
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
    // The writer thread waits for that, never the frame.
    exec(raw, "PRAGMA synchronous = FULL");
    if (fresh) exec(raw, createTable);
    // Checked: from here on, closing may fold the journal into the file again.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return db;
}

// A "file:" name for the path, with every byte that could mean something in it escaped.
std::string fileUri(const std::filesystem::path& file) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// Opens the file for reading only; `immutable` also reads a file whose journal cannot be used,
// without the journal (that is, as of its last fold into the file).
Connection connectReadOnly(const std::filesystem::path& file, bool immutable) {
    sqlite3* raw = nullptr;
    std::string name = immutable ? fileUri(file) + "?immutable=1" : file.string();
    int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0),
                             nullptr);
    Connection db(raw);
    if (raw == nullptr) throw SqlError("out of memory", false);
    if (rc != SQLITE_OK) throw SqlError(sqlite3_errmsg(raw), false);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 1000);
    if (std::string verdict = firstText(raw, "PRAGMA quick_check"); verdict != "ok")
        throw SqlError("integrity check: " + verdict, true);
    isNewStore(raw);
    return db;
}

template <class Values>
Values load(sqlite3* db) {
    Values values;
    if (firstText(db, "SELECT name FROM sqlite_schema WHERE name = 'prefs'").empty()) return values;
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

// True when the file starts as a write-ahead journal does; an empty one (made by merely opening
// the damaged file) or one of other bytes holds nothing of the save.
bool holdsJournal(const std::filesystem::path& wal) {
    unsigned char magic[4] = {};
    std::ifstream in(wal, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(magic), sizeof magic)) return false;
    std::uint32_t word = (std::uint32_t{magic[0]} << 24) | (std::uint32_t{magic[1]} << 16) |
                         (std::uint32_t{magic[2]} << 8) | std::uint32_t{magic[3]};
    return (word & 0xfffffffe) == 0x377f0682;
}

// The damaged copy keeps its journal beside it under the matching name when the journal holds
// any of the save, so it can still be opened and looked into later. The shared-memory index is
// rebuilt from the journal by whoever opens it, so it is removed, as is a journal with nothing in
// it. A stale journal left behind would be replayed into the fresh store.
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
        if (part == "-shm" || (part == "-wal" && !holdsJournal(from)))
            std::filesystem::remove(from, ec);
        else
            std::filesystem::rename(from, withSuffix(aside, part), ec);
        if (ec) {
            why = "cannot move " + from.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

void closeUntouched(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
}

template <class Values, class Batch>
void applyBatch(Values& values, const Batch& batch) {
    if (batch.eraseAll) values.clear();
    for (const auto& change : batch.changes) {
        if (change.value)
            values.insert_or_assign(change.key, *change.value);
        else
            values.erase(change.key);
    }
}

} // namespace

PrefStore::PrefStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    if (file_.empty()) return;
    open();
    writer_ = std::thread([this] { writeLoop(); });
    deliverReports();
}

PrefStore::~PrefStore() {
    if (writer_.joinable()) {
        flush();
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        writer_.join();
    }
    deliverReports();
    sqlite3_close_v2(db_);
}

sqlite3* PrefStore::openForWriting() {
    try {
        return connect(file_).release();
    } catch (const SqlError& e) {
        if (!e.damaged() || !anyPartExists(file_)) throw;
        std::filesystem::path aside;
        std::string why;
        if (!moveAside(file_, aside, why))
            throw SqlError(std::string("it is damaged (") + e.what() + ") and " + why, false);
        report(true,
               fmt::format("the preferences file {} is damaged ({}); moved it to {} and started empty",
                           file_.string(), e.what(), aside.string()),
               aside);
    }
    rewriteAll_ = true; // the fresh file gets every value saved so far
    return connect(file_).release();
}

void PrefStore::open() {
    try {
        Connection db(openForWriting());
        values_ = load<Values>(db.get());
        image_ = values_;
        db_ = db.release();
    } catch (const SqlError& e) {
        readWithoutWriting(e.what());
    }
}

// The progress stays in view while the file cannot be written; whatever the player changes is
// kept, and the first write that succeeds makes the file hold exactly what they saw. A file that
// could not even be read only gets the changes, so nothing it holds is lost.
void PrefStore::readWithoutWriting(const std::string& whyNotWritable) {
    canSave_ = false;
    const std::string name = file_.string();
    std::string whyNotRead = "it does not exist";
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) {
        for (bool immutable : {false, true}) {
            try {
                Connection db = connectReadOnly(file_, immutable);
                values_ = load<Values>(db.get());
                image_ = values_;
                rewriteAll_ = true;
                report(true,
                       fmt::format("cannot open the preferences file {} for writing: {}; showing what it "
                                   "holds and keeping changes until it can be written",
                                   name, whyNotWritable));
                return;
            } catch (const SqlError& e) {
                whyNotRead = e.what();
            }
        }
    }
    report(true,
           fmt::format("cannot open the preferences file {}: {} (reading: {}); starting empty and keeping "
                       "changes until it can be written",
                       name, whyNotWritable, whyNotRead));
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

void PrefStore::save() {
    deliverReports();
    if (!writer_.joinable()) {
        // A store made to live in memory has nothing to write.
        dirty_.clear();
        erasedAll_ = false;
        return;
    }
    Batch batch;
    batch.eraseAll = erasedAll_;
    batch.changes.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        batch.changes.push_back({key, it != values_.end() ? std::optional(it->second) : std::nullopt});
    }
    dirty_.clear();
    erasedAll_ = false;
    {
        std::lock_guard lock(mutex_);
        if (batch.eraseAll || !batch.changes.empty()) pending_.push_back(std::move(batch));
        if (pending_.empty()) return;
        attempt_ = true;
    }
    wake_.notify_one();
}

void PrefStore::retry() {
    deliverReports();
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        attempt_ = true;
    }
    wake_.notify_one();
}

bool PrefStore::flush() {
    bool written = true;
    if (writer_.joinable()) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !attempt_ && !writing_; });
        written = pending_.empty();
    }
    deliverReports();
    return written;
}

void PrefStore::report(bool error, std::string text, std::filesystem::path damagedCopy) {
    std::lock_guard lock(mutex_);
    reports_.push_back({error, std::move(text), std::move(damagedCopy)});
    reportsWaiting_.store(true, std::memory_order_release);
}

void PrefStore::deliverReports() {
    if (!reportsWaiting_.load(std::memory_order_acquire)) return;
    std::vector<Report> reports;
    {
        std::lock_guard lock(mutex_);
        reports.swap(reports_);
        reportsWaiting_.store(false, std::memory_order_relaxed);
    }
    for (Report& r : reports) {
        if (!r.damagedCopy.empty()) damagedCopy_ = std::move(r.damagedCopy);
        if (r.error)
            log_.error(r.text);
        else
            log_.plain(r.text);
    }
}

void PrefStore::writeLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return attempt_ || stop_; });
        if (!attempt_) return;
        attempt_ = false;
        // Every batch waiting goes into one transaction: one sync for all of them, and each one
        // still lands whole.
        std::vector<Batch> batches = std::move(pending_);
        pending_.clear();
        writing_ = true;
        lock.unlock();
        bool written = true;
        if (!batches.empty()) {
            written = write(batches);
            canSave_.store(written, std::memory_order_relaxed);
        }
        lock.lock();
        writing_ = false;
        if (!written)
            pending_.insert(pending_.begin(), std::make_move_iterator(batches.begin()),
                            std::make_move_iterator(batches.end()));
        idle_.notify_all();
    }
}

bool PrefStore::write(std::vector<Batch>& batches) {
    for (Batch& batch : batches) {
        if (batch.inImage) continue;
        applyBatch(image_, batch);
        batch.inImage = true;
    }
    const bool wasFailing = !canSave_.load(std::memory_order_relaxed);
    try {
        if (db_ == nullptr) db_ = openForWriting();
        // IMMEDIATE takes the write lock up front, so the save cannot fail halfway for want of it.
        exec(db_, "BEGIN IMMEDIATE");
        Statement put(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
        Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        auto putValue = [&put](const std::string& key, const Value& value) {
            put.bind(1, key);
            std::visit([&put](const auto& v) { put.bind(2, v); }, value);
            put.run();
        };
        if (rewriteAll_) {
            exec(db_, "DELETE FROM prefs");
            for (const auto& [key, value] : image_)
                putValue(key, value);
        } else {
            for (const Batch& batch : batches) {
                if (batch.eraseAll) exec(db_, "DELETE FROM prefs");
                for (const Change& change : batch.changes) {
                    if (change.value) {
                        putValue(change.key, *change.value);
                    } else {
                        remove.bind(1, change.key);
                        remove.run();
                    }
                }
            }
        }
        exec(db_, "COMMIT");
    } catch (const SqlError& e) {
        if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (e.damaged() && db_ != nullptr) {
            // Damaged under our hands: the next try moves it aside and writes everything anew.
            closeUntouched(db_);
            db_ = nullptr;
        }
        report(true, fmt::format("preferences not saved to {}: {}; they are kept for the next try",
                                 file_.string(), e.what()));
        return false;
    }
    rewriteAll_ = false;
    if (wasFailing) report(false, fmt::format("preferences saved to {} again", file_.string()));
    return true;
}

} // namespace engine
