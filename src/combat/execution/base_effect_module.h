#pragma once

class RecordReader;
struct EffectContext;

// A strategy asset that does one thing when an attack starts, hits or ends: another attack, a
// push, a summon, a condition. Shared by every attack that names it, so it keeps no state of
// its own. An effect whose context lacks what it needs does nothing.
class BaseEffectModule {
  public:
    virtual ~BaseEffectModule() = default;
    virtual void Execute(const EffectContext& context) const = 0;
    // Reads the kind's fields from a content record.
    virtual void ReadFields(RecordReader& reader) { (void)reader; }
};
