#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/physics/trigger_listener2d.h"

// A zone placed in a room that shows a floating message over itself when something enters
// it: the localized key when set, else the plain fallback text.
class InGameMessageTrigger : public engine::Component, public engine::TriggerListener2D {
  public:
    std::string localizationKey;
    std::string fallbackMessage;
    bool useLocalization = true;
    engine::Color messageColor = engine::Color::FromRgba8(255, 235, 4, 255);
    float verticalOffset = 1.1f;
    // One bit per object layer; 0 lets every layer in.
    uint32_t triggerLayers = 0;
    bool showOnce = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // The same for an object of `layer` entering (what the contact hands on).
    void Enter(int layer);
    bool hasShown() const { return hasShown_; }

  private:
    bool hasShown_ = false;
};
