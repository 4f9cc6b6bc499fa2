/*
 * Exercises the atomic writer in a temporary folder: one test overwrites a file twice and looks
 * for a leftover part file, the other blocks the part file's path and expects the earlier content
 * to survive. Files are read back in binary mode so that bytes compare unchanged.
 */
#include "engine/platform/file_writes.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(FileWrites, AWholeFileReplacesTheOldOneAndLeavesNoPartFile) {
    testing_support::TempFolder folder;
    // Two levels below the temporary folder, so the first write relies on the writer to create
    // missing parents.
    const std::filesystem::path target = folder.path() / "deep" / "er" / "bundle.bin";
    std::string error;
    ASSERT_TRUE(engine::writeFileAtomically(target, bytes("first"), error)) << error;
    ASSERT_TRUE(engine::writeFileAtomically(target, bytes("second, longer"), error)) << error;
    EXPECT_EQ(contents(target), "second, longer");
    EXPECT_FALSE(std::filesystem::exists(engine::partFileFor(target)));
    // No bytes is valid input: the write loop does not run, and the empty part file replaces the
    // old content.
    ASSERT_TRUE(engine::writeFileAtomically(target, {}, error)) << error;
    EXPECT_EQ(contents(target), "");
}

TEST(FileWrites, ARefusedWriteKeepsTheOldFileAndSaysWhy) {
    testing_support::TempFolder folder;
    const std::filesystem::path target = folder.path() / "kept.bin";
    std::string error;
    ASSERT_TRUE(engine::writeFileAtomically(target, bytes("old"), error));
    // A folder in the way of the part file: the write cannot start.
    std::filesystem::create_directories(engine::partFileFor(target) / "in the way");
    // The obstacle is a directory with something in it, so opening it for writing fails and the
    // clean-up cannot remove it either.
    EXPECT_FALSE(engine::writeFileAtomically(target, bytes("new"), error));
    EXPECT_NE(error.find("kept.bin.part"), std::string::npos) << error;
    EXPECT_EQ(contents(target), "old");
}

} // namespace
