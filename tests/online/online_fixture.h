/*
 * Gives the online tests a runtime whose files, clock and log belong to the test alone. SetUp
 * points the application at a temporary folder and puts the test's clock and a local analytics
 * writer into the online services; TearDown resets the application. Tests move time with Frames or
 * Seconds and then read the results from the log or the analytics file. A derived fixture that
 * overrides SetUp or TearDown must call the one here.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/runtime.h"
#include "engine/online/local_analytics.h"
#include "engine/online/online_services.h"
#include "engine/platform/null/null_platform.h"
#include "engine/util/log.h"
#include "tests/support/temp_folder.h"

namespace online_testing {

// A runtime with the online stand-ins on a fresh data folder, a clock the test moves, and
// the local analytics log to read back.
class OnlineFixture : public ::testing::Test {
  protected:
    // The order of these members matters: the runtime is built on the platform, and `services` is
    // looked up in the runtime.
    engine::NullPlatform platform;  // 1/64 s per frame
    engine::Runtime runtime{platform};
    engine::testing::TempFolder folder;
    engine::ManualClock clock;
    engine::LogCapture log{engine::LogCapture::Silent};
    engine::OnlineServices& services = runtime.Service<engine::OnlineServices>();
    // Borrowed: SetUp hands ownership to the services, and the pointer stays good as long as they
    // keep that object.
    engine::LocalAnalytics* analytics = nullptr;

    void SetUp() override {
        engine::Application::Configure(folder.Path());
        services.UseClock(clock);
        auto local = std::make_unique<engine::LocalAnalytics>(
            runtime.Service<engine::MainThreadQueue>(), clock,
            engine::LocalAnalytics::Options{folder.Path(), 1 << 20, {}, 0});
        analytics = local.get();
        services.SetAnalytics(std::move(local));
    }
    void TearDown() override { engine::Application::Reset(); }

    // Frames, moving the test clock with each as the real one would.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so code run in the frame already reads the new time.
            clock.Advance(1.0 / 64);
            runtime.RunFrame();
        }
    }
    // Rounds to the nearest whole frame: 0.21 s gives 13.94 and so 13 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 64 + 0.5)); }

    template <class T>
    T& Add(const std::string& name) {
        return runtime.CreateGameObject(name).AddComponent<T>();
    }

    // Reads the file afresh on each call, one JSON object per line. No file yet gives an empty
    // list, while a broken line makes parse throw and fails the test.
    std::vector<nlohmann::ordered_json> Events() const {
        std::vector<nlohmann::ordered_json> events;
        std::ifstream in(folder / "analytics" / "events.jsonl");
        for (std::string line; std::getline(in, line);)
            events.push_back(nlohmann::ordered_json::parse(line));
        return events;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : Events())
            names.push_back(event["name"]);
        return names;
    }
    bool Logged(const std::string& text) const {
        for (const auto& entry : log.Entries())
            if (entry.message.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace online_testing
