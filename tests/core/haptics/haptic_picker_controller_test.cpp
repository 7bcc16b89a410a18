/*
 * Drives a HapticPickerController through its steps and reads both its current value and the
 * provider calls it causes. The picker is a component on a runtime object, and its pulses go
 * through the static HapticManager, so the fixture installs a logging provider first and resets
 * the manager afterwards.
 */
#include "core/haptics/haptic_picker_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/haptics/haptic_manager.h"
#include "engine/core/runtime.h"
#include "engine/platform/null/null_platform.h"
#include "recording_haptic_provider.h"

using Haptics::HapticType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class HapticPickerControllerTest : public ::testing::Test {
  protected:
    HapticPickerControllerTest() {
        HapticManager::ResetForTests();
        HapticManager::SetProviderForTests(std::make_unique<RecordingHapticProvider>(calls));
        picker = &runtime.CreateGameObject("haptic picker").AddComponent<HapticPickerController>();
    }
    ~HapticPickerControllerTest() override { HapticManager::ResetForTests(); }

    std::vector<std::string> calls;
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    // Points at a component that lives on an object of the runtime; the fixture does not own it.
    HapticPickerController* picker = nullptr;
};

TEST_F(HapticPickerControllerTest, StartsOnNoneWithoutAPulse) {
    EXPECT_EQ(picker->currentValue(), HapticType::None);
    EXPECT_EQ(picker->currentLabel(), "None");
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(HapticPickerControllerTest, LeftFromTheFirstWrapsToTheLastWithASelectionPulse) {
    picker->MoveBy(-1);
    EXPECT_EQ(picker->currentValue(), HapticType::ContinuousRigid);
    EXPECT_EQ(picker->currentLabel(), "ContinuousRigid");
    EXPECT_THAT(calls, ElementsAre("Stop", "Play Selection"));

    // The wrap works in both directions, and arriving on None gives no selection pulse.
    calls.clear();
    picker->MoveBy(+1);
    EXPECT_EQ(picker->currentLabel(), "None");
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(HapticPickerControllerTest, StepsLongerThanTheListStillLandInside) {
    // With 24 entries, -25 from index 0 wraps to 23, the last one. The next step of 75 gives 98,
    // and 98 modulo 24 is 2, which is Light.
    picker->MoveBy(-25);
    EXPECT_EQ(picker->currentValue(), HapticType::ContinuousRigid);
    picker->MoveBy(24 * 3 + 3);
    EXPECT_EQ(picker->currentValue(), HapticType::Light);
    EXPECT_EQ(picker->currentLabel(), "Light");
}

TEST_F(HapticPickerControllerTest, PlayCurrentPlaysTheChosenPresetButNeverNone) {
    picker->PlayCurrent();
    EXPECT_THAT(calls, IsEmpty());

    picker->MoveBy(4);
    // The move itself pulses Selection, so the log is emptied to leave just what PlayCurrent adds.
    calls.clear();
    picker->PlayCurrent();
    EXPECT_THAT(calls, ElementsAre("Stop", "Play Heavy"));
}

}  // namespace
