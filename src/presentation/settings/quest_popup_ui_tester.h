#pragma once

#include "engine/core/component.h"

// A leftover test hook of the quest popup: each frame it asks whether the app is playing
// and does nothing with the answer. Kept so scenes that carry it load.
class QuestPopupUITester : public engine::Component {
  public:
    int framesSeen() const { return framesSeen_; }

  protected:
    void Update() override;

  private:
    int framesSeen_ = 0;
};
