#pragma once
// A whole text read as a decimal integer ("-12"); none for anything else (spaces, a sign alone,
// trailing text, a number out of range).

#include <charconv>
#include <optional>
#include <string_view>

namespace engine {

inline std::optional<int> parseDecimal(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace engine
