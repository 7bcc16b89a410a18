#pragma once

#include <string>
#include <vector>

class AttackData;
class ConditionDatabase;
class PrefabLibrary;
class RecordReader;

// What an effect module may name besides plain values while its fields are read: templates,
// conditions and other attacks. Attacks may be named before they are read, so those names
// are kept and bound once the whole file is read (AttackDatabase's loader does it).
struct ModuleReadContext {
    const PrefabLibrary* prefabs = nullptr;
    // Null when conditions are not loaded: a named condition is then an error.
    const ConditionDatabase* conditions = nullptr;

    struct AttackLink {
        std::string name;
        const AttackData** slot = nullptr;
        // "combat/attacks.json: attacks[3] 'Wizard_Cast'....: additionalAttack"
        std::string where;
    };
    std::vector<AttackLink> attackLinks;

    // Reads an attack name under `key` into a pending link; null in the file means none.
    // True when a link was queued.
    bool ReadAttackName(RecordReader& reader, const char* key, const AttackData*& slot);
};
