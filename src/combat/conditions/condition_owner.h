#pragma once

#include <optional>

class ConditionData;

// Whoever places conditions on characters: a blessing, a blessing's effect object, an
// attack's effect asset. Conditions and their stat modifiers remember the owner by identity
// (StatSource) and are removed through it.
class IConditionOwner {
  public:
    virtual ~IConditionOwner() = default;

    // True for an owner that removes what it added when its own effect ends (a blessing):
    // the stat modifier of its timed condition then outlives the condition, until the owner
    // calls RemoveEffectsByOwner. An owner that never removes anything (a shared effect
    // asset of an attack) answers false, and the modifier ends with the condition; else a
    // slow from a hit would stay for good.
    virtual bool KeepsStatModifiersAfterExpiry() const = 0;

    // Seconds between damage ticks of `condition` when the owner decides them (a blessing
    // whose buff also carries a Time-tagged condition); nothing leaves the condition's own.
    virtual std::optional<float> TickFrequencyFor(const ConditionData&) const {
        return std::nullopt;
    }
};
