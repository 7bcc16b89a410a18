#pragma once

class Player;

// Something on a cell the player uses by tapping toward it (a camp fire, an altar, a shop
// keeper). Found as a component on the object of the cell's main occupant.
class IInteractable {
  public:
    virtual ~IInteractable() = default;
    virtual void Interact(Player& player) = 0;
};

// The logic of an altar, on the altar's object: the altar's cell object hands the player's
// talk to it while it has something to give.
class IAltarLogic {
  public:
    virtual ~IAltarLogic() = default;
    virtual bool IsInteractable() const = 0;
    virtual void Interact(Player& player) = 0;
};
