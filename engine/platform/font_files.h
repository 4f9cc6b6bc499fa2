#pragma once
// Finding installed font files through fontconfig, for every part of the engine that draws text.

#include <filesystem>
#include <string_view>

namespace engine {

struct FontFile {
    std::filesystem::path path; // empty when nothing matched
    int index = 0;              // the face within a collection (.ttc)
};

// The file fontconfig picks for a pattern such as "sans-serif:lang=zh-cn".
FontFile findFont(std::string_view pattern);

} // namespace engine
