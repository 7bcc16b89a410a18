#include "blessings/blessings_components.h"

#include "blessings/item_manager.h"

void RegisterBlessingsComponents(engine::ComponentFactory& factory) {
    factory.Register<ItemManager>("ItemManager");
}
