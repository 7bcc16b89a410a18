/*
 * Builds a case-blind index from event key to event and answers lookups from it. BuildLookup has
 * to run before TryGetEvent can find an entry; both trim the key the same way, so " Hit " and
 * "hit" meet in one entry. The index points into the events vector, so adding, removing or
 * reordering events calls for another BuildLookup.
 */
#include "audio/sound_profile.h"

#include <cctype>
#include <cmath>

#include "engine/util/log.h"

namespace Audio {

bool IgnoreCaseLess::operator()(std::string_view a, std::string_view b) const {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast keeps a negative char from reaching tolower, where such a value is undefined
        // behaviour.
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

std::string_view TrimBlanks(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

void LifecycleClip::EnsureDefaults() {
    if (!clip) return;
    if (volume <= 0) volume = 1;
    // Only a pitch close to zero is replaced; a negative one such as -1 stays.
    if (std::abs(pitch) < 1e-6f) pitch = 1;
}

void SoundProfile::BuildLookup() {
    lookup_.clear();
    for (const SoundEvent& event : events) {
        std::string_view key = TrimBlanks(event.key);
        if (key.empty()) continue;
        if (lookup_.count(key)) {
            engine::Log::Warning("[SoundProfile] Duplicate key '", key, "' detected in profile '",
                                 name, "'. The first entry is kept.");
            continue;
        }
        lookup_.emplace(std::string(key), &event);
    }
    for (const auto& [file, slot] : kSlots)
        (this->*slot).EnsureDefaults();
}

bool SoundProfile::TryGetEvent(std::string_view key, const SoundEvent*& out) const {
    out = nullptr;
    std::string_view trimmed = TrimBlanks(key);
    if (trimmed.empty()) return false;
    auto it = lookup_.find(trimmed);
    if (it == lookup_.end()) return false;
    out = it->second;
    return true;
}

}  // namespace Audio
