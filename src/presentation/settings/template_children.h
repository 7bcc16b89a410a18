#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

// Builds the named UI layouts (UiLayout) as its children when it wakes, so a screen's popups
// can live in files of their own (data/presentation/ui) and still sit under the scene's
// canvas. A name the library lacks is a warning naming it.
class TemplateChildren : public engine::Component {
  public:
    std::vector<std::string> templates;

  protected:
    void Awake() override;
};
