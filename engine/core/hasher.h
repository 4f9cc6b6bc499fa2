#pragma once
// A 64-bit FNV-1a hash over bytes: fingerprints of the world and keys of baked data. The same
// bytes give the same number on every run and machine of the same byte order.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class Hasher {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(std::string_view s) {
        value(s.size());
        bytes(s.data(), s.size());
    }
    std::uint64_t result() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

} // namespace engine
