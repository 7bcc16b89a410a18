/*
 * Looks an attack up by name through the database it was given.
 */
#include "combat/attacks/attack_library.h"

#include "combat/attacks/attack_database.h"

const AttackData* AttackLibrary::Find(std::string_view name) const {
    return database_ ? database_->Find(name) : nullptr;
}
