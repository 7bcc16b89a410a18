#pragma once

#include "combat/player/player.h"
#include "engine/core/routine.h"

// The archer. While it charges it channels its skill: the charge attack fires on every frame
// on which the attack's cooldown has run out (the cooldown is the only rate limit), and the
// release fires it once more as an attack action when the cooldown allows. The channel
// lives only while the archer is casting.
class PlayerArcher : public Player {
  public:
    void StartCasting() override;
    void CancelCasting() override;
    void PerformSkillActionFromCasting(const AttackData* attackData, Callback onAttackStart = {},
                                       Callback onAttackComplete = {}) override;

    bool channelRunning() const { return channelRoutine_.IsRunning(); }

  private:
    void BeginChannel();
    void EndChannel();
    engine::Routine ChannelRoutine();

    engine::RoutineHandle channelRoutine_;
};
