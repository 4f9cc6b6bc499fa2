#pragma once
// A data folder of the fuzzer's own, rewritten for every input so that the loaders read it as
// they read the game's: in memory where the system offers a memory-backed folder, else under the
// temporary folder. Removed when the run ends.

#include <filesystem>
#include <string>
#include <string_view>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Empties the folder.
    void clear();
    // Writes a file below the folder, making folders on the way; false when the system refuses
    // (a name too long, a file where a folder should be).
    bool write(const std::filesystem::path& relative, std::string_view text);

private:
    std::filesystem::path root_;
};
