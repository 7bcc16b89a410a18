#pragma once

#include <functional>

#include "combat/stats/stat_type.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"

namespace engine::ui {
class Text;
}
class AnimatedCurrencyDisplay;
class EnergyBarUI;
class HealthShieldBarUI;
class Player;

// The HUD's status panel: hearts and energy, four stats rounded half to even (26.5 shows 26,
// 27.5 shows 28) and the run's gold, keys and pickaxes, each number through its counter.
// Parts are found at wake by name among the children when not given: "HealthShieldBar",
// "EnergyBar", and the labels "Attack", "DefenceRate", "CriticalRate", "CriticalDamage",
// "Gold", "Key", "Pickaxe" (each a Text, anywhere below the panel).
class StatusInfoPopupUI : public engine::Component {
  public:
    using StatSource = std::function<float(StatType)>;

    engine::Ref<HealthShieldBarUI> healthShieldUI;
    engine::Ref<EnergyBarUI> energyUI;
    engine::Ref<engine::ui::Text> attackText, defenceRateText, criticalRateText,
        criticalDamageRateText;
    engine::Ref<engine::ui::Text> goldText, keyText, pickaxeText;

    // Called for each new player 0: the handlers are taken off before they are added, so a
    // swap never doubles them.
    void Initialize(Player* player);
    // The stats read from `stats` instead of a player (the bars are left as they are).
    void InitializeWith(StatSource stats);
    void InitializeUI();
    void UpdateAllStatTexts();
    void UpdateGoldText(int amount);
    void UpdateKeyText(int amount);
    void UpdatePickaxeText(int amount);

    Player* targetPlayer() const { return targetPlayer_.get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    struct Counter {
        engine::Ref<AnimatedCurrencyDisplay> display;
        bool initialized = false;
        int previous = 0;
    };
    void FindParts();
    void Subscribe();
    void Unsubscribe();
    AnimatedCurrencyDisplay* TryGetDisplay(engine::ui::Text* label, Counter& counter);
    void UpdateStatText(engine::ui::Text* label, Counter& counter, int value);
    void UpdateCurrency(engine::ui::Text* label, Counter& counter, int amount);
    float Stat(StatType type);

    engine::Ref<Player> targetPlayer_;
    StatSource stats_;
    Counter attack_, defenceRate_, criticalRate_, criticalDamage_;
    Counter gold_, keys_, pickaxes_;
    engine::HandlerId statsHandler_{}, goldHandler_{}, keyHandler_{}, pickaxeHandler_{};
    bool subscribed_ = false;
    bool found_ = false;
};
