#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

// `tessera mail global|personal --subject S --body B --data-dir D`: calls the mailbox's
// server function as the data folder's backend player (signing it in as the game does),
// printing "player <id>" and then the server's reply. A refused call prints the reason on
// stderr and exits 1; a malformed command line exits 2. None when `args` is another command.
std::optional<int> RunMailCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                      std::ostream& err);

}  // namespace tessera
