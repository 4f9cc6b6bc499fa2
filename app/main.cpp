// sniper: the game. Headless runs drive the frame with a virtual clock and end after their
// frames with one closing line that scripts can read.

#include "app/run_options.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/data/scene_manager.h"
#include "engine/data/world_hash.h"
#include "engine/platform/data_folder.h"

#include <cstdio>
#include <iostream>

namespace {

int runHeadless(const RunOptions& o) {
    engine::EngineConfig config;
    config.seed = o.seed;
    config.assetsDir = o.assetsDir;
    config.dataDir = o.dataDir.empty() ? engine::defaultDataFolder("sniper") : o.dataDir;
    config.language = o.language;
    config.headless = true;
    config.quiet = o.quiet;
    engine::Engine e(config);

    std::optional<std::string> first = o.scene ? o.scene : e.assets().sceneAt(o.buildIndex);
    if (!first) e.log().fail("build index {} is not in the build list", o.buildIndex);
    if (!first || !e.scenes().loadNow(*first)) {
        std::cerr << "sniper: the first scene could not be loaded (see the lines above)\n";
        return 1;
    }

    long frames = 0;
    while (frames < o.frames && !e.quitRequested()) {
        e.frame(o.dt);
        ++frames;
    }
    if (o.printHash) std::printf("hash=%016llx\n", static_cast<unsigned long long>(engine::worldHash(e)));
    std::printf("frames=%ld game_time=%.3f real_ms=%.0f scene=%s\n", frames, e.time().now(), e.time().realNow() * 1000.0,
                e.scenes().activeName().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int exitCode = 0;
    std::string message;
    std::optional<RunOptions> options = parseRunOptions(args, exitCode, message);
    if (!options) {
        std::cout << message;
        return exitCode;
    }
    if (!options->headless) {
        std::cerr << "sniper: this build has no game window yet; run it with --headless "
                     "(for example: sniper --headless --scene Demo --frames 600)\n";
        return 2;
    }
    return runHeadless(*options);
}
