/*
 * Checks that preferences held by the global Application are still there after a Reset and a new
 * Configure on the same folder.
 */
#include "engine/core/application.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace engine {
namespace {

TEST(ApplicationTest, PreferencesPersistAcrossLaunchesInTheDataFolder) {
    testing::TempFolder temp;
    Application::Configure(temp.Path());
    Application::preferences().SetInt("FrameRateMode", 2);
    Application::preferences().SetString("local_user_id", "p-1");
    // Ends the first "launch". The test calls no save itself, so the values must be on disk once
    // this returns.
    Application::Reset();
    EXPECT_TRUE(std::filesystem::exists(temp / Application::kPreferencesFile));

    Application::Configure(temp.Path());
    EXPECT_EQ(Application::preferences().GetInt("FrameRateMode"), 2);
    EXPECT_EQ(Application::preferences().GetString("local_user_id"), "p-1");
    EXPECT_EQ(Application::dataFolder().Root(), temp.Path());
    // Also leaves the global state unconfigured for tests that run later in this process.
    Application::Reset();
    EXPECT_FALSE(Application::isConfigured());
}

}  // namespace
}  // namespace engine
