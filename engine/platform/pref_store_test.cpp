#include "engine/platform/pref_store.h"

#include "engine/platform/data_folder.h"
#include "tests/support/failing_files.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    std::string bytes(fs::file_size(file), '\0');
    std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Works on the file through a connection of its own, as another program would.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A save that has reached the disk (or failed to).
bool saved(PrefStore& store) {
    store.save();
    return store.flush();
}

int rowCount(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_stmt* count = nullptr;
    int rows = -1;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        rows = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

// Each test gets its own empty folder and a captured, quiet log.
class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pref_store_test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "prefs.db";
        log.setQuiet(true);
        log.setCapture(true);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }
    // Saves whole numbers to the file through a store of its own, closed again.
    void saveInts(std::initializer_list<std::pair<const char*, int>> values) {
        PrefStore store(file, log);
        for (const auto& [key, value] : values)
            store.setInt(key, value);
        ASSERT_TRUE(saved(store));
    }

    fs::path folder;
    fs::path file;
    Log log;
};

TEST_F(PrefStoreTest, ReadsEachKindAndFallsBackOnMissingOrOtherKind) {
    PrefStore store(file, log);
    store.setInt("count", 7);
    store.setFloat("volume", 0.25f);
    store.setString("name", "scout");

    EXPECT_EQ(store.getInt("count"), 7);
    EXPECT_EQ(store.getFloat("volume"), 0.25f);
    EXPECT_EQ(store.getString("name"), "scout");
    EXPECT_TRUE(store.has("count"));
    EXPECT_FALSE(store.has("missing"));

    EXPECT_EQ(store.getInt("missing", -3), -3);
    EXPECT_EQ(store.getFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("missing", "none"), "none");
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getString("missing"), "");

    EXPECT_EQ(store.getInt("volume", -1), -1);
    EXPECT_EQ(store.getInt("name", -1), -1);
    EXPECT_EQ(store.getFloat("count", -1), -1);
    EXPECT_EQ(store.getFloat("name", -1), -1);
    EXPECT_EQ(store.getString("count", "x"), "x");
    EXPECT_EQ(store.getString("volume", "x"), "x");

    // Setting a key again replaces its kind too.
    store.setString("count", "seven");
    EXPECT_EQ(store.getInt("count", -1), -1);
    EXPECT_EQ(store.getString("count"), "seven");
}

