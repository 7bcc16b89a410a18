#pragma once

class Player;

// Something on a cell the player uses by tapping toward it (a camp fire, an altar, a shop
// keeper). Found as a component on the object of the cell's main occupant.
class IInteractable {
  public:
    virtual ~IInteractable() = default;
    virtual void Interact(Player& player) = 0;
};
