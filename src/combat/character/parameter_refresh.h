#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

namespace engine {
class Animator;
}

// Clears an animator bool each time the animator enters a state: a one-shot request (an
// attack, a dash) that the state has taken is not taken again when the state is left. Our
// animator has no behaviours on its states, so the component sits next to the animator and
// names the state it watches.
class ParameterRefresh : public engine::Component {
  public:
    std::string state;
    std::string parameter;
    TESSERA_FIELDS(state, parameter)

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnStateEnter(engine::Animator& animator, const std::string& entered);

    engine::Ref<engine::Animator> animator_;
    engine::HandlerId handler_ = engine::HandlerId::None;
};
