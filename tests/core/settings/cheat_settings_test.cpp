/*
 * Checks that setting and clearing the boot chapter override both leave it at None and write one
 * warning each.
 */
#include "core/settings/cheat_settings.h"

#include <gtest/gtest.h>

#include "engine/util/log.h"

namespace {

TEST(CheatSettingsTest, TheSettersOnlyLogAndTheOverrideStaysNone) {
    engine::LogCapture log{engine::LogCapture::Silent};
    // Prison differs from None, so a setter that kept its argument would fail the next check.
    CheatSettings::SetBootChapterOverride(ChapterType::Prison);
    EXPECT_EQ(CheatSettings::BootChapterOverride(), ChapterType::None);
    CheatSettings::ClearBootChapterOverride();
    EXPECT_EQ(CheatSettings::BootChapterOverride(), ChapterType::None);

    // Comparing the whole list also catches an extra line, another order or another level.
    EXPECT_EQ(log.Entries(), (std::vector<engine::LogEntry>{
                                 {engine::LogLevel::Warning,
                                  "[CheatSettings] TEST_BUILD: SetBootChapterOverride disabled."},
                                 {engine::LogLevel::Warning,
                                  "[CheatSettings] TEST_BUILD: ClearBootChapterOverride disabled."},
                             }));
}

}  // namespace
