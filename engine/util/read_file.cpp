/*
 * Reads files into strings through POSIX descriptors and reports failures as Error values. Both
 * public functions open the file, inspect the open descriptor with fstat and pass it to one shared
 * read loop, which takes over closing it. Checking the descriptor rather than the path means the
 * file inspected is the one read.
 */
#include "engine/util/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Reads `fd` to its end, or to one byte past `limit` (which tells an oversized file from one
// exactly at it), and closes it.
Result<std::string> ReadOpenFile(int fd, const std::string& name, size_t limit) {
    std::string bytes;
    char buffer[16384];
    // The last read can overshoot the limit by up to a buffer, so a caller must test for a size
    // above the limit, not for limit + 1.
    while (bytes.size() <= limit) {
        ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
            int error = errno;
            ::close(fd);
            return Error("cannot read " + name + ": " + std::strerror(error));
        }
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    return bytes;
}

Error OpenError(const std::string& name) {
    // Must run straight after the failed open, while errno still holds its cause.
    int error = errno;
    ErrorKind kind = error == ENOENT ? ErrorKind::NotFound : ErrorKind::Failed;
    return Error("cannot open " + name + ": " + std::strerror(error), kind);
}

// Whole multiples are shortened: 2097152 gives "2 MiB", 1500000 gives "1500000 bytes".
std::string SizeText(size_t bytes) {
    constexpr size_t kMiB = 1024 * 1024;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                             : std::to_string(bytes) + " bytes";
}

}  // namespace

Result<std::string> ReadFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return OpenError(file.string());
    struct stat info {};
    // A folder can be opened read-only, so it is caught here. If fstat itself fails, the read goes
    // ahead and reports its own error.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return Error("cannot read " + file.string() + ": it is a folder");
    }
    return ReadOpenFile(fd, file.string(), std::numeric_limits<size_t>::max() - 1);
}

Result<std::string> ReadRegularFile(const std::filesystem::path& file, size_t maxBytes,
                                    std::string_view what) {
    const std::string name = std::string(what) + " " + file.string();
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return OpenError(name);
    struct stat info {};
    // Unlike in ReadFile, a failed fstat refuses the file, since its type is then unknown.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Error(name + " is not a regular file", ErrorKind::InvalidArgument);
    }
    Result<std::string> bytes = ReadOpenFile(fd, name, maxBytes);
    if (bytes && bytes.value().size() > maxBytes)
        return Error(name + " is larger than the " + SizeText(maxBytes) + " a " +
                         std::string(what) + " may be",
                     ErrorKind::InvalidArgument);
    return bytes;
}

}  // namespace engine
