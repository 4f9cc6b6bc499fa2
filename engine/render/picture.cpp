/*
 * Turns encoded bytes into RGBA pixels, and those pixels into PNG bytes or a GL texture. Loading a
 * file reads it whole and goes through decode, which ends in the constructor; saving goes through
 * encodePng. The pixels stay fixed after construction, so the texture and the opacity answer are
 * worked out on demand and kept.
 */
#include "engine/render/picture.h"

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <limits>

namespace engine {

// The atomic counter keeps serials distinct across threads; the first is 1, so 0 is never handed
// out.
std::uint64_t Picture::nextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

Picture::Picture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    // A 4x4 picture wants 64 bytes. Widening before multiplying keeps large sizes from overflowing
    // int, and a zero or negative side wants none.
    std::size_t wanted = width > 0 && height > 0 ? std::size_t(width) * std::size_t(height) * 4 : 0;
    if (pixels_.size() != wanted) {
        log().fail("a picture of {}x{} was given {} bytes, not {}; it is left empty", width, height,
                   pixels_.size(), wanted);
        width_ = height_ = 0;
        pixels_.clear();
    }
}

Picture::~Picture() {
    // Deleting a texture needs a current context, so without one the GL call is skipped.
    if (texture_ && glContextCurrent()) glDeleteTextures(1, &texture_);
}

std::shared_ptr<Picture> Picture::decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no bytes";
        return nullptr;
    }
    // stb_image takes the length as an int, so a longer buffer must be refused before the casts
    // below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "too many bytes for a picture";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // A header may claim any size: refuse what no texture of ours could be before allocating it.
    constexpr long long MaxPixels = 4096LL * 4096LL;
    // The product is taken in long long because 60000 x 60000 is 3.6 billion, beyond int. When the
    // header can't be read, the load below fails and supplies the reason.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) &&
        static_cast<long long>(w) * h > MaxPixels) {
        error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large";
        return nullptr;
    }
    // The final 4 makes stb_image return RGBA whatever the source holds; `channels` still reports
    // the source's own count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    return std::make_shared<Picture>(w, h, std::move(rgba));
}

std::shared_ptr<Picture> Picture::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::shared_ptr<Picture> p = decode(bytes, error);
    if (!p) error = file.string() + ": " + error;
    return p;
}

std::vector<std::uint8_t> Picture::encodePng() const {
    std::vector<std::uint8_t> out;
    if (pixels_.empty()) return out;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data),
                      static_cast<std::uint8_t*>(data) + size);
    };
    // The writer hands its output to `append`; a failure drops whatever had arrived, so an empty
    // result always means no PNG.
    if (!stbi_write_png_to_func(append, &out, width_, height_, 4, pixels_.data(), width_ * 4)) out.clear();
    return out;
}

bool Picture::savePng(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> png = encodePng();
    if (png.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

bool Picture::opaque() const {
    if (opaque_ < 0) {
        bool all = !pixels_.empty();
        // Alpha is every fourth byte, starting at 3; the scan stops at the first that isn't 255.
        // An empty picture counts as not opaque.
        for (std::size_t i = 3; all && i < pixels_.size(); i += 4)
            all = pixels_[i] == 255;
        opaque_ = all ? 1 : 0;
    }
    return opaque_ == 1;
}

unsigned Picture::texture() const {
    // Without a context nothing is remembered, so a later call can still upload.
    if (texture_ || pixels_.empty() || !glContextCurrent()) return texture_;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // With an alignment of 8 left set elsewhere, a 3 pixel row of 12 bytes would be read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top first, so v = 0 samples the top row of the picture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture_;
}

} // namespace engine
