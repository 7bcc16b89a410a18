/*
 * Adds one player to the mail operator list of a local backend store, straight from the command
 * line. The arguments are checked first, then the store file is found, opened and given its
 * schema, and only then is the operator written. A failed step writes one message to err and ends
 * the command, so the confirmation on out appears only after the write succeeded.
 */
#include "app/server_admin_command.h"

#include <filesystem>
#include <ostream>

#include "engine/backend/local/local_backend.h"
#include "engine/backend/local/local_schema.h"
#include "engine/backend/local/sqlite_database.h"
#include "engine/backend/local/utc_timestamp.h"
#include "server/mail_module.h"

namespace tessera {

namespace {

constexpr const char* kAdminUsage = "usage: tessera server admin add PLAYER_ID --data-dir D\n";

}  // namespace

std::optional<int> RunServerAdminCommandLine(const std::vector<std::string>& args,
                                             std::ostream& out, std::ostream& err) {
    // The size test comes first so that args[0] and args[1] exist. An empty optional leaves err
    // untouched, and the caller can try another command.
    if (args.size() < 2 || args[0] != "server" || args[1] != "admin") return std::nullopt;
    // Exactly six arguments in fixed order pass, as in server admin add p1 --data-dir d. An id
    // starting with "--" is refused, so an option is not taken for a player.
    if (args.size() != 6 || args[2] != "add" || args[3].rfind("--", 0) == 0 ||
        args[4] != "--data-dir" || args[5].empty()) {
        err << "tessera: 'server admin' takes 'add PLAYER_ID --data-dir D'\n" << kAdminUsage;
        return 2;
    }
    const std::string& playerId = args[3];
    const std::filesystem::path file =
        std::filesystem::path(args[5]) / engine::kLocalBackendFileName;
    // With an error code the check does not throw; a path that cannot be examined is reported like
    // a missing store.
    std::error_code error;
    // The store is never made here: an operator is always a player the backend already has.
    if (!std::filesystem::is_regular_file(file, error)) {
        err << "tessera: server admin add: no backend store at '" << file.string()
            << "'; the player must have signed in with that data folder first\n";
        return 1;
    }
    auto database = engine::SqliteDatabase::Open(file);
    if (!database) {
        err << "tessera: server admin add: " << database.error().message << "\n";
        return 1;
    }
    if (auto schema = engine::CreateLocalSchema(*database.value()); !schema) {
        err << "tessera: server admin add: " << schema.error().message << "\n";
        return 1;
    }
    auto added = server::AddMailOperator(*database.value(), playerId, engine::UtcTimestampNow());
    if (!added) {
        err << "tessera: server admin add refused: " << added.error().message << "\n";
        return 1;
    }
    out << "operator " << playerId << " added\n";
    return 0;
}

}  // namespace tessera
