/*
 * Registers the component kinds that shop and character select layouts can name. A kind pairs a
 * plain struct, whose initializers are the defaults for its fields, with a lambda that adds the
 * component to the object and copies the values over. Where values need checking, a Check overload
 * for the struct adds warnings to the read report but leaves the values as they are. What is
 * copied for child objects is paths, not references; the components look the children up
 * themselves.
 */
#include "presentation/shop/shop_components.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/data/enum_names.h"
#include "engine/core/game_object.h"
#include "presentation/character_select/character_select_popup_ui.h"
#include "presentation/character_select/character_select_ui_controller.h"
#include "presentation/shop/npc_shop_popup_ui.h"
#include "presentation/shop/shop_popup_controller.h"
#include "presentation/shop/shop_slot_ui.h"

namespace {

// The parts of a popup's look these layouts set; the rest keep the base's defaults.
struct PopupLookFields {
    std::string closeButton;
    std::string dimImage;
    std::string contentRoot;
    float dimTargetAlpha = 0.8f;
    bool dimClickToClose = true;
    bool cancelCloses = true;
};

// Shared by both popup kinds through their common base. It assigns every look field, so the
// defaults in PopupLookFields replace whatever the component started with.
void ApplyLook(PopupUI& popup, const PopupLookFields& f) {
    popup.closeButtonPath = f.closeButton;
    popup.dimImagePath = f.dimImage;
    popup.contentRootPath = f.contentRoot;
    // NaN or infinity falls back to 0.8, the same number as the field's initializer; change the
    // two together. CheckLook reports the same case, so the replacement does not go unnoticed.
    popup.dimTargetAlpha = std::isfinite(f.dimTargetAlpha) ? f.dimTargetAlpha : 0.8f;
    popup.dimClickToClose = f.dimClickToClose;
    popup.cancelCloses = f.cancelCloses;
}

void CheckLook(const PopupLookFields& f, engine::JsonReadReport& report) {
    if (!std::isfinite(f.dimTargetAlpha))
        report.warnings.push_back("dimTargetAlpha: expected a number");
}

// The field list names the inherited look fields as well as the three added here.
struct ShopPopupFields : PopupLookFields {
    std::string goldText;
    std::string keyText;
    std::string pickaxeText;
    TESSERA_FIELDS(closeButton, dimImage, contentRoot, dimTargetAlpha, dimClickToClose,
                   cancelCloses, goldText, keyText, pickaxeText)
};

// Overloads are picked by the struct's type, so this kind needs its own even though it just
// forwards to the shared look check.
void Check(ShopPopupFields& f, engine::JsonReadReport& report) {
    CheckLook(f, report);
}

struct ShopControllerFields {
    LootTableID shopItemPool = LootTableID::Shop_Item_Pool;
    TESSERA_FIELDS(shopItemPool)
};

void Check(ShopControllerFields& f, engine::JsonReadReport& report) {
    // None is reported but not replaced: the controller still receives it as its pool id.
    if (f.shopItemPool == LootTableID::None)
        report.warnings.push_back("shopItemPool: expected a loot table, got None");
}

struct ShopSlotFields {
    std::string defaultSlotSprite;
    std::string soldOutSprite;
    // The builder copies this over the slot's own initializer, so for slots made from a layout
    // this default is the one that counts.
    std::string nameTable = "LuStringTable";
    TESSERA_FIELDS(defaultSlotSprite, soldOutSprite, nameTable)
};

// Adds no fields of its own; being a separate type gives the kind its own field list and Check
// overload.
struct CharacterSelectPopupFields : PopupLookFields {
    TESSERA_FIELDS(closeButton, dimImage, contentRoot, dimTargetAlpha, dimClickToClose,
                   cancelCloses)
};

void Check(CharacterSelectPopupFields& f, engine::JsonReadReport& report) {
    CheckLook(f, report);
}

struct CharacterSelectFields {
    std::string slotContainer;
    std::vector<CharacterSelectUIController::SlotPath> slots;
    std::string subNameText, nameText, passiveTitleText, passiveDescriptionText, activeTitleText,
        activeDescriptionText, confirmButton;
    // Goes into the string database next to the character entries, even when there are no entries.
    std::string stringTable = "CharacterSelect";
    std::vector<CharacterSelectStringDatabase::CharacterInfoEntry> characters;
    TESSERA_FIELDS(slotContainer, slots, subNameText, nameText, passiveTitleText,
                   passiveDescriptionText, activeTitleText, activeDescriptionText, confirmButton,
                   stringTable, characters)
};

void Check(CharacterSelectFields& f, engine::JsonReadReport& report) {
    // The index goes into the message to point at the entry: a bad type in the third slot reads
    // "slots[2].playerType". The entry stays in the list.
    for (size_t i = 0; i < f.slots.size(); ++i)
        if (!CharacterSelectUIController::IsValidType(f.slots[i].playerType))
            report.warnings.push_back("slots[" + std::to_string(i) +
                                      "].playerType: expected Warrior, Mage or Archer");
}

}  // namespace