// Values at the edges of each kind, and keys that would break SQL built from text, come back
// exactly after a save and a reopen, with their kinds intact.
TEST_F(PrefStoreTest, SavedValuesComeBackExactlyAfterReopen) {
    const std::string nul("a\0b", 3);
    const std::string longText(100000, 'x');
    {
        PrefStore store(file, log);
        store.setInt("int.max", INT_MAX);
        store.setInt("int.min", INT_MIN);
        store.setInt("int.zero", 0);
        store.setFloat("float.tenth", 0.1f);
        store.setFloat("float.max", std::numeric_limits<float>::max());
        store.setFloat("float.tiny", std::numeric_limits<float>::denorm_min());
        store.setFloat("float.inf", -std::numeric_limits<float>::infinity());
        store.setFloat("float.whole", 3.0f);
        store.setString("text.empty", "");
        store.setString("text.digits", "12");
        store.setString("text.nul", nul);
        store.setString("text.long", longText);
        store.setString("最高分", "狙击手小明 🎯");
        store.setInt("关卡", 12);
        store.setInt("", 5);
        store.setString("'; DROP TABLE prefs; --", "\"quoted\" 'text'");
        store.setInt(nul, 9);
        ASSERT_TRUE(saved(store));
    }
    PrefStore store(file, log);
    EXPECT_EQ(store.getInt("int.max"), INT_MAX);
    EXPECT_EQ(store.getInt("int.min"), INT_MIN);
    EXPECT_EQ(store.getInt("int.zero", -1), 0);
    EXPECT_EQ(store.getFloat("float.tenth"), 0.1f);
    EXPECT_EQ(store.getFloat("float.max"), std::numeric_limits<float>::max());
    EXPECT_EQ(store.getFloat("float.tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.getFloat("float.inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.getFloat("float.whole"), 3.0f);
    EXPECT_EQ(store.getInt("float.whole", -1), -1);
    EXPECT_TRUE(store.has("text.empty"));
    EXPECT_EQ(store.getString("text.empty", "x"), "");
    EXPECT_EQ(store.getString("text.digits"), "12");
    EXPECT_EQ(store.getInt("text.digits", -1), -1);
    EXPECT_EQ(store.getString("text.nul"), nul);
    EXPECT_EQ(store.getString("text.long"), longText);
    EXPECT_EQ(store.getString("最高分"), "狙击手小明 🎯");
    EXPECT_EQ(store.getInt("关卡"), 12);
    EXPECT_EQ(store.getInt("", -1), 5);
    EXPECT_EQ(store.getString("'; DROP TABLE prefs; --"), "\"quoted\" 'text'");
    EXPECT_EQ(store.getInt(nul), 9);
    EXPECT_FALSE(store.has("a"));
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(PrefStoreTest, OnlySavedChangesSurviveReopen) {
    {
        PrefStore store(file, log);
        store.setInt("kept", 1);
        store.setInt("erased later", 2);
        ASSERT_TRUE(saved(store));
        store.setInt("kept", 100);
        store.setInt("never saved", 3);
        store.erase("erased later");
        store.eraseAll();
    }
    PrefStore store(file, log);
    EXPECT_EQ(store.getInt("kept"), 1);
    EXPECT_EQ(store.getInt("erased later"), 2);
    EXPECT_FALSE(store.has("never saved"));
}

TEST_F(PrefStoreTest, SavedErasuresSurviveReopen) {
    {
        PrefStore store(file, log);
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setInt("c", 3);
        ASSERT_TRUE(saved(store));
        store.erase("b");
        store.erase("missing");
        EXPECT_FALSE(store.has("b"));
        ASSERT_TRUE(saved(store));
    }
    {
        PrefStore store(file, log);
        EXPECT_EQ(store.getInt("a"), 1);
        EXPECT_FALSE(store.has("b"));
        EXPECT_EQ(store.getInt("c"), 3);
        store.eraseAll();
        EXPECT_FALSE(store.has("a"));
        ASSERT_TRUE(saved(store));
    }
    {
        PrefStore store(file, log);
        EXPECT_FALSE(store.has("a"));
        EXPECT_FALSE(store.has("c"));
        // Set after eraseAll in the same save: the clearing comes first, the new value stays.
        store.setInt("a", 5);
        store.eraseAll();
        store.setInt("d", 4);
        ASSERT_TRUE(saved(store));
    }
    PrefStore store(file, log);
    EXPECT_FALSE(store.has("a"));
    EXPECT_EQ(store.getInt("d"), 4);
}

// Two stores on one file show whether a save writes only its own changes: a save that wrote
// everything would put back the other store's old values, or clear again what it cleared once.
TEST_F(PrefStoreTest, SaveWritesOnlyWhatChangedSinceTheLastSave) {
    saveInts({{"x", 1}, {"y", 1}});
    PrefStore first(file, log);
    PrefStore second(file, log);
    first.setInt("x", 2);
    ASSERT_TRUE(saved(first));
    second.setInt("y", 2);
    second.setInt("x", 1); // unchanged from what it loaded, so nothing to write
    ASSERT_TRUE(saved(second));
    {
        PrefStore check(file, log);
        EXPECT_EQ(check.getInt("x"), 2);
        EXPECT_EQ(check.getInt("y"), 2);
    }

    first.eraseAll();
    ASSERT_TRUE(saved(first));
    second.setInt("z", 3);
    ASSERT_TRUE(saved(second));
    first.setInt("w", 4);
    ASSERT_TRUE(saved(first));
    PrefStore check(file, log);
    EXPECT_FALSE(check.has("x"));
    EXPECT_EQ(check.getInt("z"), 3);
    EXPECT_EQ(check.getInt("w"), 4);
}

// A save refused halfway leaves the file as it was and keeps every change for the next save.
TEST_F(PrefStoreTest, FailedSaveWritesNothingAndCanBeRetried) {
    {
        PrefStore store(file, log);
        runSql(file, "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'zz' "
                     "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
        store.setInt("a", 1);
        store.setInt("zz", 2);
        EXPECT_FALSE(saved(store));
        ASSERT_EQ(log.captured().size(), 1u);
        EXPECT_EQ(log.captured().front().level, Log::Level::Error);
        EXPECT_TRUE(log.contains("refused by the test"));
        EXPECT_EQ(rowCount(file), 0);
        EXPECT_EQ(store.getInt("zz"), 2);

        runSql(file, "DROP TRIGGER refuse");
        EXPECT_TRUE(saved(store));
    }
    PrefStore store(file, log);
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(store.getInt("zz"), 2);
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> make;
    bool keepsJournal = false; // the journal beside it holds part of the save and goes with it
};

const Damage damages[] = {
    {"RandomBytes",
     [](const fs::path& file) {
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& byte : bytes)
             byte = static_cast<char>(random());
         writeBytes(file, bytes);
         fs::path wal = file;
         writeBytes(wal += "-wal", bytes.substr(0, 1000));
     }},
    {"TruncatedDatabase",
     [](const fs::path& file) {
         Log quiet;
         quiet.setQuiet(true);
         {
             PrefStore store(file, quiet);
             for (int i = 0; i < 300; ++i)
                 store.setString("key" + std::to_string(i), std::string(200, 'v'));
             ASSERT_TRUE(saved(store));
         }
         ASSERT_GT(fs::file_size(file), 16 * 4096u);
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"ForeignColumns",
     [](const fs::path& file) {
         runSql(file,
                "CREATE TABLE prefs (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO prefs VALUES (1, 'a')");
     }},
    {"ForeignTable",
     [](const fs::path& file) { runSql(file, "CREATE TABLE scores (player TEXT, points INTEGER)"); }},
    {"DamagedWithJournal",
     [](const fs::path& file) {
         // As after a kill: the last save is still in the journal when a page of the file breaks.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(
             sqlite3_exec(db,
                          "PRAGMA journal_mode = WAL;"
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                          "  INSERT INTO prefs SELECT 'filler' || i, randomblob(200) FROM n;"
                          "PRAGMA wal_checkpoint(TRUNCATE);"
                          "INSERT INTO prefs VALUES ('key0', 1)",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         sqlite3_close(db);
         std::string bytes = readBytes(file);
         ASSERT_GT(bytes.size(), 12 * 4096u);
         bytes.replace(8 * 4096, 4096, std::string(4096, '\x5a'));
         writeBytes(file, bytes);
     },
     true},
    {"ForeignTableBesideOurs",
     [](const fs::path& file) {
         runSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                      "CREATE TABLE scores (player TEXT, points INTEGER)");
     }},
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedFileTest : public PrefStoreTest, public ::testing::WithParamInterface<Damage> {};

std::vector<fs::path> asideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreWorks) {
    GetParam().make(file);
    fs::path wal = file;
    wal += "-wal";
    const std::string original = readBytes(file);
    const std::optional<std::string> originalWal =
        fs::exists(wal) ? std::optional(readBytes(wal)) : std::nullopt;
    log.clearCaptured();
    fs::path reportedCopy;
    {
        PrefStore store(file, log);
        EXPECT_FALSE(store.has("key0"));
        reportedCopy = store.damagedCopy();
        store.setString("玩家", "新的");
        EXPECT_TRUE(saved(store));
    }

    // One file, with its journal beside it only when the journal holds part of the save; no
    // index of the journal, no journal made by merely looking at the damaged file.
    std::vector<fs::path> aside = asideFiles(folder);
    ASSERT_EQ(aside.size(), GetParam().keepsJournal ? 2u : 1u);
    const fs::path& moved = aside.front(); // the main file sorts before its -wal
    EXPECT_EQ(readBytes(moved), original);
    if (GetParam().keepsJournal) {
        ASSERT_TRUE(originalWal);
        EXPECT_EQ(aside.back(), fs::path(moved.string() + "-wal"));
        EXPECT_EQ(readBytes(aside.back()), *originalWal);
    }
    EXPECT_EQ(reportedCopy, moved);
    ASSERT_EQ(log.captured().size(), 1u);
    const Log::Line& line = log.captured().front();
    EXPECT_EQ(line.level, Log::Level::Error);
    EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(moved.string()), std::string::npos) << line.text;

    log.clearCaptured();
    PrefStore reopened(file, log);
    EXPECT_EQ(reopened.getString("玩家"), "新的");
    EXPECT_TRUE(reopened.damagedCopy().empty());
    EXPECT_TRUE(log.captured().empty());
    EXPECT_EQ(asideFiles(folder), aside);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest, ::testing::ValuesIn(damages),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PrefStoreTest, RepeatedDamageKeepsEveryDamagedCopy) {
    writeBytes(file, "first damaged file, not a database at all");
    { PrefStore store(file, log); }
    writeBytes(file, "second damaged file, not a database either");
    { PrefStore store(file, log); }
    std::vector<fs::path> aside = asideFiles(folder);
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(readBytes(aside[0]), readBytes(aside[1]));
}

// When no file can be written the game still runs: values live in memory and every save says no.
void expectMemoryOnly(PrefStore& store, Log& log) {
    EXPECT_TRUE(log.contains(store.file().string()));
    EXPECT_FALSE(store.canSave());
    store.setInt("score", 10);
    store.setString("名字", "小明");
    EXPECT_EQ(store.getInt("score"), 10);
    EXPECT_EQ(store.getString("名字"), "小明");
    log.clearCaptured();
    EXPECT_FALSE(saved(store));
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured().front().level, Log::Level::Error);
    EXPECT_EQ(store.getInt("score"), 10);
}

TEST_F(PrefStoreTest, MissingFolderKeepsValuesInMemory) {
    PrefStore store(folder / "missing" / "prefs.db", log);
    expectMemoryOnly(store, log);
}

TEST_F(PrefStoreTest, ReadOnlyFolderKeepsValuesInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    PrefStore store(file, log);
    expectMemoryOnly(store, log);
}

// ---- failures injected into the file layer ----

using testing_support::FailingFiles;

// The keys of one save: six set and one erased, over a file that holds the old values.
constexpr int keysPerSave = 6;

void writeOldValues(const fs::path& file, Log& log) {
    PrefStore store(file, log);
    for (int i = 0; i < keysPerSave; ++i)
        store.setString("key" + std::to_string(i), "old");
    store.setInt("erased by the save", 1);
    ASSERT_TRUE(saved(store));
}

void makeTheSave(PrefStore& store) {
    for (int i = 0; i < keysPerSave; ++i)
        store.setString("key" + std::to_string(i), "new");
    store.erase("erased by the save");
    store.save();
}

// "old" or "new" when every key of the save holds that side of it, else "mixed".
std::string sideOfTheSave(const PrefStore& store) {
    std::string side = store.has("erased by the save") ? "old" : "new";
    for (int i = 0; i < keysPerSave; ++i)
        if (store.getString("key" + std::to_string(i)) != side) return "mixed";
    return side;
}

struct Failure {
    const char* name;
    unsigned kinds;
    bool lasting; // like a full disk: every later operation of those kinds fails too
};

const Failure failures[] = {
    {"Write", FailingFiles::Write, false},   {"Sync", FailingFiles::Sync, false},
    {"Create", FailingFiles::Create, false}, {"FullDisk", FailingFiles::Write | FailingFiles::Create, true},
    {"EverySync", FailingFiles::Sync, true},
};

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << failure.name;
}

