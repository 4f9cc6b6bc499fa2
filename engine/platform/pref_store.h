#pragma once
// The player's preferences and progress: small named values kept in one database file.
// Reads and writes go to memory; save() makes every change since the last save durable at once,
// so a crash or power loss leaves either the whole previous save or the whole new one.

#include "engine/core/log.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class PrefStore {
public:
    // Opens or creates the file. A damaged file is moved aside and the store starts empty; if no
    // file can be written at all, the store still works, in memory only. Either way it logs why.
    // An empty path makes a store that lives in memory by design (tools, tests).
    PrefStore(std::filesystem::path file, Log& log);
    // Does not save: unsaved changes are dropped, as after a crash.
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

    // Writes the changes in one transaction. On failure logs an error line, returns false and
    // keeps the changes, so a later save writes them again.
    bool save();

    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;

    void set(std::string_view key, Value value);
    template <class T>
    const T* find(std::string_view key) const;

    void open();
    void writeChanges();
    void rollback();

    std::filesystem::path file_;
    Log& log_;
    sqlite3* db_ = nullptr; // null when the store lives in memory only
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_; // keys set or erased since the last save
    bool erasedAll_ = false;                   // eraseAll() since the last save
};

} // namespace engine
