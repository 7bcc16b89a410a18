/*
 * Maps component names to C++ components for the factory. Three kinds are registered directly,
 * without a record. For the others a small record holds the defaults and the field list, the two
 * Check overloads add warnings for bad values, and a builder lambda adds the component to the
 * object and copies the record into it. Since that copy overwrites the component's own values, the
 * record's defaults are the ones that count for an object built here.
 */
#include "presentation/hud/hud_components.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/hex_color.h"
#include "presentation/feedback/damage_number_manager.h"
#include "presentation/feedback/item_pickup_icon.h"
#include "presentation/hud/animated_currency_display.h"
#include "presentation/hud/energy_bar_ui.h"
#include "presentation/hud/fixed_canvas_manager.h"
#include "presentation/hud/health_shield_bar_ui.h"
#include "presentation/hud/status_info_popup_ui.h"
#include "presentation/messages/in_game_message_manager.h"
#include "presentation/messages/in_game_message_trigger.h"
#include "presentation/messages/world_space_canvas_root.h"

namespace {

// These defaults repeat those of HealthShieldBarUI and overwrite them on build, so a default
// changed there alone has no effect on bars built here. A new sprite needs a member, an entry in
// TESSERA_FIELDS and a copy in the builder.
struct HeartFields {
    std::string fullHeartSprite = "UI_Heart_Full";
    std::string halfHeartSprite = "UI_Heart_Half";
    std::string fullHalfHeartSprite = "UI_Heart_HalfContainer_Full";
    std::string emptyHeartSprite = "UI_Heart_Empty";
    std::string emptyHalfHeartSprite = "UI_Heart_HalfContainer_Empty";
    std::string fullShieldSprite = "UI_Shield_Full";
    std::string halfShieldSprite = "UI_Shield_Half";
    std::string emptyHalfShieldSprite = "UI_Heart_HalfContainer_EmptyShield";
    std::string fullHalfShieldSprite = "UI_Heart_HalfContainer_FullShield";
    TESSERA_FIELDS(fullHeartSprite, halfHeartSprite, fullHalfHeartSprite, emptyHeartSprite,
                   emptyHalfHeartSprite, fullShieldSprite, halfShieldSprite, emptyHalfShieldSprite,
                   fullHalfShieldSprite)
};

struct EnergyFields {
    float energyPerIcon = 10;
    TESSERA_FIELDS(energyPerIcon)
};

// Only warns and leaves the value in the record as it is. The negated comparison also catches NaN,
// which a test for energyPerIcon <= 0 would let through.
void Check(EnergyFields& f, engine::JsonReadReport& report) {
    if (!(f.energyPerIcon > 0))
        report.warnings.push_back("energyPerIcon: expected a number above 0");
}

// Applies to labels that are given an AnimatedCurrencyDisplay by name. StatusInfoPopupUI uses such
// a display when the label has one and otherwise adds one with the class's own defaults.
struct CounterFields {
    float diffDisplayDuration = 0.5f;
    float diffFadeDuration = 0.15f;
    float scaleUpDuration = 0.1f;
    float scaleDownDuration = 0.15f;
    float scaleBoost = 0.3f;
    TESSERA_FIELDS(diffDisplayDuration, diffFadeDuration, scaleUpDuration, scaleDownDuration,
                   scaleBoost)
};

struct NumberFields {
    int preloadCount = 6;
    float defaultYOffset = 1.1f;
    TESSERA_FIELDS(preloadCount, defaultYOffset)
};

struct IconFields {
    int preloadCount = 5;
    TESSERA_FIELDS(preloadCount)
};

// defaultYOffset is held separately here and in NumberFields, so changing the 1.1 in one leaves
// the other as it is.
struct MessageFields {
    int preloadCount = 2;
    std::string stringTableName = "LuStringTable";
    float defaultYOffset = 1.1f;
    TESSERA_FIELDS(preloadCount, stringTableName, defaultYOffset)
};

// messageColor stays text in the record and becomes a colour only in the builder, which lets Check
// report a bad string under its field name.
struct TriggerFields {
    std::string localizationKey;
    std::string fallbackMessage;
    bool useLocalization = true;
    std::string messageColor = "#FFEB04";
    float verticalOffset = 1.1f;
    bool showOnce = false;
    TESSERA_FIELDS(localizationKey, fallbackMessage, useLocalization, messageColor, verticalOffset,
                   showOnce)
};

// Tests with the same ParseHexColor the builder uses, so a string that draws this warning is also
// one the builder does not apply.
void Check(TriggerFields& f, engine::JsonReadReport& report) {
    if (!engine::ParseHexColor(f.messageColor))
        report.warnings.push_back("messageColor: expected \"#rrggbb\" or \"#rrggbbaa\"");
}

}  // namespace

