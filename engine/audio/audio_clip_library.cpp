/*
 * Fills a map of clips by name from a folder's WAV files and answers lookups in it. Loaded clips
 * and those made in code go through the same insertion, so a later clip replaces an earlier one of
 * the same name.
 */
#include "engine/audio/audio_clip_library.h"

#include <algorithm>
#include <vector>

#include "engine/util/log.h"

namespace engine {

int AudioClipLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Warning("[Audio] no clip folder '", folder.string(), "'; sounds are silent");
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes the order of loading and warnings
    // repeatable.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) {
        auto clip = LoadWav(file);
        if (!clip) {
            Log::Warning("[Audio] clip left out: ", clip.error().message);
            continue;
        }
        Add(std::move(clip).value());
        ++loaded;
    }
    return loaded;
}

const AudioClip& AudioClipLibrary::Add(AudioClip clip) {
    auto& slot = clips_[clip.name];
    // Assigning into the existing object keeps its address, so pointers given out by earlier
    // lookups stay valid.
    if (slot)
        *slot = std::move(clip);
    else
        slot = std::make_unique<AudioClip>(std::move(clip));
    return *slot;
}

const AudioClip* AudioClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

}  // namespace engine
