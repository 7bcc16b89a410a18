#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/event_manager.h"
#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "engine/util/json_record.h"

class BlessInstance;
class Bless;

// Turns a confirmed placement into held blessings and run-mirror records, keeps the run's set
// of acquired unique blessings the altar consults, restores the held blessings from the
// mirror at every player spawn and plays the acquisition feedback.
class BlessManager : public Singleton<BlessManager>, public IBlessManager {
  public:
    std::string blessingAcquireKey = "BlessAcquire";
    TESSERA_FIELDS(blessingAcquireKey)

    void Initialize(Player& player) override;
    // `newBless` is null when a cursed slot consumed it; `removedBless` is the blessing the
    // new one displaced, or null. The displaced blessing stays held while `finalBoardState`
    // still shows its id; with its last slot it leaves the holder and the mirror's records.
    void ConfirmBlessingPlacement(Player& player, const std::shared_ptr<BlessInstance>& newBless,
                                  BlessInstance* removedBless, const BlessBoard& finalBoardState);
    bool IsBlessingGloballyAcquired(int blessingID) const override;
    void MarkBlessingAsGloballyAcquired(int blessingID);
    void CleanUpRunData() override;
    void ClearAllPlayersArtifacts();
    void ClearAllArtifacts(Player& player) override;
    void LoadFromRuntime(Player& player) override;
    void PlayBlessingAcquireSoundDelayed(engine::Vec3 position);
    void PlayBlessingAcquireSound(engine::Vec3 position);

    const std::set<int>& globallyAcquiredUniqueIDs() const { return acquiredUniqueIDs_; }

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

  private:
    engine::Routine DelayedSound(engine::Vec3 position);

    std::set<int> acquiredUniqueIDs_;
};
