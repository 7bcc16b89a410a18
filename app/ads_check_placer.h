#pragma once

#include "app/command_line.h"
#include "engine/core/runtime.h"

namespace tessera {

// `--ads-check`: once the game scene is active, places an object with the three ad
// controllers (externally controlled, so they load nothing of their own) and an AdsChecker
// for the asked format and placement, which drives them and logs every event.
class AdsCheckPlacer {
  public:
    AdsCheckPlacer(engine::Runtime& runtime, AppOptions::AdsCheck check, bool show);
    ~AdsCheckPlacer();
    AdsCheckPlacer(const AdsCheckPlacer&) = delete;
    AdsCheckPlacer& operator=(const AdsCheckPlacer&) = delete;

    bool placed() const { return placed_; }

  private:
    void OnFrame();

    engine::Runtime& runtime_;
    AppOptions::AdsCheck check_;
    bool show_ = false;
    engine::Runtime::HookId hook_ = 0;
    bool placed_ = false;
};

}  // namespace tessera
