#pragma once

#include "engine/core/component.h"

namespace OutGame::Ads {

class BannerAdController;

// Keeps the banner controller on its object showing only while the object is active: a
// popup's banner shows while the popup is open and hides when it closes, also when its load
// answers after the close (the controller then shows nothing on load).
class BannerWhileActive : public engine::Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace OutGame::Ads
