#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "engine/tween/ease.h"
#include "engine/util/json_record.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

// The location title with motion: the region and floor texts slide down into place while they
// fade in, hold, then fade out. A blank floor name hides the floor text (and it stays hidden,
// its alpha 0, after the exit). The entry and exit run in scaled time, frame by frame.
class TransitionTextController : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> regionText;
    engine::Ref<engine::ui::Text> floorText;
    float entryOffsetY = 30;
    float entryDuration = 0.35f;
    engine::Ease entryEase = engine::Ease::OutCubic;
    float stayDuration = 3;
    float exitDuration = 0.35f;
    engine::Ease exitEase = engine::Ease::InQuad;
    float floorTextDelay = 0.1f;
    TESSERA_FIELDS(entryOffsetY, entryDuration, stayDuration, exitDuration, floorTextDelay)

    // Entry, a hold of holdSeconds (below 0: stayDuration), exit, then onComplete.
    void PlaySequence(const std::string& regionName, const std::string& floorName,
                      float holdSeconds, std::function<void()> onComplete);
    void ShowLocationText(const std::string& regionName, const std::string& floorName,
                          std::function<void()> onComplete);
    void HideText(std::function<void()> onComplete);
    void KillAnimations();

    bool hasFloorContent() const { return hasFloorContent_; }
    bool entryRunning() const { return entry_.IsRunning(); }
    bool exitRunning() const { return exit_.IsRunning(); }
    bool sequenceRunning() const { return sequence_.IsRunning(); }

  protected:
    void Awake() override;

  private:
    engine::Routine Entry(std::function<void()> onComplete);
    engine::Routine Exit(std::function<void()> onComplete);
    engine::Routine Sequence(std::string region, std::string floor, float hold,
                             std::function<void()> onComplete);
    void SetAlpha(engine::ui::Text* text, float alpha);

    engine::Ref<engine::ui::CanvasGroup> canvasGroup_;
    engine::Ref<engine::ui::RectTransform> regionRect_, floorRect_;
    engine::Vec2 regionOrigin_, floorOrigin_;
    engine::RoutineHandle entry_, exit_, sequence_;
    bool hasFloorContent_ = false;
};
