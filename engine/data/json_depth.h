#pragma once
// How deep lists and objects may nest in any JSON text the game reads. Reading the text goes
// level by level without recursing, but everything that walks the value afterwards (checking,
// copying, quoting in messages) goes one call deeper per level, so the text is refused first.

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

inline constexpr int MaxJsonDepth = 64;

// The byte offset of the first bracket that opens a level past MaxJsonDepth, or none. Brackets
// inside texts do not count; text that is no JSON at all is left for the parser to refuse.
std::optional<std::size_t> nestingPastLimit(std::string_view text);

} // namespace engine
