#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/online/push_service.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

// The small banner a push notification shows while the game is in front: its title and body
// at the top of the screen for `showSeconds` of unscaled time; a newer notification takes
// the banner over. A click hides it and hands the notification to the push component, which
// opens its link when the allow-list admits it.
class PushBannerUI : public engine::Component {
  public:
    // Child paths from this object, looked up when it wakes: the banner (an object with a
    // Button, shown and hidden whole), its title and its body labels.
    std::string banner = "Banner";
    std::string title = "Banner/Title";
    std::string body = "Banner/Body";
    float showSeconds = 4;

    TESSERA_FIELDS(banner, title, body, showSeconds)

    void Show(const engine::PushNotification& notification);
    void Hide();
    bool shown() const;
    const engine::PushNotification& current() const { return current_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine HideLater(float seconds);
    void OnClick();

    engine::Ref<engine::GameObject> bannerObject_;
    engine::Ref<engine::ui::Text> titleText_;
    engine::Ref<engine::ui::Text> bodyText_;
    engine::Ref<engine::ui::Button> button_;
    engine::RoutineHandle hideRoutine_;
    engine::PushNotification current_;
    engine::HandlerId receivedHandler_{};
    engine::HandlerId clickHandler_{};
};
