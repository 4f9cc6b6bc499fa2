/*
 * Turns a downloaded JSON bundle into a versioned folder and registers that folder as an asset
 * root. A load with no data folder or with a cache hit is queued in cached_; otherwise the
 * download's bytes go to a worker running unpackBundle, tracked in unpacking_. pollInput empties
 * both lists on the main loop and passes each answer to finished, which adds the root, clears the
 * folder's siblings and calls the callback. The worker touches only its own bytes and files, so
 * the lists need no lock.
 */
#include "engine/platform/bundle_cache.h"

#include "engine/core/engine.h"
#include "engine/core/hasher.h"
#include "engine/data/assets.h"
#include "engine/data/base64.h"
#include "engine/data/json.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_writes.h"

#include <fmt/format.h>

#include <chrono>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The closing slash is part of the match, so a name like "scenes2/A.json" does not pass as a
// scene.
constexpr const char* BundleFolders[] = {"scenes/", "templates/", "pictures/", "sounds/"};

// The path check comes first because a prefix alone would let "scenes/../../x" through. The size
// test refuses a bare "scenes/", which names no file.
bool bundleName(std::string_view name) {
    if (!Assets::validResourcePath(name)) return false;
    for (std::string_view folder : BundleFolders)
        if (name.starts_with(folder) && name.size() > folder.size()) return true;
    return false;
}

// Appending with += extends the last component, so ".../3" becomes its sibling ".../3.part"; the /
// operator would put the folder inside the final one.
fs::path partFolderFor(const fs::path& folder) {
    fs::path part = folder;
    part += ".part";
    return part;
}

} // namespace

std::string unpackBundle(const std::vector<std::uint8_t>& bytes, const fs::path& folder) {
    std::string error;
    std::optional<Json> json =
        Json::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error);
    if (!json) return "not a bundle: " + error;
    const Json* files = json->get("files");
    if (!files || !files->object()) return "not a bundle: no \"files\" object";
    const fs::path part = partFolderFor(folder);
    std::error_code ec;
    // Files left by an interrupted run would otherwise end up mixed into this bundle.
    fs::remove_all(part, ec);
    for (const auto& [name, content] : *files->object()) {
        std::optional<std::vector<std::uint8_t>> data;
        if (!bundleName(name)) {
            error = "\"" + name + "\" is not a scene, template, picture or sound path";
        } else if (!content.text() || !(data = decodeBase64(*content.text()))) {
            error = "\"" + name + "\" is not base64 text";
        } else {
            // A failed write is noticed only through the error text tested below.
            writeFileAtomically(part / name, *data, error);
        }
        if (!error.empty()) {
            fs::remove_all(part, ec);
            return error;
        }
    }
    // The old folder has to go first, as a rename onto a directory that still has files fails.
    // Each call overwrites ec, so the test below sees the rename's result alone.
    fs::remove_all(folder, ec);
    fs::create_directories(part, ec); // an empty bundle is a folder too
    fs::rename(part, folder, ec);
    if (ec) {
        error = "cannot finish " + folder.string() + ": " + ec.message();
        fs::remove_all(part, ec);
    }
    return error;
}

BundleCache& BundleCache::of(Engine& engine) {
    return engine.moduleOrAdd<BundleCache>();
}

BundleCache::BundleCache(Engine& engine) : engine_(engine) {
    const fs::path data = engine.config().dataDir;
    if (data.empty()) return;
    root_ = data / "bundles";
    ready_ = ensureFolder(root_, engine.log());
}

BundleCache::~BundleCache() {
    // Waits for the workers but drops their answers: the callbacks of these loads are not run.
    for (Unpacking& u : unpacking_)
        u.job.wait(); // the folder is whole or a ".part" one
}

// Hashing gives a fixed 16-digit folder name whatever characters the address holds. Versions sit
// beneath it, as in bundles/<hash>/2, so a folder's siblings belong to the same address.
fs::path BundleCache::folderFor(std::string_view address, std::uint32_t version) const {
    Hasher h;
    h.text(address);
    return root_ / fmt::format("{:016x}", h.result()) / std::to_string(version);
}

void BundleCache::load(std::string_view address, std::uint32_t version, Done done) {
    if (!ready_) {
        // finished passes an empty error for everything in cached_, so this wrapper ignores it and
        // supplies the real one. The empty path keeps finished from registering a root.
        cached_.emplace_back(fs::path(), [done = std::move(done)](const std::string&) {
            if (done) done("no data folder to keep bundles in");
        });
        return;
    }
    const fs::path folder = folderFor(address, version);
    std::error_code ec;
    // Existence is proof enough of a whole bundle, because unpackBundle renames the folder into
    // place as its last step.
    if (fs::is_directory(folder, ec)) {
        cached_.emplace_back(folder, std::move(done));
        return;
    }
    Downloads::of(engine_).fetch(
        address,
        [this, folder, done = std::move(done)](DownloadResult result) {
            if (!result.ok) {
                finished({}, result.error, done);
                return;
            }
            // Unpacking writes many files: a worker does it, and the frame asks after it.
            unpacking_.push_back(
                {std::async(std::launch::async,
                            [bytes = std::move(result.body), folder] { return unpackBundle(bytes, folder); }),
                 folder, done});
        },
        limits);
}

void BundleCache::finished(const fs::path& folder, const std::string& error, const Done& done) {
    if (error.empty() && !folder.empty()) {
        engine_.assets().addBundleRoot(folder);
        // Older versions of the same bundle are of no more use.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder.parent_path(), ec))
            if (entry.path() != folder) fs::remove_all(entry.path(), ec);
    }
    if (done) done(error);
}

void BundleCache::pollInput() {
    if (!cached_.empty()) {
        // The list is moved out before the callbacks run, since one may call load and append to
        // cached_ during the loop; that entry waits for the next poll.
        std::vector<std::pair<fs::path, Done>> told = std::move(cached_);
        cached_.clear();
        for (auto& [folder, done] : told)
            finished(folder, "", done);
    }
    for (std::size_t i = 0; i < unpacking_.size();) {
        // A zero wait only asks for the state, so an unfinished worker does not hold up the frame.
        if (unpacking_[i].job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        Unpacking u = std::move(unpacking_[i]);
        // The index stays put after the erase because the next entry has moved into this place.
        unpacking_.erase(unpacking_.begin() + static_cast<std::ptrdiff_t>(i));
        finished(u.folder, u.job.get(), u.done);
    }
}

} // namespace engine
