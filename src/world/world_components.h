#pragma once

namespace engine {
class ComponentFactory;
}

// Makes the dungeon world's component kinds nameable in scene and template files.
void RegisterWorldComponents(engine::ComponentFactory& factory);
