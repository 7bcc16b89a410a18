/*
 * Renames a save file to a free name beside it, built from the UTC second of the failure, and
 * gives back the new path or an error.
 */
#include "core/save/unreadable_save.h"

#include <ctime>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxNameAttempts = 100;

}  // namespace

fs::path UnreadableSaveName(const fs::path& file, std::chrono::system_clock::time_point moment) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%dT%H%M%SZ", &utc);
    fs::path aside = file;
    aside += std::string(".corrupt-") + stamp;
    return aside;
}

engine::Result<fs::path> SetUnreadableSaveAside(const fs::path& file,
                                                std::chrono::system_clock::time_point moment) {
    const fs::path base = UnreadableSaveName(file, moment);
    // The first attempt uses the bare name, the later ones "-2" up to "-100".
    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        fs::path target = base;
        if (attempt > 1) target += "-" + std::to_string(attempt);
        std::error_code ec;
        // A POSIX rename silently replaces an existing target, so the name is tested first;
        // symlink_status does not follow links, so even a dangling link counts as taken.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        fs::rename(file, target, ec);
        if (ec) {
            return engine::Error("cannot move " + file.string() + " to " + target.string() + ": " +
                                 ec.message());
        }
        return target;
    }
    return engine::Error("cannot move " + file.string() + " aside: every name like " +
                         base.string() + " is taken");
}
