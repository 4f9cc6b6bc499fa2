#pragma once
// Base64 text (the standard alphabet, '=' padding optional) to bytes and back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Null for text that is not base64: a character outside the alphabet (line breaks and spaces
// are allowed and skipped), padding anywhere but the end, or a length no encoder writes.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);
std::string encodeBase64(const std::vector<std::uint8_t>& bytes);

} // namespace engine
