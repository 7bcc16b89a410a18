#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tessera::ParsedCommandLine parsed = tessera::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "tessera: " << parsed.error << "\n" << tessera::UsageText();
        return 2;
    }
    return tessera::RunApp(parsed.options);
}
