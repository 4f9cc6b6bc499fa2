#pragma once
// A picture: RGBA pixels with 8 bits a channel, top row first, and the GL texture made from them
// on first use. Pictures decode from PNG and JPEG bytes and encode to PNG.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Picture {
public:
    Picture(int width, int height, std::vector<std::uint8_t> rgba);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Null, with `error` saying why, for bytes that are no picture.
    static std::shared_ptr<Picture> decode(const std::vector<std::uint8_t>& bytes, std::string& error);
    static std::shared_ptr<Picture> load(const std::filesystem::path& file, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    std::vector<std::uint8_t> encodePng() const;
    bool savePng(const std::filesystem::path& file) const;

    // The GL texture, uploaded on first call; needs a current GL context, 0 without one.
    unsigned texture() const;

    // Whether every pixel is fully opaque (found once, on first call).
    bool opaque() const;

    // Never the same for two pictures of a run, even one made where another was freed.
    std::uint64_t serial() const { return serial_; }

private:
    static std::uint64_t nextSerial();

    std::uint64_t serial_ = nextSerial();
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    mutable unsigned texture_ = 0;
    mutable signed char opaque_ = -1; // -1 not looked at yet
};

} // namespace engine
