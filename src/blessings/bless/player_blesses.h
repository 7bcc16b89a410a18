#pragma once

#include <memory>
#include <vector>

#include "core/save/held_blessings.h"
#include "engine/core/component.h"

class BlessInstance;
class IActiveBuffEffect;
class IUpdatableBuff;
class Player;

// The player character's blessings: the held copies by item id in acquisition order, and the
// live effects their buffs create, torn down and built again as a whole at every board change.
class PlayerBlesses : public engine::Component, public IHeldBlessings {
  public:
    struct Held {
        int itemID = 0;
        std::shared_ptr<BlessInstance> instance;
    };

    // In acquisition order; at most one per item id.
    const std::vector<Held>& MyArtifacts() const { return artifacts_; }
    void SetMyArtifacts(std::vector<Held> artifacts) { artifacts_ = std::move(artifacts); }
    BlessInstance* Find(int itemID) const;
    std::shared_ptr<BlessInstance> FindShared(int itemID) const;
    const std::vector<std::shared_ptr<IActiveBuffEffect>>& activeEffects() const {
        return activeEffects_;
    }

    // Adds without creating effects (the board update that follows rebuilds them). A null
    // copy is an error, a held id a warning; both change nothing.
    void AddBlessingWithoutEvent(std::shared_ptr<BlessInstance> instance);
    // Drops the held copy of the id and what its conditions added; its live effect stays until
    // the next rebuild.
    void RemoveBlessing(int artifactID);
    void InitializeAllBuffs();
    void ReapplyAllBuffs();
    void ClearAllArtifacts(bool clearDictionary);
    // Builds a copy of the blessing and would open the placement popup with it; until the
    // popups exist it only logs.
    void AddBless(int artifactID);

    std::vector<BlessSaveData> HeldBlessingsForSave() const override;

  protected:
    void Awake() override;
    // Ticks every effect that needs time, also while a popup pauses gameplay.
    void Update() override;

  private:
    Player* ThePlayer();

    std::vector<Held> artifacts_;
    std::vector<std::shared_ptr<IActiveBuffEffect>> activeEffects_;
    // The effects of activeEffects_ that need time, in the same order.
    std::vector<IUpdatableBuff*> updatables_;
    // Cleaned-up effects kept alive until the next frame: a dispatch that cleaned them up may
    // still be running and hold their handlers.
    std::vector<std::shared_ptr<IActiveBuffEffect>> retired_;
    Player* player_ = nullptr;
};
