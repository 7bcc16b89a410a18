#pragma once

#include "world/features/grid_feature.h"

// A cooking pot: it stands in the way, takes no hits and answers a talk with nothing.
class CookPot : public GridFeature, public IInteractable {
  public:
    CookPot() { breakType = BreakType::Interact; }
    BreakType featureBreakType() const override { return BreakType::Interact; }
    void Interact(Player&) override {}
};

// A treasure box for show: its template says how it meets movers and hits; a talk does
// nothing.
class TresureBox : public GridFeature, public IInteractable {
  public:
    TresureBox() { breakType = BreakType::Interact; }
    void Interact(Player&) override {}
};
