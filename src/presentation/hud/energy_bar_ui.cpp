/*
 * Shows an energy value as a row of icons whose last one may be partly faded. Bind stores a
 * function that reads the energy and redraws whenever stats are recalculated; UpdateUI turns the
 * value into a target alpha per icon, and Update moves each icon towards its target. The fades_
 * entries match the icons by slot.
 */
#include "presentation/hud/energy_bar_ui.h"

#include <algorithm>
#include <cmath>

#include "combat/player/player.h"
#include "combat/stats/attribute_system.h"
#include "core/event_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

void EnergyBarUI::Awake() {
    // Icons already assigned are kept, and the search is skipped.
    if (!icons.empty()) return;
    if (engine::Transform* parent = transform().Find("Icons"))
        for (engine::GameObject* child : parent->gameObject().children())
            if (auto* image = child->GetComponent<engine::ui::Image>()) icons.emplace_back(image);
}

void EnergyBarUI::Initialize(Player* player) {
    if (!player) {
        Bind({});
        return;
    }
    // The closure holds a Ref and tests it on each read, so a player that has been destroyed reads
    // as 0 energy.
    engine::Ref<Player> held(player);
    Bind([held]() -> float {
        AttributeSystem* stats = held ? held->attributeSystem() : nullptr;
        return stats ? stats->GetCalculateStat(StatType::Energy) : 0.0f;
    });
}

void EnergyBarUI::Bind(std::function<float()> energy) {
    energy_ = std::move(energy);
    if (!energy_) return;
    // Drops the previous handler first; binding twice would otherwise redraw twice for each event.
    Unsubscribe();
    if (auto* events = EventManager::TryGetInstance()) {
        statsHandler_ = events->OnStatsRecalculated.Add([this] { UpdateUI(); });
        subscribed_ = true;
    }
    UpdateUI();
}

void EnergyBarUI::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (auto* events = EventManager::TryGetInstance())
        events->OnStatsRecalculated.Remove(statsHandler_);
}

void EnergyBarUI::OnDisable() {
    Unsubscribe();
}

void EnergyBarUI::UpdateUI() {
    if (!energy_ || energyPerIcon <= 0) return;
    // Energy 25 at 10 per icon gives r = 2.5 and n = 2: slots 0 and 1 go to alpha 1, slot 2 to
    // 0.5, and the rest are hidden. Energy 20 hides slot 2 altogether.
    const float r = energy_() / energyPerIcon;
    const float n = std::floor(r);
    fades_.resize(icons.size());
    shownTargets_.clear();
    for (size_t slot = 0; slot < icons.size(); ++slot) {
        engine::ui::Image* icon = icons[slot].get();
        if (!icon) continue;
        const float i = static_cast<float>(slot);
        if (i >= r) {
            icon->gameObject().SetActive(false);
            fades_[slot].time = -1;
            continue;
        }
        icon->gameObject().SetActive(true);
        const float target = i < n ? 1.0f : r - i;
        // Starts from the alpha on screen, so a change in mid-fade carries on without a jump.
        fades_[slot] = Fade{icon->color().a, target, 0};
        shownTargets_.push_back(target);
    }
}

void EnergyBarUI::Update() {
    const float dt = engine::Time::deltaTime();
    // icons is public and may change size between redraws, so both lengths bound the loop.
    for (size_t slot = 0; slot < fades_.size() && slot < icons.size(); ++slot) {
        Fade& fade = fades_[slot];
        engine::ui::Image* icon = icons[slot].get();
        // A negative time marks a slot with no fade running.
        if (fade.time < 0 || !icon) continue;
        fade.time += dt;
        const float t = std::min(fade.time / kFadeSeconds, 1.0f);
        icon->SetColor(icon->color().WithAlpha(fade.from + (fade.to - fade.from) * t));
        if (t >= 1) fade.time = -1;
    }
}
