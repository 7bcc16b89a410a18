#include "engine/util/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/util/scratch_folder.h"

namespace engine {
namespace {

Error Failure(const std::string& what, const std::filesystem::path& file, int error) {
    return Error(what + " " + file.string() + ": " + std::strerror(error));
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

std::atomic<uint64_t> syncCount{0};

// Makes the rename itself durable. Best effort: some file systems refuse to sync a
// folder, and the data is already safe in the renamed file.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    syncCount.fetch_add(1, std::memory_order_relaxed);
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

uint64_t AtomicWriteSyncCount() {
    return syncCount.load(std::memory_order_relaxed);
}

std::filesystem::path AtomicTempPath(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    return temp;
}

bool IsAtomicTempOf(const std::filesystem::path& target, const std::filesystem::path& candidate) {
    if (candidate.parent_path() != target.parent_path()) return false;
    const std::string prefix = AtomicTempPath(target).filename().string();
    const std::string name = candidate.filename().string();
    return name == prefix || (name.size() > prefix.size() + 1 && name.starts_with(prefix + "."));
}

Result<void> WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path folder = target.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return Error("cannot create folder " + folder.string() + ": " + ec.message());
    }

    // A fixed temporary name would let two writers of one file truncate each other's
    // half-written bytes; mkostemp picks a name nobody holds and creates it exclusively.
    std::string pattern = AtomicTempPath(target).string() + ".XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return Failure("cannot create", pattern, errno);
    std::filesystem::path temp = pattern;
    // mkostemp makes the file private (0600); the target is an ordinary file.
    ::fchmod(fd, 0644);

    // From here on the temporary file is ours to remove if anything goes wrong.
    auto fail = [&](const std::string& what, const std::filesystem::path& file,
                    int error) -> Result<void> {
        ::unlink(temp.c_str());
        return Failure(what, file, error);
    };
    if (!WriteAll(fd, bytes)) {
        int error = errno;
        ::close(fd);
        return fail("cannot write", temp, error);
    }
    const bool durable = !IsInScratchFolder(target);
    if (durable) syncCount.fetch_add(1, std::memory_order_relaxed);
    if (durable && ::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        return fail("cannot flush", temp, error);
    }
    if (::close(fd) != 0) return fail("cannot close", temp, errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("cannot replace", target, errno);
    if (durable) SyncFolder(folder);
    return {};
}

}  // namespace engine
