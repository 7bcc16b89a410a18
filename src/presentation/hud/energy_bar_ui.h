#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"

namespace engine::ui {
class Image;
}
class Player;

// The energy row: energy / energyPerIcon icons, the whole ones at full strength and the
// last one faded to its fraction; each icon fades to its alpha over 0.3 s of game time.
class EnergyBarUI : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 0.3f;

    // Found at wake when empty: the children of "Icons".
    std::vector<engine::Ref<engine::ui::Image>> icons;
    float energyPerIcon = 10;

    void Initialize(Player* player);
    // The same with the energy read from `energy` (what Initialize takes from the player);
    // an empty function unbinds.
    void Bind(std::function<float()> energy);
    void UpdateUI();

    // The alpha each shown icon fades to, in screen order (hidden icons are left out).
    const std::vector<float>& TargetAlphas() const { return shownTargets_; }

  protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Fade {
        float from = 0;
        float to = 0;
        float time = -1;
    };
    void Unsubscribe();

    std::function<float()> energy_;
    engine::HandlerId statsHandler_{};
    bool subscribed_ = false;
    std::vector<Fade> fades_;
    std::vector<float> shownTargets_;
};
