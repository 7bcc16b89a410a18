#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/util/delegate.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class KarmaManager;

// The karma grade as a number and the way to the next grade as a 0 to 1 fill, eased over
// `animDuration` when karma changes while it shows.
class KarmaGaugeUIController : public engine::Component {
  public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> gradeText;
    float animDuration = 0.25f;
    bool useUnscaledTime = true;
    // Scene data names the parts by child path; unset, the first slider and text below.
    std::string sliderPath;
    std::string gradeTextPath;

    void Refresh(bool animated);
    void OnKarmaChanged(int points);
    bool animating() const { return anim_.IsRunning(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Co_Animate(float from, float to, float duration);

    engine::RoutineHandle anim_;
    engine::Ref<KarmaManager> listening_;
    engine::HandlerId handler_{};
};
