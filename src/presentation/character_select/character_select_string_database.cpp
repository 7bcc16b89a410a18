/*
 * Finds a character's texts through a map from player type to list index, built on the first
 * request.
 */
#include "presentation/character_select/character_select_string_database.h"

const CharacterSelectStringDatabase::CharacterInfoEntry* CharacterSelectStringDatabase::GetEntry(
    PlayerType type) {
    if (!built_ || lookup_.size() != entries.size()) BuildLookup();
    auto it = lookup_.find(type);
    // The pointer leads into entries, so changing that list can invalidate it.
    return it == lookup_.end() || it->second >= entries.size() ? nullptr : &entries[it->second];
}

void CharacterSelectStringDatabase::BuildLookup() {
    lookup_.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        lookup_[entries[i].playerType] = i;
    built_ = true;
}
