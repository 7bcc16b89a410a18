/*
 * Pins down when a checkpoint turns into a write and what that write contains. Tests request
 * checkpoints inside a frame through InNextFrame, step the runtime with RunFrames, and compare the
 * frame numbers collected in writeFrames. A deferred request starts a wait of one window that
 * later requests join, while an immediate one writes on the spot. Requests made before opening or
 * during suppression are discarded, not queued. The last test turns from timing to the choice of
 * mode, which decides whether the runtime mirror reaches the document.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/core/save/save_test_support.h"

namespace {

using save_test::SaveManagerTest;

constexpr const char* kSuppressed = "[SaveLoad] Save suppressed (not initialized or suppressed).";
// saveCoalesceWindow (0.25 s) in frames of 1/64 s.
constexpr int kWindowFrames = 16;

using SaveCheckpointTest = SaveManagerTest;

TEST_F(SaveCheckpointTest, CheckpointsBeforeSavingIsOpenedAreDroppedForGood) {
    save.SaveCheckpoint(SaveMode::MetaOnly, false);
    save.SaveCheckpoint(SaveMode::RuntimeAlways, true);
    // One line for the deferred and one for the immediate request, and nothing else logged.
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, kSuppressed));

    save.InitializeFromLocal();
    // 64 frames are one second, four times the window, so a request that had been queued would
    // show up as a write here.
    RunFrames(64);
    EXPECT_TRUE(writeFrames.empty());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));

    // The same while the game flow suppresses commits after opening.
    save.SetAutoCommitSuppressed(true);
    // Without clearing, the lines from the first half would satisfy the next check.
    log.Clear();
    save.SaveCheckpoint(SaveMode::AutoRuntimeIfInRun, false);
    EXPECT_TRUE(log.Contains(kSuppressed));
    save.SetAutoCommitSuppressed(false);
    // Lifting the suppression must not revive the request made during it.
    RunFrames(64);
    EXPECT_TRUE(writeFrames.empty());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(SaveCheckpointTest, ABurstOfDeferredCheckpointsIsOneWriteAtTheEndOfTheFramePlusTheWindow) {
    save.InitializeFromLocal();
    double requestedAt = 0;
    int64_t frame = InNextFrame([&] {
        requestedAt = engine::Time::time();
        for (int i = 0; i < 10; ++i)
            save.SaveCheckpoint(SaveMode::MetaOnly, false);
    });
    // The request's own frame is already over, so 15 more frames stop one short of the window and
    // the sixteenth brings the write.
    RunFrames(kWindowFrames - 1);
    EXPECT_TRUE(writeFrames.empty());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    RunFrames(1);
    ASSERT_EQ(writeFrames, (std::vector<int64_t>{frame + kWindowFrames}));
    // 1/64 is exact in binary, so 16 steps add up to 0.25 without rounding.
    EXPECT_DOUBLE_EQ(engine::Time::time() - requestedAt, 0.25);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[SaveLoad] Saved to " + SaveFile().string()));

    RunFrames(64);
    EXPECT_EQ(writeFrames.size(), 1u);
}

TEST_F(SaveCheckpointTest, RequestsDuringTheWaitShareItAndOneAfterTheWriteStartsANewWait) {
    save.InitializeFromLocal();
    int64_t first = InNextFrame([&] { save.SaveCheckpoint(SaveMode::MetaOnly, false); });
    RunFrames(5);
    // This request falls 6 frames after the first. Were the wait restarted, the write would come
    // at first + 22; it is expected at first + 16.
    InNextFrame([&] { save.SaveCheckpoint(SaveMode::AutoRuntimeIfInRun, false); });
    RunFrames(kWindowFrames);
    ASSERT_EQ(writeFrames, (std::vector<int64_t>{first + kWindowFrames}));

    int64_t second = InNextFrame([&] { save.SaveCheckpoint(SaveMode::MetaOnly, false); });
    // The 8 spare frames would reveal a surplus write left over from the first wait.
    RunFrames(kWindowFrames + 8);
    EXPECT_EQ(writeFrames, (std::vector<int64_t>{first + kWindowFrames, second + kWindowFrames}));
}

TEST_F(SaveCheckpointTest, AnImmediateCheckpointWritesAtOnceAndThePendingDeferredWriteFollows) {
    save.InitializeFromLocal();
    int64_t deferred = InNextFrame([&] { save.SaveCheckpoint(SaveMode::MetaOnly, false); });
    RunFrames(2);
    int64_t immediate = InNextFrame([&] { save.SaveCheckpoint(SaveMode::MetaOnly, true); });
    EXPECT_EQ(writeFrames, (std::vector<int64_t>{immediate}));
    // The immediate write came 3 frames after the deferred request and does not cancel it, so
    // these 16 frames reach past the due frame, deferred + 16.
    RunFrames(kWindowFrames);
    EXPECT_EQ(writeFrames, (std::vector<int64_t>{immediate, deferred + kWindowFrames}));
}

TEST_F(SaveCheckpointTest, WithoutAWindowTheWriteComesAtTheEndOfTheSameFrame) {
    save.InitializeFromLocal();
    // A zero window still defers to the end of the frame, which is why the two requests below make
    // one write and not two.
    save.saveCoalesceWindow = 0;
    int64_t frame = InNextFrame([&] {
        save.SaveCheckpoint(SaveMode::MetaOnly, false);
        save.SaveCheckpoint(SaveMode::MetaOnly, false);
    });
    EXPECT_EQ(writeFrames, (std::vector<int64_t>{frame}));
}

TEST_F(SaveCheckpointTest, ADeferredWriteStillOwedWhenTheAppQuitsIsWrittenThen) {
    save.InitializeFromLocal();
    InNextFrame([&] { save.SaveCheckpoint(SaveMode::MetaOnly, false); });
    // No frame runs between the request and the shutdown, so the write cannot come from the window
    // running out.
    runtime.Shutdown();
    EXPECT_EQ(writeFrames.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}

TEST_F(SaveCheckpointTest, OnlyCommittingModesCopyTheMirrorIntoTheDocument) {
    save.InitializeFromLocal();
    // The mirror holds 70 while the document still has 0; what the file shows tells whether a save
    // copied one into the other.
    save.EnsureRuntime().inventory.gold = 70;

    // No run in progress: the automatic mode leaves the mirror out, as MetaOnly does.
    save.SaveCheckpoint(SaveMode::AutoRuntimeIfInRun, true);
    save.SaveCheckpoint(SaveMode::MetaOnly, true);
    EXPECT_EQ(ReadBackSaveFile().inventory.gold, 0);

    save.SaveCheckpoint(SaveMode::RuntimeAlways, true);
    EXPECT_EQ(ReadBackSaveFile().inventory.gold, 70);

    // A run in progress makes the automatic mode commit too.
    save.Meta()->runInProgress = true;
    save.EnsureRuntime().inventory.gold = 71;
    save.SaveCheckpoint(SaveMode::AutoRuntimeIfInRun, true);
    EXPECT_EQ(ReadBackSaveFile().inventory.gold, 71);
    // Immediate checkpoints are not merged: four requests, four writes.
    EXPECT_EQ(writeFrames.size(), 4u);
}

}  // namespace
