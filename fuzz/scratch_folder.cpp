/*
 * Makes a uniquely named folder, lets files be written below it and removes it with everything
 * inside when the object is destroyed.
 */
#include "fuzz/scratch_folder.h"

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "sniper-fuzz-XXXXXX").string();
    // mkdtemp fills in the six X's inside pattern itself, so root_ can be taken from it only
    // afterwards.
    if (!mkdtemp(pattern.data())) throw fs::filesystem_error("no scratch folder", base, ec);
    root_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

// root_ itself stays, so later writes keep the same path.
void ScratchFolder::clear() {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(root_, ec))
        fs::remove_all(entry.path(), ec);
}

bool ScratchFolder::write(const fs::path& relative, std::string_view text) {
    fs::path file = root_ / relative;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}
