/*
 * Fills the status panel: stat and currency labels, plus the heart and energy bars it hands the
 * player to. Initialize and InitializeWith subscribe first and then pull the current values,
 * because the events only report later changes. Stats are refreshed as a group through Stat and
 * rounded, currencies arrive one by one from ItemManager, and both reach their label through an
 * AnimatedCurrencyDisplay kept in a Counter. The first value is set at once and later ones are
 * animated.
 */
#include "presentation/hud/status_info_popup_ui.h"

#include <cmath>

#include "blessings/item_manager.h"
#include "combat/player/player.h"
#include "combat/stats/attribute_system.h"
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "presentation/hud/animated_currency_display.h"
#include "presentation/hud/energy_bar_ui.h"
#include "presentation/hud/health_shield_bar_ui.h"

namespace {

template <class T>
T* Below(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = root.FindDescendant(name);
    return found ? found->GetComponent<T>() : nullptr;
}

// nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5 gives
// 2 and 3.5 gives 4.
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void StatusInfoPopupUI::Awake() {
    FindParts();
}

void StatusInfoPopupUI::FindParts() {
    // The search runs once, even if it finds little: a child added later is not picked up, while a
    // part assigned beforehand is kept.
    if (found_) return;
    found_ = true;
    engine::GameObject& root = gameObject();
    if (!healthShieldUI) healthShieldUI = Below<HealthShieldBarUI>(root, "HealthShieldBar");
    if (!energyUI) energyUI = Below<EnergyBarUI>(root, "EnergyBar");
    if (!attackText) attackText = Below<engine::ui::Text>(root, "Attack");
    if (!defenceRateText) defenceRateText = Below<engine::ui::Text>(root, "DefenceRate");
    if (!criticalRateText) criticalRateText = Below<engine::ui::Text>(root, "CriticalRate");
    if (!criticalDamageRateText)
        criticalDamageRateText = Below<engine::ui::Text>(root, "CriticalDamage");
    if (!goldText) goldText = Below<engine::ui::Text>(root, "Gold");
    if (!keyText) keyText = Below<engine::ui::Text>(root, "Key");
    if (!pickaxeText) pickaxeText = Below<engine::ui::Text>(root, "Pickaxe");
}

// A null player is logged and leaves the previous binding in place.
void StatusInfoPopupUI::Initialize(Player* player) {
    if (!player) {
        engine::Log::Error(gameObject().name(), " 초기화 실패: 대상 플레이어가 null입니다!");
        return;
    }
    targetPlayer_ = player;
    // Drops a source left by InitializeWith, which Stat would otherwise prefer to the player.
    stats_ = nullptr;
    Subscribe();
    InitializeUI();
}

// Stats come from the given function instead of a player; the heart and energy bars are not bound
// here.
void StatusInfoPopupUI::InitializeWith(StatSource stats) {
    stats_ = std::move(stats);
    Subscribe();
    UpdateAllStatTexts();
    if (ItemManager* items = ItemManager::TryGetInstance()) {
        UpdateGoldText(items->Gold());
        UpdateKeyText(items->Keys());
        UpdatePickaxeText(items->Pickaxes());
    }
}

void StatusInfoPopupUI::Subscribe() {
    FindParts();
    // Without this a second Initialize would register the handlers twice, and the overwritten ids
    // could no longer be removed.
    Unsubscribe();
    if (auto* events = EventManager::TryGetInstance())
        statsHandler_ = events->OnStatsRecalculated.Add([this] { UpdateAllStatTexts(); });
    if (ItemManager* items = ItemManager::TryGetInstance()) {
        goldHandler_ = items->OnGoldChanged.Add([this](int amount) { UpdateGoldText(amount); });
        keyHandler_ = items->OnKeysChanged.Add([this](int amount) { UpdateKeyText(amount); });
        pickaxeHandler_ =
            items->OnPickaxesChanged.Add([this](int amount) { UpdatePickaxeText(amount); });
    }
    subscribed_ = true;
}

void StatusInfoPopupUI::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (auto* events = EventManager::TryGetInstance())
        events->OnStatsRecalculated.Remove(statsHandler_);
    if (ItemManager* items = ItemManager::TryGetInstance()) {
        items->OnGoldChanged.Remove(goldHandler_);
        items->OnKeysChanged.Remove(keyHandler_);
        items->OnPickaxesChanged.Remove(pickaxeHandler_);
    }
}

