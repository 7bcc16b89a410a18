#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

// Shows one sprite per animator state on the object's sprite renderer: the looks of objects
// whose animation is a few still pictures (an elevator shut, open, going up). Both the
// animator and the renderer are the first found on the object or below it.
//
//   { "type": "StateSprites", "states": [ { "state": "Open", "sprite": "Elevator_Open" } ] }
//
// A state without an entry keeps the sprite shown before.
class StateSprites : public engine::Component {
  public:
    struct Entry {
        std::string state;
        std::string sprite;
        TESSERA_FIELDS(state, sprite)
    };
    std::vector<Entry> states;
    TESSERA_FIELDS(states)

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show(const std::string& state);

    engine::Animator* animator_ = nullptr;
    engine::SpriteRenderer* renderer_ = nullptr;
    engine::HandlerId handler_ = engine::HandlerId::None;
};
