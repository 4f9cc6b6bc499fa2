#include "engine/platform/pref_store.h"

#include "engine/platform/data_folder.h"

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
        ASSERT_TRUE(store.save());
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
        ASSERT_TRUE(store.save());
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
        ASSERT_TRUE(store.save());
        store.erase("b");
        store.erase("missing");
        EXPECT_FALSE(store.has("b"));
        ASSERT_TRUE(store.save());
    }
    {
        PrefStore store(file, log);
        EXPECT_EQ(store.getInt("a"), 1);
        EXPECT_FALSE(store.has("b"));
        EXPECT_EQ(store.getInt("c"), 3);
        store.eraseAll();
        EXPECT_FALSE(store.has("a"));
        ASSERT_TRUE(store.save());
    }
    {
        PrefStore store(file, log);
        EXPECT_FALSE(store.has("a"));
        EXPECT_FALSE(store.has("c"));
        // Set after eraseAll in the same save: the clearing comes first, the new value stays.
        store.setInt("a", 5);
        store.eraseAll();
        store.setInt("d", 4);
        ASSERT_TRUE(store.save());
    }
    PrefStore store(file, log);
    EXPECT_FALSE(store.has("a"));
    EXPECT_EQ(store.getInt("d"), 4);
}

// Two stores on one file show whether a save writes only its own changes: a save that wrote
// everything would put back the other store's old values, or clear again what it cleared once.
TEST_F(PrefStoreTest, SaveWritesOnlyWhatChangedSinceTheLastSave) {
    {
        PrefStore seed(file, log);
        seed.setInt("x", 1);
        seed.setInt("y", 1);
        ASSERT_TRUE(seed.save());
    }
    PrefStore first(file, log);
    PrefStore second(file, log);
    first.setInt("x", 2);
    ASSERT_TRUE(first.save());
    second.setInt("y", 2);
    second.setInt("x", 1); // unchanged from what it loaded, so nothing to write
    ASSERT_TRUE(second.save());
    {
        PrefStore check(file, log);
        EXPECT_EQ(check.getInt("x"), 2);
        EXPECT_EQ(check.getInt("y"), 2);
    }

    first.eraseAll();
    ASSERT_TRUE(first.save());
    second.setInt("z", 3);
    ASSERT_TRUE(second.save());
    first.setInt("w", 4);
    ASSERT_TRUE(first.save());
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
        EXPECT_FALSE(store.save());
        ASSERT_EQ(log.captured().size(), 1u);
        EXPECT_EQ(log.captured().front().level, Log::Level::Error);
        EXPECT_TRUE(log.contains("refused by the test"));
        EXPECT_EQ(rowCount(file), 0);
        EXPECT_EQ(store.getInt("zz"), 2);

        runSql(file, "DROP TRIGGER refuse");
        EXPECT_TRUE(store.save());
    }
    PrefStore store(file, log);
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(store.getInt("zz"), 2);
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> make;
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
             ASSERT_TRUE(store.save());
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
    {
        PrefStore store(file, log);
        EXPECT_FALSE(store.has("key0"));
        store.setString("玩家", "新的");
        EXPECT_TRUE(store.save());
    }

    std::vector<fs::path> aside = asideFiles(folder);
    ASSERT_FALSE(aside.empty());
    const fs::path& moved = aside.front(); // the main file sorts before its -wal and -shm
    EXPECT_EQ(readBytes(moved), original);
    if (originalWal) {
        fs::path movedWal = moved;
        movedWal += "-wal";
        ASSERT_TRUE(fs::exists(movedWal));
        EXPECT_EQ(readBytes(movedWal), *originalWal);
    }
    ASSERT_EQ(log.captured().size(), 1u);
    const Log::Line& line = log.captured().front();
    EXPECT_EQ(line.level, Log::Level::Error);
    EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(moved.string()), std::string::npos) << line.text;

    log.clearCaptured();
    PrefStore reopened(file, log);
    EXPECT_EQ(reopened.getString("玩家"), "新的");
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
    store.setInt("score", 10);
    store.setString("名字", "小明");
    EXPECT_EQ(store.getInt("score"), 10);
    EXPECT_EQ(store.getString("名字"), "小明");
    log.clearCaptured();
    EXPECT_FALSE(store.save());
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

// The durability check: children write whole rounds and are killed at random moments. Every key
// of a round is written in one save, so the store must always show one round throughout, never an
// older one than a child reported saved, and never more than one round beyond that.
constexpr int keysPerRound = 20;

std::string roundText(int round) {
    return "第" + std::to_string(round) + "轮";
}

[[noreturn]] void writeRounds(const fs::path& file, int reportFd) {
    Log quiet;
    quiet.setQuiet(true);
    PrefStore store(file, quiet);
    for (int round = store.getInt("round") + 1;; ++round) {
        for (int i = 0; i < keysPerRound; ++i) {
            store.setInt("k" + std::to_string(i), round);
            store.setString("t" + std::to_string(i), roundText(round));
        }
        // Every other round erases a key, so erasures are part of what must not tear.
        if (round % 2 == 1)
            store.setInt("odd", round);
        else
            store.erase("odd");
        store.setInt("round", round);
        if (!store.save()) _exit(1);
        if (write(reportFd, &round, sizeof round) != sizeof round) _exit(2);
    }
}

void expectWholeRound(const PrefStore& store, int round) {
    for (int i = 0; i < keysPerRound; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(store.getInt("k" + n, -1), round > 0 ? round : -1) << "key k" << n;
        EXPECT_EQ(store.getString("t" + n, "none"), round > 0 ? roundText(round) : "none") << "key t" << n;
    }
    EXPECT_EQ(store.getInt("odd", -1), round % 2 == 1 ? round : -1);
}

// How long a child takes on this machine from its start to its first saved round, in
// microseconds (0 if it never saves). Kill moments are drawn over a few of these, so that a slow
// processor (an emulated one, an old phone) still sees kills after saves.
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
    int round = 0;
    const bool saved = child > 0 && read(report[0], &round, sizeof round) == sizeof round;
    const auto took = std::chrono::steady_clock::now() - start;
    if (child > 0) {
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(report[0]);
    return saved ? static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()) : 0;
}

TEST_F(PrefStoreTest, SavesSurviveKillsAtRandomMoments) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0,
                                                   std::max(6000, 3 * firstSaveMicros(folder / "timing.db")));

    int saved = 0; // the round the store held after the last kill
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

        int reported = saved;
        for (int round = 0; read(report[0], &round, sizeof round) == sizeof round;)
            reported = round;
        close(report[0]);

        PrefStore store(file, log);
        const int round = store.getInt("round");
        SCOPED_TRACE("kill " + std::to_string(kill) + ", round " + std::to_string(round));
        EXPECT_GE(round, reported);
        EXPECT_LE(round, reported + 1);
        expectWholeRound(store, round);
        ASSERT_TRUE(log.captured().empty()) << log.captured().front().text;
        if (HasFailure()) return;
        saved = round;
    }
    // Kills that all came before a first save would have checked nothing.
    EXPECT_GT(saved, 0);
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
