/*
 * File operations confined to one root folder. Each takes a path relative to the root and passes
 * it through Resolve before touching the disk, returning the refusal as its error (Exists just
 * answers false). Failures come back as results built from error codes, with a missing file told
 * apart from other failures by its kind.
 */
#include "engine/util/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "engine/util/atomic_file.h"
#include "engine/util/read_file.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

Error FileError(const std::string& what, const fs::path& file, const std::error_code& ec) {
    ErrorKind kind =
        ec == std::errc::no_such_file_or_directory ? ErrorKind::NotFound : ErrorKind::Failed;
    return Error(what + " " + file.string() + ": " + ec.message(), kind);
}

Error NotFound(const fs::path& file) {
    return Error("no such file: " + file.string(), ErrorKind::NotFound);
}

// Folders that already exist are not an error.
Result<void> EnsureParent(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return FileError("cannot create folder", file.parent_path(), ec);
    return {};
}

}  // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

// Judges the path by its text alone, so it works for files that do not exist yet.
Result<fs::path> DataFolder::Resolve(const fs::path& relative) const {
    auto refuse = [&](std::string_view why) {
        return Error("refused data path \"" + relative.string() + "\": " + std::string(why),
                     ErrorKind::InvalidArgument);
    };
    const std::string& text = relative.native();
    // System calls stop at a NUL, so the file opened would have a shorter name than the one
    // checked here.
    if (text.find('\0') != std::string::npos) return refuse("contains a NUL character");
    // Joining an absolute path with / would discard root_ altogether.
    if (relative.has_root_path()) return refuse("absolute paths are not allowed");
    bool namesSomething = false;
    for (const fs::path& part : relative) {
        // Compares whole components: "a..b" passes, while "saves/../x" is refused even though it
        // would stay inside the root.
        if (part == "..") return refuse("\"..\" is not allowed");
        if (!part.empty() && part != ".") namesSomething = true;
    }
    // An empty path or "." would resolve to the root itself, and Delete would then remove the
    // whole data folder.
    if (!namesSomething) return refuse("it names no file");
    return root_ / relative;
}

bool DataFolder::Exists(const fs::path& relative) const {
    Result<fs::path> path = Resolve(relative);
    std::error_code ec;
    return path && fs::exists(path.value(), ec);
}

Result<std::string> DataFolder::ReadText(const fs::path& relative) const {
    Result<fs::path> path = Resolve(relative);
    if (!path) return path.error();
    return ReadFile(path.value());
}

Result<void> DataFolder::WriteAtomic(const fs::path& relative, std::string_view bytes) const {
    Result<fs::path> path = Resolve(relative);
    if (!path) return path.error();
    return WriteFileAtomic(path.value(), bytes);
}

Result<void> DataFolder::Move(const fs::path& from, const fs::path& to) const {
    Result<fs::path> source = Resolve(from);
    if (!source) return source.error();
    Result<fs::path> target = Resolve(to);
    if (!target) return target.error();
    std::error_code ec;
    // symlink_status looks at the link and not its target, so a dangling link can still be moved.
    // Checking before EnsureParent keeps a missing source from leaving new empty folders behind.
    if (!fs::exists(fs::symlink_status(source.value(), ec))) return NotFound(source.value());
    if (Result<void> made = EnsureParent(target.value()); !made) return made;
    // Replaces an existing target file. A rename cannot cross file systems; that comes back as an
    // error.
    fs::rename(source.value(), target.value(), ec);
    if (ec) return FileError("cannot move " + source.value().string() + " to", target.value(), ec);
    return {};
}

Result<void> DataFolder::Copy(const fs::path& from, const fs::path& to) const {
    Result<fs::path> source = Resolve(from);
    if (!source) return source.error();
    Result<fs::path> target = Resolve(to);
    if (!target) return target.error();
    std::error_code ec;
    fs::file_status status = fs::status(source.value(), ec);
    if (!fs::exists(status)) return NotFound(source.value());
    if (!fs::is_directory(status)) {
        // A single file is read whole into memory and written atomically, so a reader of the
        // target never sees half a copy. WriteFileAtomic also creates the parent folders.
        Result<std::string> bytes = ReadText(from);
        if (!bytes) return bytes.error();
        return WriteFileAtomic(target.value(), bytes.value());
    }
    if (Result<void> made = EnsureParent(target.value()); !made) return made;
    // Merges into an existing folder: files of the same name are overwritten, others already there
    // stay. Unlike the single-file case this is not atomic, so an error can leave part of the tree
    // copied.
    fs::copy(source.value(), target.value(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return FileError("cannot copy " + source.value().string() + " to", target.value(), ec);
    return {};
}

Result<void> DataFolder::Delete(const fs::path& relative) const {
    Result<fs::path> path = Resolve(relative);
    if (!path) return path.error();
    std::error_code ec;
    // Removes folders with their contents. A path that does not exist is no error, so deleting
    // twice succeeds.
    fs::remove_all(path.value(), ec);
    if (ec) return FileError("cannot delete", path.value(), ec);
    return {};
}

Result<void> DataFolder::CreateDirectories(const fs::path& relative) const {
    Result<fs::path> path = Resolve(relative);
    if (!path) return path.error();
    std::error_code ec;
    fs::create_directories(path.value(), ec);
    if (ec) return FileError("cannot create folder", path.value(), ec);
    return {};
}

// Tries XDG_DATA_HOME, then HOME, then a folder relative to the working directory. An empty
// variable counts as unset, and a relative XDG_DATA_HOME is ignored, as the XDG specification
// asks.
fs::path DefaultDataFolderPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "tessera";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "tessera";
    return fs::path("tessera-data");
}

}  // namespace engine
