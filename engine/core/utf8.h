#pragma once
// Reading UTF-8 one character at a time (a malformed sequence reads as U+FFFD and one byte), and
// writing it.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// The character at `at`, moving `at` past it.
char32_t nextCharacter(std::string_view text, std::size_t& at);
// Appends the character's UTF-8 bytes.
void appendUtf8(std::string& out, char32_t c);

} // namespace engine
