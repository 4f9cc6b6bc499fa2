// The player's progress under a disk that cannot be written, and after a damaged save: what the
// player sees, what they are told, and what lands on disk afterwards.

#include "core/brawn_manager.h"

#include "engine/platform/pref_store.h"
#include "engine/platform/scripted_transport.h"
#include "tests/support/failing_files.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Mounts made by the tests stay in a mount namespace of this process's own.
bool privateMounts(std::string& why) {
    // The static's initializer runs once, so the namespace is set up a single time per process and
    // later calls get the same result, with the same reason on failure.
    static std::optional<std::string> failure = []() -> std::optional<std::string> {
        // Needs a privilege that an ordinary user usually lacks; the cases that mount are then
        // skipped with this reason, and the others still run.
        if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        // The new namespace begins with copies of the existing mounts, and shared ones would still
        // pass changes to the rest of the system. MS_REC makes the whole tree private, not just
        // the root.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("making mounts private: ") + std::strerror(errno);
        return std::nullopt;
    }();
    if (failure) why = *failure;
    return !failure;
}

bool mountOrSay(const char* source, const fs::path& target, const char* type, unsigned long flags,
                const char* options, std::string& why) {
    if (!privateMounts(why)) return false;
    if (mount(source, target.c_str(), type, flags, options) == 0) return true;
    why = "mount on " + target.string() + ": " + std::strerror(errno);
    return false;
}

// Fills the folder's file system until it refuses another byte.
void fill(const fs::path& folder) {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Flushing after each block makes a full disk show up here instead of leaving the data in the
    // stream's buffer; the first failed write or flush ends the loop.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
}

// One way of taking writing away from the data folder and giving it back. Each step says why not
// when this machine does not allow it.
struct Blockage {
    const char* name;
    // Has to run before anything is saved, because a file system mounted over the folder hides the
    // files already in it.
    std::function<bool(const fs::path& folder, std::string& why)> prepare; // before the progress is saved
    std::function<bool(const fs::path& folder, std::string& why)> block;
    std::function<void(const fs::path& folder)> unblock;
};

// Held outside the table so that one lambda can create it and another can end it.
std::unique_ptr<testing_support::FailingFiles> failingFiles;

const Blockage blockages[] = {
    {"ReadOnlyFolder", [](const fs::path&, std::string&) { return true; },
     [](const fs::path& folder, std::string& why) {
         // Two steps, because Linux does not apply MS_RDONLY while making a bind mount: the folder
         // is first bound onto itself, then that one mount is remounted read-only.
         return mountOrSay(folder.c_str(), folder, nullptr, MS_BIND, nullptr, why) &&
                mountOrSay(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr, why);
     },
     [](const fs::path& folder) { umount2(folder.c_str(), MNT_DETACH); }},
    {"FullDisk",
     [](const fs::path& folder, std::string& why) {
         // 512 KiB leaves room for the save and is full after at most 128 blocks of 4 KiB.
         return mountOrSay("tmpfs", folder, "tmpfs", 0, "size=512k", why);
     },
     [](const fs::path& folder, std::string&) {
         fill(folder);
         return true;
     },
     [](const fs::path& folder) { fs::remove(folder / "filler"); }},
    {"FailingFileLayer", [](const fs::path&, std::string&) { return true; },
     [](const fs::path&, std::string&) {
         failingFiles = std::make_unique<testing_support::FailingFiles>();
         // Just writing and creating are named, so the saved progress can still be read.
         failingFiles->failAt(1, testing_support::FailingFiles::Write | testing_support::FailingFiles::Create,
                              true);
         return true;
     },
     [](const fs::path&) { failingFiles.reset(); }},
};

// GoogleTest finds this function by its name and signature; without it a failure would print the
// struct's raw bytes.
void PrintTo(const Blockage& blockage, std::ostream* out) {
    *out << blockage.name;
}

int toasts(const engine::ScriptedTransport& layer, std::string_view containing) {
    int n = 0;
    for (const engine::SentCommand& sent : layer.sent())
        if (sent.command == "ADShowTost" && sent.parameter.find(containing) != std::string::npos) ++n;
    return n;
}

constexpr const char* Stamp = "2026-12-24 20:00:00";

class UnwritableDataTest : public ::testing::TestWithParam<Blockage> {
protected:
    // Runs after a failed check or a skip too. The mount must go before `data` is destroyed, since
    // a folder with something mounted on it cannot be removed; MNT_DETACH works even while a file
    // there is open.
    void TearDown() override {
        if (blocked) GetParam().unblock(data.path());
        if (mounted) umount2(data.path().c_str(), MNT_DETACH);
    }

