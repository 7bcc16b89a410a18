#pragma once

#include "engine/core/template_library.h"

// Lets layout files name the shop's and the character select's components.
void RegisterShopAndCharacterSelectComponents(engine::ComponentFactory& factory);
