/*
 * Tries the operator commands in turn before treating the arguments as a game launch; the first
 * that recognises its command supplies the exit code. Game options are parsed only when none did,
 * and a parse error there ends with code 2 and the usage text.
 */
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "app/mail_command.h"
#include "app/server_admin_command.h"
#include "app/server_notices_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Operator commands on the local server's tables, apart from the game's own options.
    if (tessera::IsServerNoticesCommand(args))
        return tessera::RunServerNoticesCommand(args, std::cout, std::cerr);
    // An empty optional means another command; a held 0 still counts as handled and ends the
    // program.
    if (std::optional<int> code = tessera::RunMailCommandLine(args, std::cout, std::cerr))
        return *code;
    if (std::optional<int> code = tessera::RunServerAdminCommandLine(args, std::cout, std::cerr))
        return *code;
    tessera::ParsedCommandLine parsed = tessera::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "tessera: " << parsed.error << "\n" << tessera::UsageText();
        return 2;
    }
    return tessera::RunApp(parsed.options);
}
