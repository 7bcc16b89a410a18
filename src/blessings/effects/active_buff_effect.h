#pragma once

#include <memory>
#include <vector>

#include "blessings/bless/bless_buff.h"
#include "blessings/bless/bless_instance.h"
#include "combat/player/player.h"
#include "combat/stats/stat_source.h"
#include "core/data/bless_tag.h"
#include "engine/util/delegate.h"

// A held blessing's live effect: created by its buff for the player and the copy, cleaned up
// and created anew at every board change.
class IActiveBuffEffect {
  public:
    virtual ~IActiveBuffEffect() = default;
    // Unsubscribes every handler and removes every modifier and object the effect added.
    virtual void CleanUp() = 0;
};

// An effect that needs the frame time; the holder ticks it every frame.
class IUpdatableBuff : public virtual IActiveBuffEffect {
  public:
    virtual void Update(float deltaTime) = 0;
};

// What every effect class shares: its inputs, its subscriptions and the values it reads per
// tag and grade.
//
// Delegates call a handler removed during a dispatch within that same dispatch, so a rebuild
// raised from inside an event would still reach the effects it cleaned up. A cleaned-up
// effect therefore marks itself and every handler attached through Listen returns at once;
// the holder keeps cleaned-up effects alive until the next frame, after any dispatch.
class BlessEffect : public virtual IActiveBuffEffect {
  public:
    // Marks the effect, drops every subscription, then the class's own teardown. Once only.
    void CleanUp() final;
    bool IsCleanedUp() const { return cleanedUp_; }

  protected:
    BlessEffect(Player& player, const ConditionList& conditions,
                std::shared_ptr<BlessInstance> instance);

    // The class's own part of CleanUp, after the subscriptions are gone.
    virtual void OnCleanUp() {}

    // Attaches `handler` to `event` until the clean-up; it never runs once the effect is
    // cleaned up, even inside a dispatch that started before.
    template <class... Args, class F>
    void Listen(engine::Delegate<void(Args...)>& event, F handler) {
        subscriptions_.emplace_back(event, event.Add([this, handler](Args... args) mutable {
            if (!cleanedUp_) handler(args...);
        }));
    }

    // The same for a hook whose handlers answer (a veto, a replaced amount): once the effect
    // is cleaned up its handler answers `idle(args...)` instead.
    template <class R, class... Args, class F, class Idle>
    void Answer(engine::Delegate<R(Args...)>& hook, F handler, Idle idle) {
        subscriptions_.emplace_back(hook,
                                    hook.Add([this, handler, idle](Args... args) mutable -> R {
                                        return cleanedUp_ ? idle(args...) : handler(args...);
                                    }));
    }

    // The value of `tag` at the copy's grade for it: the first condition naming the tag, its
    // value at that grade; `value` keeps what it holds when there is none.
    void ReadValue(BlessTag tag, float& value) const;
    void ReadCount(BlessTag tag, int& count) const;
    // True when a condition names `tag` and has a value at the copy's grade for it.
    bool HasValue(BlessTag tag) const;

    // Null once the player is gone.
    Player* player() const { return player_.get(); }
    AttributeSystem* Stats() const;
    HealthSystem* Health() const;
    // Removes every stat modifier of `source` and recalculates at once.
    void RemoveAndRecalculate(StatSource source) const;
    void Broadcast() const;

    engine::Ref<Player> player_;
    const ConditionList& conditions_;
    std::shared_ptr<BlessInstance> instance_;

  private:
    bool cleanedUp_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

// A private stat-modifier source that an effect owns and shares with nobody.
struct ModifierSource {
    char unused = 0;
};
