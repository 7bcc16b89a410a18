#pragma once

#include "engine/core/template_library.h"

// Lets scene and template files name every component of the game, from every subsystem.
// Everything that loads shipped content (the program, its commands, benchmarks, fuzzers and
// the tests of the whole content) registers through here, so a new subsystem is added once.
void RegisterGameComponents(engine::ComponentFactory& factory);
