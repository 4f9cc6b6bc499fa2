/*
 * Writes bytes to a sibling file, flushes and closes it, then renames it over the target, so the
 * old content stays in place until the new content is complete. Failures fill the error text and
 * return false, and those after the folder step also try to remove the sibling file. Two writes to
 * one target share one part file name, so they must not overlap.
 */
#include "engine/platform/file_writes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

std::filesystem::path partFileFor(const std::filesystem::path& target) {
    std::filesystem::path part = target;
    part += ".part";
    return part;
}

bool writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                         std::string& error) {
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
        error = "cannot create " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    const std::filesystem::path part = partFileFor(target);
    // The text is built before the removal because strerror reads errno, which the removal may
    // change. For the same reason errno is saved around close below.
    auto fail = [&](const char* what) {
        error = std::string("cannot ") + what + " " + part.string() + ": " + std::strerror(errno);
        std::filesystem::remove(part, ec);
        return false;
    };
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create");
    std::size_t written = 0;
    // One write may take fewer bytes than asked: if 4 of 10 go through, the next call starts at
    // offset 4 with 6 left. An empty vector skips the loop and leaves an empty file.
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int saved = errno;
            ::close(fd);
            errno = saved;
            return fail("write");
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("flush");
    }
    if (::close(fd) != 0) return fail("close");
    std::filesystem::rename(part, target, ec);
    if (ec) {
        // Composed before the removal, which reuses ec and would overwrite the reason.
        error = "cannot rename " + part.string() + " to " + target.filename().string() + ": " + ec.message();
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

} // namespace engine
