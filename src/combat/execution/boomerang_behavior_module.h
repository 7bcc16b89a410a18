#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "combat/execution/base_behavior_module.h"
#include "core/data/enum_names.h"

// When a boomerang turns back: after its first hit or after returnDelayTime.
enum class BoomerangReturnType : int { Hit = 0, Time = 1 };

template <>
struct EnumNames<BoomerangReturnType> {
    static constexpr std::string_view typeName = "BoomerangReturnType";
    static constexpr std::array entries = {
        std::pair{BoomerangReturnType::Hit, std::string_view("Hit")},
        std::pair{BoomerangReturnType::Time, std::string_view("Time")},
    };
};

// An attack object that flies out from where it was made along its starting direction at
// `speed`, turns back toward the attack's owner and ends when it reaches the owner (or when
// the owner is gone). It turns at its first hit (`Hit`) or once it has flown
// `returnDelayTime` seconds (`Time`); a `Hit` boomerang that meets nothing turns at
// `returnDelayTime` too when that is above 0. A piercing one strikes everything it passes,
// both ways; one that does not pierce turns at its first hit, whatever its return type, and
// strikes nothing on its way back.
//
//   { "type": "BoomerangBehaviorModule", "boomerangReturnType": "Hit", "returnDelayTime": 0,
//     "speed": 5, "rotateToDirection": true, "isPierce": false }
class BoomerangBehaviorModule final : public BaseBehaviorModule {
  public:
    // Closer than this to the owner, the boomerang is caught.
    static constexpr float kCatchDistance = 0.25f;

    BoomerangReturnType boomerangReturnType = BoomerangReturnType::Hit;
    float returnDelayTime = 0;
    float speed = 5;
    bool rotateToDirection = true;
    bool isPierce = false;

    void Initialize(ModuleExecutor& module, const AttackExecutionContext& context) const override;
    void Execute(ModuleExecutor& module) const override;
    void OnTriggerRequest(ModuleExecutor& module, engine::Collider2D& other) const override;
    void ReadFields(RecordReader& reader) override;
    bool EndsByDuration() const override { return false; }
};
