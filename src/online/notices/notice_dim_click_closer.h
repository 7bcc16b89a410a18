#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"

namespace engine {
struct PlatformEvent;
}

class NoticeView;
struct NoticeClick;

// On the notice's dimmed panel: a click pressed and lifted on the panel (or on something
// drawn inside it) is handed to the view as a background tap, naming what the pointer
// landed on. Whatever is drawn over the panel from outside it keeps its clicks.
class NoticeDimClickCloser : public engine::Component {
  public:
    engine::Ref<NoticeView> noticeView;

    void OnPointerClick(const NoticeClick* click);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnPlatformEvent(const engine::PlatformEvent& event);
    engine::GameObject* FirstHit(engine::Vec2 point);
    bool Mine(const engine::GameObject* hit) const;

    engine::Runtime* runtime_ = nullptr;
    engine::HandlerId handler_{};
    int pressedPointer_ = -1;
};
