#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/save/save_json.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/support/frame_stepping.h"
#include "tests/support/temp_folder.h"

namespace save_test {

// A fresh temporary folder that is the app's data folder while this lives. Declare it
// before the runtime, so that the runtime (and any write at quit) is gone before the
// folder is.
class ScopedDataFolder {
  public:
    ScopedDataFolder() { engine::Application::Configure(temp_.Path()); }
    ~ScopedDataFolder() { engine::Application::Reset(); }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    const std::filesystem::path& Path() const { return temp_.Path(); }
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return temp_ / relative;
    }

  private:
    engine::testing::TempFolder temp_;
};

// Runs `action` once, in step 4 of the next frame, so that a test can ask for checkpoints
// from inside a frame as gameplay code does.
class FrameAction : public engine::Component {
  public:
    std::function<void()> action;

  protected:
    void Update() override {
        if (!action) return;
        std::function<void()> run = std::move(action);
        action = nullptr;
        run();
    }
};

// The manager in its own data folder, on the fixed 1/64 s step, with every successful write
// noted by the frame it happened in.
class SaveManagerTest : public ::testing::Test {
  protected:
    SaveManagerTest() {
        writeCounter = save.OnLocalSaved.Add(
            [this](const GameSaveData&) { writeFrames.push_back(engine::Time::frameCount()); });
    }

    std::filesystem::path SaveFile() const { return folder / "gameSave.json"; }
    std::string ReadSaveFile() const { return engine::testing::ReadFileBytes(SaveFile()); }
    void WriteSaveFile(const std::string& bytes) const {
        engine::testing::WriteFileBytes(SaveFile(), bytes);
    }
    // Exactly the indented form of `data`. (Compared as text: a record field that holds none
    // is written as a blank record and so reads back as one.)
    void ExpectSaveFileHolds(const GameSaveData& data) const {
        EXPECT_EQ(ReadSaveFile(), WriteGameSaveDataIndented(data));
    }
    // The file as the next launch would read it, before any repair.
    GameSaveData ReadBackSaveFile() const {
        engine::Result<GameSaveData> read = ReadGameSaveData(ReadSaveFile());
        EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error().message);
        return read.ok() ? read.value() : GameSaveData{};
    }
    // Other files of the data folder, by name (the preference store aside).
    std::vector<std::string> OtherFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            std::string name = entry.path().filename().string();
            if (name != "gameSave.json" && name != engine::Application::kPreferencesFile)
                names.push_back(name);
        }
        return names;
    }
    void RunFrames(int frames) { engine::testing::RunFrames(runtime, frames); }
    // Runs `action` inside the next frame; returns that frame's number.
    int64_t InNextFrame(std::function<void()> action) {
        actions.action = std::move(action);
        runtime.RunFrame();
        return engine::Time::frameCount();
    }

    ScopedDataFolder folder;
    // Before the runtime: a write owed at quit still reaches it.
    std::vector<int64_t> writeFrames;
    // Before the runtime too, so that the lines of a write at quit stay quiet.
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    SaveLoadDataManager& save =
        runtime.CreateGameObject("SaveLoadDataManager").AddComponent<SaveLoadDataManager>();
    FrameAction& actions = runtime.CreateGameObject("actions").AddComponent<FrameAction>();
    engine::HandlerId writeCounter{};
};

}  // namespace save_test
