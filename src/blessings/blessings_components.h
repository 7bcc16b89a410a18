#pragma once

#include "engine/core/template_library.h"

class ItemKindTable;

// The component kinds of blessings and items that scenes and templates may name. Also adds
// the layer's item kinds to the data registry's shared kind table.
void RegisterBlessingsComponents(engine::ComponentFactory& factory);
// The item kinds of this layer: "ConsumableItem", "CurrencyItem", "InventoryItem",
// "StarDustItem".
void RegisterBlessingsItemKinds(ItemKindTable& table);
