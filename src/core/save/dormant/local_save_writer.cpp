#include "core/save/dormant/local_save_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

engine::Error Failure(const std::string& what, const std::string& file, int error) {
    return engine::Error("[LocalSaveWriter] " + what + " " + file + ": " + std::strerror(error));
}

engine::Error Cancelled(const std::string& file) {
    return engine::Error("[LocalSaveWriter] write of " + file + " cancelled");
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

}  // namespace

LocalSaveWriter::LocalSaveWriter(std::string targetPath)
    : path(std::move(targetPath)), tmpPath(path + ".tmp") {}

engine::Task<engine::Result<void>> LocalSaveWriter::WriteAsync(
    std::string_view bytes, CancellationToken cancellation) const {
    engine::TaskCompletion<engine::Result<void>> completion;
    completion.Complete(Write(bytes, cancellation));
    return completion.task();
}

engine::Result<void> LocalSaveWriter::Write(std::string_view bytes,
                                            const CancellationToken& cancellation) const {
    // POSIX has no share modes: the file is ours alone only in that nobody else writes it.
    int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create", tmpPath, errno);

    // Every way out below leaves the temporary file where it is, so a failed or cancelled
    // write can be looked at; the next write truncates it.
    auto closeAnd = [fd](engine::Error error) -> engine::Result<void> {
        ::close(fd);
        return error;
    };
    for (size_t offset = 0; offset < bytes.size(); offset += kChunkBytes) {
        if (cancellation.IsCancelled()) return closeAnd(Cancelled(tmpPath));
        if (!WriteAll(fd, bytes.substr(offset, kChunkBytes)))
            return closeAnd(Failure("cannot write", tmpPath, errno));
    }
    if (cancellation.IsCancelled()) return closeAnd(Cancelled(tmpPath));
    // On disk before the rename: after a power loss a renamed file whose data never reached
    // the disk reads empty, and the old save would be gone too.
    if (::fsync(fd) != 0) return closeAnd(Failure("cannot flush", tmpPath, errno));
    if (::close(fd) != 0) return Failure("cannot close", tmpPath, errno);

    // Replacing an existing target and moving into an empty place are the same rename(2):
    // it swaps the name over in one step and keeps no backup of the old file.
    if (::rename(tmpPath.c_str(), path.c_str()) != 0) return Failure("cannot replace", path, errno);
    return {};
}
