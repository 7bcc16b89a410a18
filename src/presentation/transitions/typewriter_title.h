#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

namespace engine::ui {
class Typewriter;
}  // namespace engine::ui

// The location title typed in and out: the region and floor texts (each with its shadow) type
// their names, hold, then disappear character by character. One run at a time; the object
// ends inactive after each. Every wait counts unscaled time, so a paused game still finishes
// the title.
class TA_AppearWaitDisappear : public engine::Component {
  public:
    engine::Ref<engine::ui::Typewriter> regionTypewriter;
    engine::Ref<engine::ui::Typewriter> regionShadowTypewriter;
    engine::Ref<engine::ui::Typewriter> floorTypewriter;
    engine::Ref<engine::ui::Typewriter> floorShadowTypewriter;
    std::string message = "Dungeon B1F";
    float staySeconds = 3;
    float timeoutEachPhase = 3;
    TESSERA_FIELDS(message, staySeconds, timeoutEachPhase)

    void Play(const std::string& regionText, const std::string& floorText, float holdSec);
    void Play(const std::string& msg, float holdSec) { Play(msg, "", holdSec); }
    // Fills the four typewriters from the texts below by their objects' names: "region" or
    // "floor", with "shadow" for the shadows; a later match replaces an earlier one.
    void FindTypewriters();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine RunOnce(std::string regionText, std::string floorText, float hold);
    static void ShowTextOnTypewriter(engine::ui::Typewriter* typewriter, const std::string& msg);
    static void DisappearTextOnTypewriter(engine::ui::Typewriter* typewriter);
    void DisappearTextOnAll();

    // The region typewriter's reports, heard from wake on so that a run stopped midway leaves
    // nothing listening.
    engine::Ref<engine::ui::Typewriter> heard_;
    engine::HandlerId shownHandler_{};
    engine::HandlerId goneHandler_{};
    bool regionShown_ = false;
    bool regionGone_ = false;
};