    testing_support::TempFolder data;
    bool mounted = false;
    bool blocked = false;
};

TEST_P(UnwritableDataTest, ProgressShowsThePlayerIsToldOnceAndChangesLandLater) {
    const fs::path folder = data.path();
    std::string why;
    if (!GetParam().prepare(folder, why)) GTEST_SKIP() << "cannot arrange a small file system here: " << why;
    // In the "FullDisk" case `unblock` just deletes the filler, so TearDown has to take this mount
    // away.
    mounted = std::string_view(GetParam().name) == "FullDisk";
    {
        // Saves the starting progress while writing still works; the scope closes this engine
        // before the folder is blocked.
        auto first = testing_support::makeTestEngine({.dataDir = folder});
        BrawnManager& profile = BrawnManager::Instance();
        profile.Coins(5000);
        profile.Brawns(3);
        profile.GetBrawnsTime(Stamp);
    }
    if (!GetParam().block(folder, why))
        GTEST_SKIP() << "cannot take writing away from the folder here: " << why;
    blocked = true;

    auto e = testing_support::makeTestEngine({.dataDir = folder});
    engine::ScriptedTransport& layer = engine::ScriptedTransport::install(*e);
    BrawnManager& profile = BrawnManager::Instance();
    EXPECT_EQ(profile.Coins(), 5000);
    EXPECT_EQ(profile.Brawns(), 3);
    EXPECT_EQ(profile.GetBrawnsTime(), Stamp);
    testing_support::runFrames(*e, 2);
    EXPECT_EQ(toasts(layer, "cannot be saved right now"), 1);

    profile.AddCoins(250);
    {
        // `together` ends with this scope, before the flush below is tried.
        BrawnManager::OneSave together(profile);
        profile.AddBrawns(-1);
        profile.GetBrawnsTime("2026-12-24 20:05:00");
    }
    e->cameToForeground();
    // The flush fails, yet the next check reads 5000 + 250 = 5250: the change is held in memory
    // until it can be written.
    EXPECT_FALSE(e->prefs().flush());
    testing_support::runFrames(*e, 2);
    EXPECT_EQ(profile.Coins(), 5250);

    GetParam().unblock(folder);
    blocked = false;
    e->cameToForeground();
    EXPECT_TRUE(e->prefs().flush());
    EXPECT_TRUE(e->prefs().canSave());
    testing_support::runFrames(*e, 2);
    // Still the one toast from the start, and the only command sent: neither the failed flush nor
    // the recovery adds another.
    EXPECT_EQ(toasts(layer, "cannot be saved right now"), 1);
    EXPECT_EQ(layer.sent().size(), 1u);
    // The engine is closed before another store opens the same file, so the values below come from
    // disk and not from its memory.
    e.reset();

    engine::Log log;
    log.setQuiet(true);
    engine::PrefStore store(folder / "prefs.db", log);
    // 5000 + 250 coins, then 3 - 1 brawns and the later time, all changed while nothing could be
    // written.
    EXPECT_EQ(store.getInt("TestCoins"), 5250);
    EXPECT_EQ(store.getInt("TestBrawns"), 2);
    EXPECT_EQ(store.getString("TestBrawnsTime"), "2026-12-24 20:05:00");
}

// The blockage's name becomes part of the test's name, where GoogleTest accepts letters, digits
// and underscores, so a new entry must keep to these.
INSTANTIATE_TEST_SUITE_P(Ways, UnwritableDataTest, ::testing::ValuesIn(blockages),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SaveNoticeTest, ADamagedSaveIsToldOnceAndANewGameStarts) {
    testing_support::TempFolder data;
    // The file exists but holds no save. Treating it like an absent one would also give 0 coins,
    // so the toast is what tells the two apart.
    data.write("prefs.db", "this was a save once, and is not one any more");
    auto e = testing_support::makeTestEngine({.dataDir = data.path()});
    engine::ScriptedTransport& layer = engine::ScriptedTransport::install(*e);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 0);
    testing_support::runFrames(*e, 3);
    EXPECT_EQ(toasts(layer, "could not be read"), 1);
    // One command in all: the new store can be written, so the other notice stays silent.
    EXPECT_EQ(layer.sent().size(), 1u);
    EXPECT_FALSE(e->prefs().damagedCopy().empty());
}

} // namespace
