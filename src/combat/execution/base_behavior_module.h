#pragma once

#include "world/grid/grid_types.h"

namespace engine {
class Collider2D;
}
class ModuleExecutor;
class RecordReader;
struct AttackExecutionContext;

// A strategy asset that decides how a moving or lasting attack object moves, when it asks
// for hit triggers and when it ends. Shared by every attack that names it: all running state
// lives in the executor it is given.
class BaseBehaviorModule {
  public:
    virtual ~BaseBehaviorModule() = default;

    // Once, when the executor is initialized.
    virtual void Initialize(ModuleExecutor& module, const AttackExecutionContext& context) const {
        (void)module;
        (void)context;
    }
    // Every frame.
    virtual void Execute(ModuleExecutor& module) const = 0;
    // When the executor's collider touches another.
    virtual void OnTriggerRequest(ModuleExecutor& module, engine::Collider2D& other) const {
        (void)module;
        (void)other;
    }
    // Reads the kind's fields from a content record.
    virtual void ReadFields(RecordReader& reader) { (void)reader; }

    // What the kind reads of its attack, so content can be warned about values that do
    // nothing: whether it moves at the attack's behaviour speed, and whether it ends when the
    // behaviour duration runs out.
    virtual bool UsesAttackSpeed() const { return false; }
    virtual bool EndsByDuration() const { return true; }

    // Degrees about z: Down 180, Left 90, Right 270, UpLeft 45, UpRight 315, DownLeft 135,
    // DownRight 225, anything else 0.
    static float ToAngle(Direction dir);

  protected:
    // Adds the frame's time to the executor's lifetime; once the duration is reached it runs
    // the end effects (which end the object) and answers true.
    static bool Age(ModuleExecutor& module);
    // The same without the end: true once the lifetime has reached the duration.
    static bool AddLifetime(ModuleExecutor& module);
    // position += direction x speed x frame time.
    static void MoveStraight(ModuleExecutor& module, float speed);
    // Turns the visual toward the direction: atan2(y, x) in degrees - 180.
    static void FaceDirection(ModuleExecutor& module);
};
