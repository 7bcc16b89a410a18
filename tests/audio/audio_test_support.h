/*
 * Gives the audio tests a shared fixture that runs the engine on a null platform with silent
 * clips. Its constructor points the application at a temporary folder and registers the clips; a
 * test then calls Manager() and moves time on with Frames(). Results are read through Level(),
 * which asks the mixer, and Plays(), which copies the play entries out of the null record.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/support/temp_folder.h"

namespace audio_testing {

// A runtime with the shipped sound content, every named clip a short silent stand-in
// (`seconds` long at 1024 samples a second), preferences in a temporary folder and a sound
// manager (made by Manager(), after the test set up what it reads at wake).
class AudioTest : public ::testing::Test {
  protected:
    // The members, runtime included, are built before this body runs, but no sound manager exists
    // yet, so paths and clips are in place when Manager() makes one.
    AudioTest() {
        engine::Application::Configure(folder.Path());
        engine::Application::SetContentRoot(TESSERA_DATA_DIR);
        for (const char* name :
             {"BGM_Default", "BGM_Shop", "BGM_Blessing", "BGM_PotRoom", "BGM_GameOver",
              "BGM_Prison", "BGM_Library", "BGM_Sewer", "BGM_Training", "BGM_Kitchen"})
            AddClip(name, 8.0);
        for (const char* name : {"UI_Click", "UI_Toggle", "UI_PopupSmall", "UI_PopupSmallClose",
                                 "IceNova", "Hit_Player", "Hit_Enemy", "CoinDrop", "CoinPickup",
                                 "BandageDrop", "PotionDrop", "ItemDrop", "WallHit", "WallBreak",
                                 "SkeletonBreak", "Step", "Swing_Blade", "BlessAcquire"})
            AddClip(name, 0.25);
    }
    ~AudioTest() override { engine::Application::Reset(); }

    // The sample count is cut to a whole number: 0.25 s gives 256 zero samples, 8 s gives 8192.
    const engine::AudioClip* AddClip(const std::string& name, double seconds) {
        engine::AudioClip clip;
        clip.name = name;
        clip.sampleRate = 1024;
        clip.samples.assign(size_t(seconds * 1024), 0);
        return &runtime.Service<engine::AudioClipLibrary>().Add(std::move(clip));
    }
    const engine::AudioClip* Clip(const std::string& name) {
        return runtime.Service<engine::AudioClipLibrary>().Find(name);
    }
    SoundManager& Manager() {
        if (!manager)
            manager = &runtime.CreateGameObject("SoundManager").AddComponent<SoundManager>();
        return *manager;
    }
    // If GetFloat leaves db alone, 1234 comes back, far from the levels the tests expect.
    float Level(const char* parameter) {
        float db = 1234;
        audio().mixer().GetFloat(parameter, db);
        return db;
    }
    engine::AudioEngine& audio() { return runtime.Service<engine::AudioEngine>(); }
    // A copy, so an earlier result does not grow with later plays.
    std::vector<engine::AudioRecordEntry> Plays() {
        std::vector<engine::AudioRecordEntry> out;
        for (const auto& e : audio().nullRecord()->record())
            if (e.kind == engine::AudioRecordEntry::Kind::Play) out.push_back(e);
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }

    engine::testing::TempFolder folder;
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    // Belongs to its game object in the runtime; a test that destroys that object must null this
    // before it calls Manager() again.
    SoundManager* manager = nullptr;
};

}  // namespace audio_testing