class InjectedFailureTest : public PrefStoreTest, public ::testing::WithParamInterface<Failure> {};

// For every n, the nth operation from the store's opening to its closing fails (and with a lasting
// failure every one after it, until the test heals the disk). The file then opens with one side of
// the save, undamaged, and takes a later save.
TEST_P(InjectedFailureTest, EveryNthOperationLeavesOneSideOfTheSaveAndLaterSavesWork) {
    FailingFiles files;
    int n = 1;
    for (bool failedOne = true; failedOne; ++n) {
        SCOPED_TRACE("operation " + std::to_string(n));
        fs::remove_all(folder);
        fs::create_directory(folder);
        writeOldValues(file, log);
        log.clearCaptured();

        files.failAt(n, GetParam().kinds, GetParam().lasting);
        {
            PrefStore store(file, log);
            EXPECT_EQ(sideOfTheSave(store), "old");
            makeTheSave(store);
            store.flush();
        }
        failedOne = files.failed();
        files.heal();

        log.clearCaptured();
        PrefStore reopened(file, log);
        const std::string side = sideOfTheSave(reopened);
        EXPECT_TRUE(side == "old" || side == "new") << side;
        EXPECT_TRUE(log.captured().empty()) << log.captured().front().text;
        EXPECT_TRUE(reopened.canSave());
        reopened.setInt("later", n);
        EXPECT_TRUE(saved(reopened));
        ASSERT_FALSE(HasFailure());
    }
    PrefStore store(file, log);
    EXPECT_EQ(store.getInt("later"), n - 1);
    EXPECT_EQ(sideOfTheSave(store), "new");
    // The count went past the first operation.
    EXPECT_GT(n, 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InjectedFailureTest, ::testing::ValuesIn(failures),
                         [](const auto& test) { return std::string(test.param.name); });

// The disk is full from the start: the saved progress still shows, changes are kept through saves
// and retries that fail, and land once there is room again.
TEST_F(PrefStoreTest, FullDiskAtStartShowsTheProgressAndSavesOnceThereIsRoom) {
    saveInts({{"TestCoins", 5000}, {"TestBrawns", 3}});
    FailingFiles files;
    files.failAt(1, FailingFiles::Write | FailingFiles::Create, true);
    log.clearCaptured();
    {
        PrefStore store(file, log);
        EXPECT_EQ(log.captured().size(), 1u);
        EXPECT_TRUE(log.contains("for writing"));
        EXPECT_FALSE(store.canSave());
        EXPECT_EQ(store.getInt("TestCoins"), 5000);
        EXPECT_EQ(store.getInt("TestBrawns"), 3);

        store.setInt("TestCoins", 5100);
        EXPECT_FALSE(saved(store));
        store.setInt("TestBrawns", 2);
        EXPECT_FALSE(saved(store));
        store.retry();
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.canSave());
        EXPECT_EQ(store.getInt("TestCoins"), 5100);

        files.heal();
        store.retry();
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(store.canSave());
        EXPECT_TRUE(log.contains("saved to " + file.string() + " again"));
    }
    PrefStore store(file, log);
    EXPECT_EQ(store.getInt("TestCoins"), 5100);
    EXPECT_EQ(store.getInt("TestBrawns"), 2);
}

