#pragma once

namespace engine {
class ComponentFactory;
}

// The settings and language popups, their slots, the locale fonts, the key that opens the
// settings, and the small components beside them.
void RegisterSettingsComponents(engine::ComponentFactory& factory);
