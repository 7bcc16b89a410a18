#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "world/features/grid_feature.h"

// The shop keeper: a talk opens the shop for the player, and while the player stands within
// `detectionRange` cells on his row or column his name stays over him.
class NPC : public GridFeature, public IInteractable {
  public:
    NPC() { breakType = BreakType::Interact; }

    // Key of his name in the string table.
    std::string nameLocalizationKey;
    engine::Color nameColor = engine::Color::White();
    // Height of the name above him, in world units.
    float messageYOffset = 1.2f;
    int detectionRange = 1;

    void Interact(Player& player) override;
    // Shows the name when the player has come into range, hides it when the player has left.
    void TryShowNameMessage();
    bool isPlayerInRange() const { return isPlayerInRange_; }

  protected:
    void Update() override { TryShowNameMessage(); }
    void OnDisable() override;

  private:
    // Player 0's cell holder, kept while it has a cell.
    engine::Ref<GridEntity> currentPlayer_;
    bool isPlayerInRange_ = false;
};
