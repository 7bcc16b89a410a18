#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/util/delegate.h"

namespace engine {
struct PlatformEvent;
}

class PopupUI;

// Put on a popup's dim image: a click on the dim itself (pressed and lifted there, with
// nothing drawn over it at those points) asks the popup stack to close `popup`.
class DimClickCloser : public engine::Component {
  public:
    engine::Ref<PopupUI> popup;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnPlatformEvent(const engine::PlatformEvent& event);
    bool FirstHitIsMine(engine::Vec2 point);

    engine::Runtime* runtime_ = nullptr;
    engine::HandlerId handler_{};
    int pressedPointer_ = -1;
};
