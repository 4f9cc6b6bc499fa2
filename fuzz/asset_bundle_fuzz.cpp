// Asset bundles as a download brings them: unpacked into a folder of the fuzzer's own, which
// must be all that is written, whole or not at all.
#include "engine/platform/bundle_cache.h"
#include "fuzz/scratch_folder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchFolder scratch;
    scratch.clear();
    const std::filesystem::path folder = scratch.root() / "bundle" / "1";
    std::string error = engine::unpackBundle(std::vector<std::uint8_t>(data, data + size), folder);
    std::error_code ec;
    // A refused bundle leaves nothing; an accepted one only its folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.root(), ec)) {
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), scratch.root(), ec);
        auto part = relative.begin();
        const bool inBundle = part != relative.end() && *part == "bundle";
        const bool unfinished = inBundle && ++part != relative.end() && *part == "1.part";
        const bool expected = error.empty() ? inBundle && !unfinished : relative == "bundle";
        if (!expected) std::abort();
    }
    return 0;
}
