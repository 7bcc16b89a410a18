#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

// `tessera server admin add PLAYER_ID --data-dir D`: puts a player of D's backend store on
// the mail operator list, writing the server's table directly (no client call can). An id
// the store does not know, or a folder without a store, is refused with exit 1; a malformed
// command line exits 2. None when `args` is another command.
std::optional<int> RunServerAdminCommandLine(const std::vector<std::string>& args,
                                             std::ostream& out, std::ostream& err);

}  // namespace tessera
