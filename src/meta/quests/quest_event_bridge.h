#pragma once

#include "engine/core/component.h"

struct Room;

namespace QuestSystem {

// Routes game events to the quest and achievement managers. In this build the subscription
// is switched off (it only logs), so nothing reaches them in play.
class QuestEventBridge : public engine::Component {
  public:
    void SubscribeEvents();
    void UnsubscribeEvents() {}
    void OnEnemyDied();
    void OnRoomEnter(const Room*) {}
    void OnGoldChanged(int) {}
    void OnKeysChanged(int) {}
    void OnPickaxesChanged(int) {}

  protected:
    void OnEnable() override { SubscribeEvents(); }
    void OnDisable() override { UnsubscribeEvents(); }
};

}  // namespace QuestSystem
