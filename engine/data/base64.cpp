/*
 * Translates between bytes and Base64 text by way of 24-bit groups, four characters to three
 * bytes. Decoding gathers sextets in an accumulator, writes out each full group and settles the
 * shorter last group after the loop; encoding fills a short last group with zero bits and '='.
 */
#include "engine/data/base64.h"

namespace engine {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int held = 0;    // sextets gathered in the current group
    int padding = 0; // '=' seen; nothing but more '=' or space may follow
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int v = sextet(c);
        if (v < 0 || padding > 0) return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(v);
        if (++held == 4) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
            bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
            bytes.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            held = 0;
        }
    }
    // One leftover character carries just 6 bits, too few for a byte. Padding may be left out, but
    // if present it must fill the group to four; the limit of two also refuses "====", where held
    // is 0 and the sum would fit.
    if (held == 1 || padding > 2 || (padding > 0 && held + padding != 4)) return std::nullopt;
    // Two sextets hold 12 bits, of which the low 4 are filler: "TQ==" gives 19 << 6 | 16 = 1232,
    // and 1232 >> 4 is 77, 'M'.
    if (held == 2) bytes.push_back(static_cast<std::uint8_t>(bits >> 4));
    if (held == 3) {
        // Three sextets hold 18 bits: two bytes and 2 filler bits, which are dropped.
        bytes.push_back(static_cast<std::uint8_t>(bits >> 10));
        bytes.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return bytes;
}

std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        // Bytes past the end stay zero in n, and the '=' below marks the characters that would
        // hold nothing but those zeros.
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += Alphabet[n >> 18 & 63];
        out += Alphabet[n >> 12 & 63];
        out += i + 1 < bytes.size() ? Alphabet[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? Alphabet[n & 63] : '=';
    }
    return out;
}

} // namespace engine
