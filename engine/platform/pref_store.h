#pragma once
// The player's preferences and progress: small named values kept in one database file.
// Reads and writes go to memory and are immediate. save() hands every change since the last save
// to the store's writer thread as one batch and returns at once; the writer puts each batch on
// disk in one transaction, in the order of the saves, so a crash, a kill or a power loss leaves
// every batch either wholly written or not at all.
//
// A file that cannot be written (full disk, read-only folder, no room for the journal) is still
// read, so the player sees their progress; batches that cannot be written are kept and tried
// again at the next save, at retry() and at flush(), and land once writing works again.

#include "engine/core/log.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class PrefStore {
public:
    // Opens or creates the file and reads it. A damaged file is moved aside and the store starts
    // empty; a file that cannot be opened for writing is read without writing. Either way it logs
    // why. An empty path makes a store that lives in memory by design (tools, tests).
    PrefStore(std::filesystem::path file, Log& log);
    // Waits for the writer to finish with the batches already saved; changes made since the
    // last save are dropped, as after a crash.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A missing key, or one holding another kind of value, reads as the fallback.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool has(std::string_view key) const;
    void erase(std::string_view key);
    void eraseAll();

    // Hands the changes since the last save to the writer as one batch, and tries again the
    // batches kept after a failure. Never waits for the disk.
    void save();
    // Tries again the batches kept after a failure (the engine calls it when the game comes back
    // to the foreground). Never waits for the disk.
    void retry();
    // Waits until the writer is done with every batch saved so far. True when all of them are
    // on disk; false when some are kept after a failure (tried again at the next save or retry).
    bool flush();

    // False while saved changes cannot reach the file: it could not be opened for writing, or
    // the last write failed. The changes are kept and retried meanwhile.
    bool canSave() const { return canSave_.load(std::memory_order_relaxed); }
    // Where a damaged file was moved (at open, or when a write found it damaged); empty when
    // none was.
    const std::filesystem::path& damagedCopy() const { return damagedCopy_; }
    const std::filesystem::path& file() const { return file_; }

    // Writes the writer's log lines to the log (the engine calls it every frame; every call above
    // does it too). Main thread only, like everything else here.
    void deliverReports();

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    struct Change {
        std::string key;
        std::optional<Value> value; // none: erased
    };
    struct Batch {
        bool eraseAll = false; // comes before the changes
        std::vector<Change> changes;
        bool inImage = false; // already applied to image_ (a batch kept after a failure)
    };
    struct Report {
        bool error;
        std::string text;
        std::filesystem::path damagedCopy; // set when the line tells of a file moved aside
    };

    void set(std::string_view key, Value value);
    template <class T>
    const T* find(std::string_view key) const;

    // ---- writer side: the connection and image_ belong to the writer thread once it runs ----
    void open();
    sqlite3* openForWriting();
    void readWithoutWriting(const std::string& whyNotWritable);
    void writeLoop();
    bool write(std::vector<Batch>& batches);
    void report(bool error, std::string text, std::filesystem::path damagedCopy = {});

    std::filesystem::path file_;
    Log& log_;

    Values values_;                            // what reads see
    std::set<std::string, std::less<>> dirty_; // keys set or erased since the last save
    bool erasedAll_ = false;                   // eraseAll() since the last save
    std::filesystem::path damagedCopy_;

    sqlite3* db_ = nullptr;   // null while the file cannot be written
    Values image_;            // every saved value, for rewriting a file that was not written before
    bool rewriteAll_ = false; // the next write replaces the whole file with image_

    std::mutex mutex_; // guards the queue, the reports and the writer's flags below
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Batch> pending_; // oldest first: batches kept after a failure, then new ones
    std::vector<Report> reports_;
    bool attempt_ = false; // the writer should try pending_
    bool writing_ = false; // the writer holds batches taken from pending_
    bool stop_ = false;
    std::atomic<bool> canSave_{true};
    std::atomic<bool> reportsWaiting_{false};
    std::thread writer_;
};

} // namespace engine
