#pragma once
// Reading UTF-8 one character at a time; a malformed sequence reads as U+FFFD and one byte.

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// The character at `at`, moving `at` past it.
char32_t nextCharacter(std::string_view text, std::size_t& at);

} // namespace engine
