/*
 * Checks pictures without a GL context: PNG and JPEG decoding, saving and loading, and the errors
 * for unusable input. Most sources are encoded in memory by the tests themselves, and the damaged
 * ones are made by altering a valid PNG.
 */
#include "engine/render/picture.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

namespace {

using engine::Picture;

// Every channel but blue varies with position, so swapped rows, columns or channels show up. Alpha
// falls from 255 by one per column, which also catches alpha being dropped.
std::vector<std::uint8_t> gradient(int w, int h) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60), 200,
                                 static_cast<std::uint8_t>(255 - x)});
    return px;
}

TEST(Picture, PngRoundTripKeepsEveryPixel) {
    Picture p(5, 3, gradient(5, 3));
    std::vector<std::uint8_t> png = p.encodePng();
    ASSERT_FALSE(png.empty());
    std::string error;
    auto back = Picture::decode(png, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->pixels(), p.pixels());

    testing_support::TempFolder folder;
    // The folder is temporary, and the same pixels must survive the trip through a file as through
    // memory.
    ASSERT_TRUE(p.savePng(folder.path() / "p.png"));
    auto loaded = Picture::load(folder.path() / "p.png", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->pixels(), p.pixels());
}

TEST(Picture, JpegDecodesToRgba) {
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 16 * 16; ++i)
        rgb.insert(rgb.end(), {200, 40, 40});
    std::vector<std::uint8_t> jpeg;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    // JPEG is lossy, so the colours below are compared within 8 steps; it has no alpha, so
    // decoding must fill in 255.
    ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, 16, 16, 3, rgb.data(), 90));
    std::string error;
    auto p = Picture::decode(jpeg, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->pixels().size(), 16u * 16u * 4u);
    EXPECT_NEAR(p->pixels()[0], 200, 8);
    EXPECT_NEAR(p->pixels()[1], 40, 8);
    EXPECT_EQ(p->pixels()[3], 255);
}

TEST(Picture, BadBytesGiveAnErrorNotACrash) {
    std::vector<std::uint8_t> png = Picture(4, 4, gradient(4, 4)).encodePng();
    std::vector<std::uint8_t> flipped = png;
    // The PNG signature and header chunk take the first 33 bytes, so starting at 40 leaves the
    // claimed size intact and spoils what follows.
    for (std::size_t i = 40; i < flipped.size(); ++i)
        flipped[i] ^= 0x5a;
    std::vector<std::uint8_t> huge = png; // a header claiming 60000 x 60000 pixels
    // Width and height are big-endian 32-bit numbers at bytes 16 and 20. Their upper halves are
    // already zero in a 4x4 picture, so writing 0xea60 to the lower halves gives 60000.
    for (std::size_t i : {16, 20}) {
        huge[i + 2] = 0xea;
        huge[i + 3] = 0x60;
    }
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
        {"cut short",
         std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"scrambled", flipped},
        {"jpeg marker only", {0xff, 0xd8, 0xff, 0xe0, 0x00}},
        {"claims a huge size", huge},
    };
    for (const auto& [name, bytes] : cases) {
        // A fresh string for each case keeps an earlier message from passing for this one's.
        std::string error;
        EXPECT_EQ(Picture::decode(bytes, error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    EXPECT_EQ(Picture::load("/no/such/picture.png", error), nullptr);
    EXPECT_NE(error.find("/no/such/picture.png"), std::string::npos);
}

TEST(Picture, WrongPixelCountMakesAnEmptyPicture) {
    // The engine comes first so that its log can be searched for the constructor's message.
    auto e = testing_support::makeTestEngine();
    // Ten bytes are given where 4 x 4 x 4 = 64 are wanted.
    Picture p(4, 4, std::vector<std::uint8_t>(10));
    EXPECT_EQ(p.width(), 0);
    EXPECT_TRUE(p.pixels().empty());
    EXPECT_TRUE(p.encodePng().empty());
    EXPECT_EQ(p.texture(), 0u); // no GL context here either
    EXPECT_TRUE(e->log().contains("4x4"));
}

} // namespace
