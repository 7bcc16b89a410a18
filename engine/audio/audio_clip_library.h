#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/runtime.h"

namespace engine {

// The clips of a run by name (the file's stem). Clips stay where they are for the life of the
// runtime, so sources and content keep plain pointers to them.
class AudioClipLibrary : public RuntimeService {
  public:
    explicit AudioClipLibrary(Runtime&) {}

    // Every "*.wav" of the folder. A missing folder is one warning; a bad file is one warning
    // naming it and is left out. Returns the number of clips loaded.
    int LoadFolder(const std::filesystem::path& folder);
    // Adds (or replaces) a clip; for tests and for clips made in code.
    const AudioClip& Add(AudioClip clip);

    const AudioClip* Find(std::string_view name) const;
    size_t size() const { return clips_.size(); }

  private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