// A file that cannot even be read at start loses nothing it holds: the changes made meanwhile
// join it once it works again.
TEST_F(PrefStoreTest, UnreadableFileAtStartKeepsWhatItHolds) {
    saveInts({{"TestCoins", 5000}, {"TestLevels", 6}});
    FailingFiles files;
    files.failAt(1, FailingFiles::Read | FailingFiles::Write | FailingFiles::Create, true);
    {
        PrefStore store(file, log);
        EXPECT_FALSE(store.canSave());
        EXPECT_FALSE(store.has("TestCoins"));
        store.setInt("TestCoins", 40);
        EXPECT_FALSE(saved(store));
        files.heal();
        store.retry();
        EXPECT_TRUE(store.flush());
    }
    PrefStore store(file, log);
    EXPECT_EQ(store.getInt("TestCoins"), 40);
    EXPECT_EQ(store.getInt("TestLevels"), 6);
}

// The durability check: children write rounds and are killed at random moments. A round is two
// saves, as a profile change is: first the k keys (and an erasure every other round), then the t
// keys with the round's number. The writer may put several waiting saves in one transaction, so
// the check is that each save lands whole and in order: the k keys all hold one round, the t
// keys another, and k is t or the one after. Nothing older than what a child saw flushed ever
// shows, and nothing newer than what it had handed over.
constexpr int keysPerRound = 20;

