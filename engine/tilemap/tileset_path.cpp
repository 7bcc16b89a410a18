#include "engine/tilemap/tileset_path.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/util/text.h"

namespace engine::tilemap_detail {

namespace {

namespace fs = std::filesystem;

// Whether `path` is `root` or lies below it, comparing whole components.
bool IsInside(const fs::path& path, const fs::path& root) {
    fs::path relative = path.lexically_relative(root);
    if (relative.empty()) return false;
    auto first = relative.begin();
    return first == relative.end() || *first != "..";
}

Error Refused(std::string_view source, const std::string& why) {
    return Error("external tileset " + Quoted(source) + " " + why, ErrorKind::InvalidArgument);
}

}  // namespace

Result<fs::path> ResolveTilesetPath(const fs::path& mapFile, std::string_view source,
                                    const fs::path& contentRoot) {
    if (source.empty()) return Refused(source, "has an empty path");
    std::string portable(source);
    std::replace(portable.begin(), portable.end(), '\\', '/');
    fs::path reference(portable);
    // A drive letter ("C:/...") is absolute on the editor's machine even though it is
    // not here.
    bool driveLetter = portable.size() >= 2 && portable[1] == ':';
    if (reference.is_absolute() || reference.has_root_path() || driveLetter)
        return Refused(source, "has an absolute path; give it relative to the map");

    std::error_code error;
    fs::path mapFolder = fs::absolute(mapFile, error).parent_path();
    if (error)
        return Error("cannot resolve the folder of " + mapFile.string() + ": " + error.message());
    fs::path root = contentRoot.empty() ? mapFolder : fs::absolute(contentRoot, error);
    if (error) return Error("cannot resolve " + contentRoot.string() + ": " + error.message());
    root = root.lexically_normal();
    // "a/b/" ends in an empty name, which would not compare equal to "a/b".
    if (!root.has_filename() && root != root.root_path()) root = root.parent_path();

    fs::path resolved = (mapFolder / reference).lexically_normal();
    if (!IsInside(resolved, root))
        return Refused(source, "leaves the folder " + root.string() + "; keep tilesets inside it");

    // The lexical test passed; a symbolic link on the way may still lead elsewhere.
    fs::path realRoot = fs::weakly_canonical(root, error);
    if (!error) {
        fs::path realFile = fs::weakly_canonical(resolved, error);
        if (!error && !IsInside(realFile, realRoot))
            return Refused(source,
                           "leads out of the folder " + root.string() + " through a symbolic link");
    }
    return resolved;
}

}  // namespace engine::tilemap_detail
