#pragma once

class RecordReader;
struct EffectContext;
struct ModuleReadContext;

// A strategy asset that does one thing when an attack starts, hits or ends: another attack, a
// push, a summon, a condition. Shared by every attack that names it, so it keeps no state of
// its own. An effect whose context lacks what it needs does nothing.
class BaseEffectModule {
  public:
    virtual ~BaseEffectModule() = default;
    virtual void Execute(const EffectContext& context) const = 0;
    // Reads the kind's fields from a content record; templates, conditions and other attacks
    // are named through `links`.
    virtual void ReadFields(RecordReader& reader, ModuleReadContext& links) {
        (void)reader;
        (void)links;
    }
};
