/*
 * Checks a writer that puts a save in place by filling a temporary file beside the target and then
 * renaming it over the target. Each test works in its own temporary folder and compares the bytes
 * on disk after a write that succeeds, is cancelled or fails. A write that does not finish must
 * leave the old target as it was, and a temporary file already made stays behind.
 */
#include "core/save/dormant/local_save_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

using engine::testing::ReadFileBytes;
using engine::testing::TempFolder;
using engine::testing::WriteFileBytes;

// Spans three chunks, the last one partial, so a chunk boundary mistake shows in the bytes.
std::string ThreeChunksOfBytes() {
    std::string bytes;
    // The length is two full chunks plus 123 bytes, and the cycling letters make a lost, repeated
    // or swapped piece change the text.
    for (size_t i = 0; i < 2 * LocalSaveWriter::kChunkBytes + 123; ++i)
        bytes += char('a' + i % 26);
    return bytes;
}

class LocalSaveWriterTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::filesystem::path target = folder / "save.json";
    LocalSaveWriter writer{target.string()};

    // Since the task is already done when WriteAsync returns, Get has nothing to wait for, and the
    // bytes need to live only for the call.
    engine::Result<void> Write(std::string_view bytes, CancellationToken token = {}) {
        engine::Task<engine::Result<void>> task = writer.WriteAsync(bytes, token);
        EXPECT_TRUE(task.IsDone()) << "the work is done inside the call";
        return task.Get();
    }
};

TEST_F(LocalSaveWriterTest, TempPathIsThePathWithTmpAppended) {
    EXPECT_EQ(writer.path, target.string());
    EXPECT_EQ(writer.tmpPath, target.string() + ".tmp");
}

TEST_F(LocalSaveWriterTest, PutsTheBytesInPlaceWithOrWithoutAnOldTarget) {
    ASSERT_TRUE(folder.Made());
    const std::string bytes = ThreeChunksOfBytes();
    for (bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "replacing an existing target" : "no target yet");
        // Also clears away what the pass before wrote, without which the second pass would find a
        // target and not test a first save.
        std::filesystem::remove(target);
        if (targetExists) WriteFileBytes(target, "old save, longer than nothing");

        engine::Result<void> written = Write(bytes);
        ASSERT_TRUE(written.ok()) << written.error().message;
        EXPECT_EQ(ReadFileBytes(target), bytes);
        EXPECT_FALSE(std::filesystem::exists(writer.tmpPath));
        // No backup of the old file is kept anywhere beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    }
}

TEST_F(LocalSaveWriterTest, CancelledWriteFailsAndLeavesTargetAndTempInPlace) {
    ASSERT_TRUE(folder.Made());
    WriteFileBytes(target, "old save");
    CancellationToken token;
    // Cancelled before the write starts, so the outcome does not depend on timing.
    token.Cancel();

    engine::Result<void> written = Write(ThreeChunksOfBytes(), token);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().message.find("cancelled"), std::string::npos)
        << written.error().message;
    EXPECT_EQ(ReadFileBytes(target), "old save");
    // The temporary file is made before the cancellation takes effect, and is not cleaned up
    // afterwards.
    EXPECT_TRUE(std::filesystem::exists(writer.tmpPath));
}

TEST_F(LocalSaveWriterTest, FailuresNameTheFileAndLeaveTheTempInPlace) {
    ASSERT_TRUE(folder.Made());
    {
        SCOPED_TRACE("the target is a folder: the rename fails after the write");
        // A file cannot be renamed over a folder, so the write itself succeeds and only the last
        // step fails.
        std::filesystem::create_directory(target);
        engine::Result<void> written = Write("new save");
        ASSERT_FALSE(written.ok());
        EXPECT_NE(written.error().message.find(writer.path), std::string::npos)
            << written.error().message;
        // The new bytes are complete in the temporary file, so the failed rename has not lost
        // them.
        EXPECT_EQ(ReadFileBytes(writer.tmpPath), "new save");
        EXPECT_TRUE(std::filesystem::is_directory(target));
    }
    {
        SCOPED_TRACE("the folder is missing: the temporary file cannot be made");
        // The writer does not create missing parent folders. Here the error names the temporary
        // path, the first file it tries to open, and not the target.
        LocalSaveWriter nowhere((folder / "missing" / "save.json").string());
        engine::Result<void> written = nowhere.WriteAsync("new save").Get();
        ASSERT_FALSE(written.ok());
        EXPECT_NE(written.error().message.find(nowhere.tmpPath), std::string::npos)
            << written.error().message;
    }
}

}  // namespace