std::string roundText(int round) {
    return "第" + std::to_string(round) + "轮";
}

struct Progress {
    int round;
    bool flushed; // else only handed to the store
};

[[noreturn]] void writeRounds(const fs::path& file, int reportFd) {
    Log quiet;
    quiet.setQuiet(true);
    PrefStore store(file, quiet);
    auto tell = [reportFd](Progress progress) {
        if (write(reportFd, &progress, sizeof progress) != sizeof progress) _exit(2);
    };
    for (int round = store.getInt("round") + 1;; ++round) {
        for (int i = 0; i < keysPerRound; ++i)
            store.setInt("k" + std::to_string(i), round);
        // Every other round erases a key, so erasures are part of what must not tear.
        if (round % 2 == 1)
            store.setInt("odd", round);
        else
            store.erase("odd");
        store.save();
        for (int i = 0; i < keysPerRound; ++i)
            store.setString("t" + std::to_string(i), roundText(round));
        store.setInt("round", round);
        store.save();
        tell({round, false});
        if (round % 4 == 0) {
            if (!store.flush()) _exit(1);
            tell({round, true});
        }
    }
}

// The round the k keys hold, after checking they all hold it.
int kRound(const PrefStore& store) {
    const int round = store.getInt("k0", 0);
    for (int i = 0; i < keysPerRound; ++i)
        EXPECT_EQ(store.getInt("k" + std::to_string(i), -1), round > 0 ? round : -1) << "key k" << i;
    EXPECT_EQ(store.getInt("odd", -1), round % 2 == 1 ? round : -1);
    return round;
}