void StatusInfoPopupUI::OnDestroy() {
    Unsubscribe();
}

void StatusInfoPopupUI::InitializeUI() {
    Player* player = targetPlayer_.get();
    if (healthShieldUI) healthShieldUI->Initialize(player);
    if (energyUI) energyUI->Initialize(player);
    UpdateAllStatTexts();
    if (ItemManager* items = ItemManager::TryGetInstance()) {
        UpdateGoldText(items->Gold());
        UpdateKeyText(items->Keys());
        UpdatePickaxeText(items->Pickaxes());
    }
}

// Tries the source given to InitializeWith, then the bound player, then the game's character 0,
// which serves while no player is bound or the bound one is gone. Without attributes it answers 0.
float StatusInfoPopupUI::Stat(StatType type) {
    if (stats_) return stats_(type);
    Player* player = targetPlayer_.get();
    if (!player)
        if (GameManager* game = GameManager::TryGetInstance())
            player = game->GetCharacterByIndex(0);
    AttributeSystem* attributes = player ? player->attributeSystem() : nullptr;
    return attributes ? attributes->GetCalculateStat(type) : 0.0f;
}

void StatusInfoPopupUI::UpdateAllStatTexts() {
    UpdateStatText(attackText.get(), attack_, RoundHalfEven(Stat(StatType::Attack)));
    UpdateStatText(defenceRateText.get(), defenceRate_, RoundHalfEven(Stat(StatType::DefenceRate)));
    UpdateStatText(criticalRateText.get(), criticalRate_,
                   RoundHalfEven(Stat(StatType::CriticalRate)));
    UpdateStatText(criticalDamageRateText.get(), criticalDamage_,
                   RoundHalfEven(Stat(StatType::CriticalDamage)));
}

// The Counter caches the display, so a Counter must stay with one label. An empty reference
// triggers a new lookup, and a display already on the label is preferred to adding a second.
AnimatedCurrencyDisplay* StatusInfoPopupUI::TryGetDisplay(engine::ui::Text* label,
                                                          Counter& counter) {
    if (!label) return nullptr;
    if (!counter.display) {
        AnimatedCurrencyDisplay* display = label->GetComponent<AnimatedCurrencyDisplay>();
        if (!display) display = &label->gameObject().AddComponent<AnimatedCurrencyDisplay>();
        counter.display = display;
    }
    return counter.display.get();
}

// Compares rounded values, since a recalculation refreshes all four stats: 12.4 to 11.8 stays 12
// and starts nothing, 12.4 to 12.6 animates to 13. A rebind does not reset initialized, so a new
// player's changed values are animated too.
void StatusInfoPopupUI::UpdateStatText(engine::ui::Text* label, Counter& counter, int value) {
    AnimatedCurrencyDisplay* display = TryGetDisplay(label, counter);
    if (!display) return;
    if (!counter.initialized) {
        display->SetValueInstant(value);
        counter.initialized = true;
    } else if (value != counter.previous) {
        display->AnimateTo(value);
    }
    counter.previous = value;
}

// Makes no comparison with a previous amount: after the first call each amount goes to AnimateTo,
// even an unchanged one after a rebind.
void StatusInfoPopupUI::UpdateCurrency(engine::ui::Text* label, Counter& counter, int amount) {
    AnimatedCurrencyDisplay* display = TryGetDisplay(label, counter);
    if (!display) return;
    if (!counter.initialized) {
        display->SetValueInstant(amount);
        counter.initialized = true;
    } else {
        display->AnimateTo(amount);
    }
}

void StatusInfoPopupUI::UpdateGoldText(int amount) {
    UpdateCurrency(goldText.get(), gold_, amount);
}

void StatusInfoPopupUI::UpdateKeyText(int amount) {
    UpdateCurrency(keyText.get(), keys_, amount);
}

void StatusInfoPopupUI::UpdatePickaxeText(int amount) {
    UpdateCurrency(pickaxeText.get(), pickaxes_, amount);
}
