#pragma once

#include "app/command_line.h"

namespace tessera {

// Runs the program as the options say; returns the process exit code.
int RunApp(const AppOptions& options);

}  // namespace tessera
