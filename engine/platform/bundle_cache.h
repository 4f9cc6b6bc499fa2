#pragma once
// Asset bundles: extra scenes, templates, pictures and sounds fetched by address and kept in the
// data folder under a version. Loading a bundle makes its files found by resource path like the
// game's own (Assets::addBundleRoot).
//
// A bundle is a JSON object {"files": {"scenes/Bonus.json": "<base64>", ...}}; every name is a
// resource path under scenes/, templates/, pictures/ or sounds/. It is unpacked into a ".part"
// folder off the main thread and takes its final name only when whole, so a bundle cut short (a
// killed download, a crash while unpacking) is never loaded: the next load fetches it again.
//
//     BundleCache::of(engine).load(address, 1, [](const std::string& error) { ... });

#include "engine/core/engine_module.h"
#include "engine/platform/downloads.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class BundleCache : public EngineModule {
public:
    using Done = std::function<void(const std::string& error)>; // empty error: loaded

    static BundleCache& of(Engine& engine); // made on first use
    explicit BundleCache(Engine& engine);
    ~BundleCache() override;
    BundleCache(const BundleCache&) = delete;
    BundleCache& operator=(const BundleCache&) = delete;

    // Whether bundles can be kept: the run has a data folder that can be made.
    bool ready() const { return ready_; }

    // Loads the bundle at `address` under `version`: from the cache when that version is there,
    // else downloaded, unpacked and cached first (older versions of it are then removed). `done`
    // runs once, in a later frame, on the main loop.
    void load(std::string_view address, std::uint32_t version, Done done);

    // Where the bundle at `address` is kept under `version`.
    std::filesystem::path folderFor(std::string_view address, std::uint32_t version) const;

    // What a bundle download may take.
    DownloadLimits limits{64 * 1024 * 1024, 120, 5};

    void pollInput() override; // hands finished loads their answer

private:
    struct Unpacking {
        std::future<std::string> job; // the error, empty when unpacked
        std::filesystem::path folder;
        Done done;
    };

    void finished(const std::filesystem::path& folder, const std::string& error, const Done& done);

    Engine& engine_;
    std::filesystem::path root_; // <data folder>/bundles
    bool ready_ = false;
    std::vector<Unpacking> unpacking_;
    std::vector<std::pair<std::filesystem::path, Done>> cached_; // found in the cache: told next poll
};

// Unpacks a bundle's bytes into `folder` (made anew) through a ".part" folder beside it; the
// error, empty when the folder now holds the whole bundle.
std::string unpackBundle(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& folder);

} // namespace engine