void RegisterShopAndCharacterSelectComponents(engine::ComponentFactory& factory) {
    engine::RegisterFieldsKind<ShopPopupFields>(
        factory, "NPCShopPopupUI", [](engine::GameObject& object, const ShopPopupFields& f) {
            auto& popup = object.AddComponent<NPCShopPopupUI>();
            ApplyLook(popup, f);
            // The texts themselves stay unset here; NPCShopPopupUI::InitializeIfNeeded finds them
            // from these paths.
            popup.goldTextPath = f.goldText;
            popup.keyTextPath = f.keyText;
            popup.pickaxeTextPath = f.pickaxeText;
        });
    engine::RegisterFieldsKind<ShopControllerFields>(
        factory, "ShopPopupController",
        [](engine::GameObject& object, const ShopControllerFields& f) {
            // Just the id is set. The controller's direct table pointer stays null, so its Pool()
            // looks the table up by this id.
            object.AddComponent<ShopPopupController>().shopItemPoolID = f.shopItemPool;
        });
    engine::RegisterFieldsKind<ShopSlotFields>(
        factory, "ShopSlotUI", [](engine::GameObject& object, const ShopSlotFields& f) {
            auto& slot = object.AddComponent<ShopSlotUI>();
            slot.defaultSlotSprite = f.defaultSlotSprite;
            slot.soldOutSprite = f.soldOutSprite;
            slot.nameTable = f.nameTable;
        });
    engine::RegisterFieldsKind<CharacterSelectPopupFields>(
        factory, "CharacterSelectPopupUI",
        [](engine::GameObject& object, const CharacterSelectPopupFields& f) {
            ApplyLook(object.AddComponent<CharacterSelectPopupUI>(), f);
        });
    engine::RegisterFieldsKind<CharacterSelectFields>(
        factory, "CharacterSelectUIController",
        [](engine::GameObject& object, const CharacterSelectFields& f) {
            auto& controller = object.AddComponent<CharacterSelectUIController>();
            controller.slotContainerPath = f.slotContainer;
            controller.slotPaths = f.slots;
            controller.subNamePath = f.subNameText;
            controller.namePath = f.nameText;
            controller.passiveTitlePath = f.passiveTitleText;
            controller.passiveDescriptionPath = f.passiveDescriptionText;
            controller.activeTitlePath = f.activeTitleText;
            controller.activeDescriptionPath = f.activeDescriptionText;
            controller.confirmButtonPath = f.confirmButton;
            controller.stringDatabase.table = f.stringTable;
            controller.stringDatabase.entries = f.characters;
            // Derived from the list rather than read from the layout: without character entries
            // the controller is told it has no string database, whatever the table name says.
            controller.hasStringDatabase = !f.characters.empty();
        });
}