// How long a child takes on this machine from its start to its first round on disk, in
// microseconds (0 if it never gets there). Kill moments are drawn over a few of these, so that a
// slow processor (an emulated one, an old phone) still sees kills after saves.
int firstSaveMicros(const fs::path& file) {
    int report[2];
    if (pipe(report) != 0) return 0;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        writeRounds(file, report[1]);
    }
    close(report[1]);
    bool flushed = false;
    for (Progress p{}; !flushed && child > 0 && read(report[0], &p, sizeof p) == sizeof p;)
        flushed = p.flushed;
    const auto took = std::chrono::steady_clock::now() - start;
    if (child > 0) {
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(report[0]);
    return flushed ? static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count())
                   : 0;
}

// The round the t keys hold, after checking they all hold it.
int tRound(const PrefStore& store) {
    const int round = store.getInt("round");
    for (int i = 0; i < keysPerRound; ++i)
        EXPECT_EQ(store.getString("t" + std::to_string(i), "none"), round > 0 ? roundText(round) : "none")
            << "key t" << i;
    return round;
}

TEST_F(PrefStoreTest, SavesSurviveKillsAtRandomMomentsWholeAndInOrder) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(
        0, std::max(12000, 3 * firstSaveMicros(folder / "timing.db")));

    int before = 0; // the t round the store held after the last kill
    int flushedEver = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            writeRounds(file, report[1]);
        }
        close(report[1]);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended by itself: " << status;

        int flushed = before;
        int handed = before;
        for (Progress p{}; read(report[0], &p, sizeof p) == sizeof p;) {
            handed = p.round;
            if (p.flushed) flushed = p.round;
        }
        close(report[0]);

        PrefStore store(file, log);
        const int k = kRound(store);
        const int t = tRound(store);
        SCOPED_TRACE("kill " + std::to_string(kill) + ", rounds k " + std::to_string(k) + " t " +
                     std::to_string(t));
        EXPECT_TRUE(k == t || k == t + 1);
        EXPECT_GE(t, flushed);
        EXPECT_LE(k, handed + 1); // the round being made when the kill came
        ASSERT_TRUE(log.captured().empty()) << log.captured().front().text;
        if (HasFailure()) return;
        before = t;
        flushedEver = std::max(flushedEver, flushed);
    }
    // Kills that all came before a first flush would have checked little.
    EXPECT_GT(flushedEver, 0);
}

// Keeps the environment variables it changes and puts them back afterwards.
class DataFolderTest : public PrefStoreTest {
protected:
    void SetUp() override {
        PrefStoreTest::SetUp();
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* value = std::getenv(name)) kept.emplace_back(name, value);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        for (const auto& [name, value] : kept)
            setenv(name.c_str(), value.c_str(), 1);
        PrefStoreTest::TearDown();
    }
    static void put(const char* name, const char* value) {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    std::vector<std::pair<std::string, std::string>> kept;
};

TEST_F(DataFolderTest, FollowsTheDataHomeVariableElseHome) {
    struct Case {
        const char* xdg;
        const char* game;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "sniper", "/data/xdg/sniper"},
        {nullptr, "sniper", "/home/p/.local/share/sniper"},
        {"", "sniper", "/home/p/.local/share/sniper"},
        {"relative/xdg", "sniper", "/home/p/.local/share/sniper"},
        {"/data/xdg", "狙击手", "/data/xdg/狙击手"},
    };
    put("HOME", "/home/p");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)"));
        put("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(defaultDataFolder(c.game), fs::path(c.expected));
    }

    // Without HOME the account's own home folder still places the data.
    put("XDG_DATA_HOME", nullptr);
    put("HOME", nullptr);
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(defaultDataFolder("sniper"), fs::path(account->pw_dir) / ".local/share/sniper");
}

TEST_F(DataFolderTest, EnsureFolderCreatesNestedFoldersOrSaysWhyNot) {
    const fs::path nested = folder / "a" / "b";
    EXPECT_TRUE(ensureFolder(nested, log));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(ensureFolder(nested, log));
    EXPECT_TRUE(log.captured().empty());

    const fs::path blocked = folder / "file";
    writeBytes(blocked, "in the way");
    EXPECT_FALSE(ensureFolder(blocked / "sub", log));
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured().front().level, Log::Level::Error);
    EXPECT_TRUE(log.contains((blocked / "sub").string()));
}

} // namespace
} // namespace engine
