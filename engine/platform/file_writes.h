#pragma once
// Whole files written so that a reader never meets half of one: the bytes go to a ".part" file
// beside the target, are flushed to the disk, and only then take the target's name (a rename,
// which the file system does at once). A crash mid-write leaves at most a ".part" file, which
// nothing loads.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The file that stands for `target` while it is being written.
std::filesystem::path partFileFor(const std::filesystem::path& target);

// Writes `bytes` as `target`, creating its folder; false, with `error` naming the file and the
// reason, when the disk refuses (the target is then as it was, and no ".part" file stays).
bool writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                         std::string& error);

} // namespace engine
