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

// An attack object meant to fly out and come back, optionally piercing. Its flight comes
// with the blessing effects that throw it; until then the object stays where it was created
// and never ends by itself, so whoever made it removes it. The fields are read and kept.
//
//   { "type": "BoomerangBehaviorModule", "boomerangReturnType": "Hit", "returnDelayTime": 0,
//     "speed": 5, "rotateToDirection": true, "isPierce": false }
class BoomerangBehaviorModule final : public BaseBehaviorModule {
  public:
    BoomerangReturnType boomerangReturnType = BoomerangReturnType::Hit;
    float returnDelayTime = 0;
    float speed = 5;
    bool rotateToDirection = true;
    bool isPierce = false;

    void Execute(ModuleExecutor& module) const override { (void)module; }
    void ReadFields(RecordReader& reader) override;
    bool EndsByDuration() const override { return false; }
};
