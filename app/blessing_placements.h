#pragma once

#include <vector>

#include "app/blessing_list.h"
#include "engine/core/runtime.h"

namespace tessera {

// `--blessings LIST`: at player 0's first spawn, each entry becomes a blessing copy (the
// given tag replacing the rolled one) confirmed onto its slot, as a placement would. Entries
// go in list order; one whose id is not a blessing is skipped with a warning.
class BlessingPlacements {
  public:
    BlessingPlacements(engine::Runtime& runtime, std::vector<BlessingPlacementEntry> entries);
    ~BlessingPlacements();
    BlessingPlacements(const BlessingPlacements&) = delete;
    BlessingPlacements& operator=(const BlessingPlacements&) = delete;

    bool done() const { return done_; }

  private:
    void OnFrame();
    void PlaceAll();

    engine::Runtime& runtime_;
    engine::Runtime::HookId hook_ = 0;
    std::vector<BlessingPlacementEntry> entries_;
    bool done_ = false;
};

}  // namespace tessera
