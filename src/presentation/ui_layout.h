#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/util/json_record.h"

// Puts a UI layout file (a template under data/presentation/ui/) into the scene as this
// object's child when it wakes, so a screen's layout lives in its own file instead of the
// scene's.
class UiLayout : public engine::Component {
  public:
    std::string layout;
    TESSERA_FIELDS(layout)

  protected:
    void Awake() override;
};
