/*
 * Inspects paths with stat, which follows symbolic links, and turns the first problem found into a
 * message naming the option. The input and output checks only look; PrepareDataFolder also touches
 * the disk, since it may create the folder and writes a trial file into it.
 */
#include "app/run_paths.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessera {

namespace {

std::string Named(std::string_view option, const std::filesystem::path& path) {
    return std::string(option) + " '" + path.string() + "'";
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The folder a file lands in: "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

std::string CheckInputFile(std::string_view option, const std::filesystem::path& file) {
    struct stat info {};
    if (file.empty()) return std::string(option) + " needs a file name, got ''";
    if (::stat(file.c_str(), &info) != 0)
        return "cannot read " + Named(option, file) + ": " + std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return Named(option, file) + " is " + KindOf(info.st_mode) + ", not a regular file";
    return {};
}

std::string CheckOutputFile(std::string_view option, const std::filesystem::path& file) {
    if (file.empty()) return std::string(option) + " needs a file name, got ''";
    struct stat info {};
    const std::filesystem::path folder = FolderOf(file);
    if (::stat(folder.c_str(), &info) != 0)
        return "cannot write " + Named(option, file) + ": its folder '" + folder.string() +
               "' does not exist (" + std::strerror(errno) + ")";
    if (!S_ISDIR(info.st_mode))
        return "cannot write " + Named(option, file) + ": '" + folder.string() +
               "' is not a folder";
    // A failed stat is no problem here, because an output file need not exist yet.
    if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return "cannot write " + Named(option, file) + ": it is " + KindOf(info.st_mode) +
               ", not a regular file";
    return {};
}

std::string PrepareDataFolder(const std::filesystem::path& folder) {
    const std::string named = Named("--data-dir", folder);
    if (folder.empty()) return "--data-dir needs a folder, got ''";
    struct stat info {};
    bool made = false;
    if (::stat(folder.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) return named + " is " + KindOf(info.st_mode) + ", not a folder";
    } else {
        std::filesystem::path normal = folder.lexically_normal();
        // Without this step the parent of "run/saves/" would come out as "run/saves", the very
        // folder that is missing, instead of "run".
        if (normal.filename().empty()) normal = normal.parent_path();  // "saves/" names "saves"
        const std::filesystem::path parent = FolderOf(normal);
        if (::stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return named + " does not exist and its parent '" + parent.string() +
                   "' is not an existing folder";
        // mkdir makes one level only, which is why the parent had to exist already.
        if (::mkdir(folder.c_str(), 0755) != 0)
            return "cannot create " + named + ": " + std::strerror(errno);
        made = true;
    }
    // The trial write: a small file of our own, removed again at once.
    std::string trial = (folder / ".tessera-write-check-XXXXXX").string();
    // mkstemp replaces the X's inside `trial` with the name it picked, so the unlink below removes
    // exactly this file. It creates a new file and does not open one that is already there.
    int fd = ::mkstemp(trial.data());
    std::string problem;
    if (fd < 0) {
        problem = "cannot write into " + named + ": " + std::strerror(errno);
    } else {
        const char byte = '\n';
        if (::write(fd, &byte, 1) != 1)
            problem = "cannot write into " + named + ": " + std::strerror(errno);
        // Some file systems report a failed write only on close. An earlier write error is kept,
        // as it came first.
        if (::close(fd) != 0 && problem.empty())
            problem = "cannot write into " + named + ": " + std::strerror(errno);
        ::unlink(trial.c_str());
    }
    // Takes back only a folder this call made; one that was there before stays. rmdir removes only
    // empty folders, so the trial file has to be gone by now.
    if (!problem.empty() && made) ::rmdir(folder.c_str());
    return problem;
}

}  // namespace tessera