void RegisterHudComponents(engine::ComponentFactory& factory) {
    // The strings are the factory's names for the kinds, separate from the class names: a renamed
    // class can keep its string, while a changed string no longer matches data that uses the old
    // one.
    factory.Register<FixedCanvasManager>("FixedCanvasManager");
    factory.Register<StatusInfoPopupUI>("StatusInfoPopupUI");
    factory.Register<WorldSpaceCanvasRoot>("WorldSpaceCanvasRoot");
    engine::RegisterFieldsKind<HeartFields>(
        factory, "HealthShieldBarUI", [](engine::GameObject& object, const HeartFields& f) {
            // The component exists before the assignments below, so code running inside
            // AddComponent would see its own defaults. The bar's Awake looks up images and reads
            // no sprite name, so this order does not matter to it.
            auto& bar = object.AddComponent<HealthShieldBarUI>();
            bar.fullHeartSprite = f.fullHeartSprite;
            bar.halfHeartSprite = f.halfHeartSprite;
            bar.fullHalfHeartSprite = f.fullHalfHeartSprite;
            bar.emptyHeartSprite = f.emptyHeartSprite;
            bar.emptyHalfHeartSprite = f.emptyHalfHeartSprite;
            bar.fullShieldSprite = f.fullShieldSprite;
            bar.halfShieldSprite = f.halfShieldSprite;
            bar.emptyHalfShieldSprite = f.emptyHalfShieldSprite;
            bar.fullHalfShieldSprite = f.fullHalfShieldSprite;
        });
    engine::RegisterFieldsKind<EnergyFields>(
        factory, "EnergyBarUI", [](engine::GameObject& object, const EnergyFields& f) {
            object.AddComponent<EnergyBarUI>().energyPerIcon = f.energyPerIcon;
        });
    engine::RegisterFieldsKind<CounterFields>(
        factory, "AnimatedCurrencyDisplay", [](engine::GameObject& object, const CounterFields& f) {
            auto& counter = object.AddComponent<AnimatedCurrencyDisplay>();
            counter.diffDisplayDuration = f.diffDisplayDuration;
            counter.diffFadeDuration = f.diffFadeDuration;
            counter.scaleUpDuration = f.scaleUpDuration;
            counter.scaleDownDuration = f.scaleDownDuration;
            counter.scaleBoost = f.scaleBoost;
        });
    engine::RegisterFieldsKind<NumberFields>(
        factory, "DamageNumberManager", [](engine::GameObject& object, const NumberFields& f) {
            auto& numbers = object.AddComponent<DamageNumberManager>();
            numbers.preloadCount = f.preloadCount;
            numbers.defaultYOffset = f.defaultYOffset;
        });
    engine::RegisterFieldsKind<IconFields>(
        factory, "ItemPickupIconManager", [](engine::GameObject& object, const IconFields& f) {
            object.AddComponent<ItemPickupIconManager>().preloadCount = f.preloadCount;
        });
    engine::RegisterFieldsKind<MessageFields>(
        factory, "InGameMessageManager", [](engine::GameObject& object, const MessageFields& f) {
            auto& messages = object.AddComponent<InGameMessageManager>();
            messages.preloadCount = f.preloadCount;
            messages.stringTableName = f.stringTableName;
            messages.defaultYOffset = f.defaultYOffset;
        });
    engine::RegisterFieldsKind<TriggerFields>(
        factory, "InGameMessageTrigger", [](engine::GameObject& object, const TriggerFields& f) {
            auto& trigger = object.AddComponent<InGameMessageTrigger>();
            trigger.localizationKey = f.localizationKey;
            trigger.fallbackMessage = f.fallbackMessage;
            trigger.useLocalization = f.useLocalization;
            // value_or reads the trigger's current colour, so a string that fails to parse leaves
            // it unchanged.
            trigger.messageColor =
                engine::ParseHexColor(f.messageColor).value_or(trigger.messageColor);
            trigger.verticalOffset = f.verticalOffset;
            trigger.showOnce = f.showOnce;
        });
}
