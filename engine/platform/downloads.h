#pragma once
// Fetching by address without ever holding the frame: every transfer runs inside the one
// downloads module, which moves them all on once a frame (at the start of the frame) and calls
// each finished one's `done` there, on the main loop. No threads.
//
//     Downloads::of(engine).fetch("https://cdn.example/ad.png", [](DownloadResult r) { ... });
//
// Only http and https are fetched, and a redirect may lead only to http or https. A body larger
// than the cap, a server that does not finish within the time limit, an HTTP status of 400 or
// more and every network failure end the transfer with `ok` false and an error text.

#include "engine/core/engine_module.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct DownloadLimits {
    std::size_t maxBytes = 8 * 1024 * 1024; // the largest body taken
    double timeoutSeconds = 20;             // the whole transfer, connecting included
    int maxRedirects = 5;
};

struct DownloadResult {
    bool ok = false;
    long status = 0;                // the HTTP status, 0 when none came
    std::vector<std::uint8_t> body; // the whole body when ok
    std::string error;              // why not, when not ok
};

using DownloadId = std::uint64_t;

class Downloads : public EngineModule {
public:
    using Done = std::function<void(DownloadResult)>;

    static Downloads& of(Engine& engine); // made on first use
    explicit Downloads(Engine& engine);
    ~Downloads() override;
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;

    // Starts a transfer; `done` runs once, in a later frame (an address that is not http or
    // https fails there too, never from inside this call).
    DownloadId fetch(std::string_view address, Done done, DownloadLimits limits = {});
    // Ends a transfer without calling its `done`; nothing for one that ended.
    void cancel(DownloadId id);
    std::size_t running() const;

    // Whether an address names a scheme this module fetches.
    static bool fetchable(std::string_view address);

    void pollInput() override; // moves every transfer on; finished ones call `done`

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
