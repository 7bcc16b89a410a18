#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/util/delegate.h"

namespace engine::ui {
class Image;
}

// The activation display: whenever a live blessing effect fires, its blessing's icon shows
// for `displayDuration` seconds of game time; a new activation meanwhile restarts the full
// time with its own icon. Parts by child name: "Base" (shown during the display) with the
// images "Base/Image", "Base/Sub1" and "Base/Sub2".
class BlessEffectVisualizer : public engine::Component {
  public:
    engine::Ref<engine::GameObject> baseObject;
    engine::Ref<engine::ui::Image> imageBase;
    engine::Ref<engine::ui::Image> imageSub1;
    engine::Ref<engine::ui::Image> imageSub2;
    float displayDuration = 2;

    void OnEffectActivated(const std::string& icon);
    bool showing() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Display(std::string icon);

    engine::RoutineHandle currentEffectCoroutine_;
    engine::HandlerId handler_{};
    bool subscribed_ = false;
};
