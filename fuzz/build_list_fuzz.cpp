// The build list (build.json), read as the game does when it starts.
#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "fuzz/scratch_folder.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept between inputs; only build.json is written anew each time.
    static ScratchFolder folder;
    static engine::Log log;
    log.setSilent(true);
    folder.write("build.json", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Assets assets(folder.root(), log);
    const auto& scenes = assets.buildList();
    // back() needs a non-empty list. The last scene's name is turned into an index and that index
    // back into a scene, so both lookups run.
    if (!scenes.empty()) {
        volatile int index = assets.buildIndexOf(scenes.back());
        (void)index;
        (void)assets.sceneAt(index);
    }
    return 0;
}
