/*
 * Drives GameCloudSaveAdapter with a save manager and a local backend that has the game server
 * installed, stepping the runtime frame by frame. Local saves lead to a delayed upload, while
 * FlushNowAsync and a pause event start one at once; the tests then compare the cloud's text with
 * the save. With useServerFunctionForWrites on, writes follow a tag protocol. A write made through
 * CloudDataClient plays a second device and leaves the adapter's stored tag stale, which forces
 * the conflict that the newer copy wins.
 */
#include "core/save/game_cloud_save_adapter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/save/cloud_backend.h"
#include "core/save/cloud_data_client.h"
#include "core/save/save_json.h"
#include "core/save/save_load_data_manager.h"
#include "engine/backend/local/local_backend.h"
#include "engine/core/application.h"
#include "engine/platform/null/null_platform.h"
#include "server/game_server.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::BackendResult;

class CloudSaveAdapterTest : public ::testing::Test {
  protected:
    CloudSaveAdapterTest() {
        // The member initialisers have already created save and adapter when this body runs, but
        // no frame has run yet. The adapter's first frame therefore finds a current backend with
        // its server functions and a save set up from local data.
        server::InstallGameServer(*backend);
        CloudBackend::Set(backend.get());
        save.InitializeFromLocal();
    }
    ~CloudSaveAdapterTest() override {
        // The quit flush still reaches the backend, so it goes after the shutdown.
        runtime.Shutdown();
        CloudBackend::Set(nullptr);
        backend.reset();
    }

    // The data folder must be set before the save manager is created.
    struct DataFolder {
        explicit DataFolder(const std::filesystem::path& root) {
            engine::Application::Configure(root);
        }
        ~DataFolder() { engine::Application::Reset(); }
    };

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }
    template <class T>
    T Await(const engine::Task<T>& task, int maxFrames = 2000) {
        // The limit keeps a task that never finishes from looping forever: 2000 frames are 31.25 s
        // at 64 a second.
        for (int i = 0; i < maxFrames && !task.IsDone(); ++i)
            runtime.RunFrame();
        EXPECT_TRUE(task.IsDone());
        return task.Get();
    }
    std::string CloudFull() {
        auto loaded = Await(backend->LoadAsync({GameCloudSaveAdapter::KEY_FULL}));
        if (!loaded) return "";
        auto it = loaded.value().find(GameCloudSaveAdapter::KEY_FULL);
        return it == loaded.value().end() ? "" : it->second;
    }
    std::string StoredTag() { return engine::Application::preferences().GetString("save_etag"); }

    engine::testing::TempFolder temp;
    // Sits between temp and runtime because destruction goes in reverse: the runtime is gone
    // before the folder setting is reset, and the temporary folder goes last.
    DataFolder dataFolder{temp.Path()};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    engine::LogCapture log{engine::LogCapture::Silent};
    std::unique_ptr<engine::LocalBackend> backend = std::make_unique<engine::LocalBackend>(
        runtime, engine::LocalBackendOptions{temp / engine::kLocalBackendFileName, 0});
    SaveLoadDataManager& save =
        runtime.CreateGameObject("save").AddComponent<SaveLoadDataManager>();
    GameCloudSaveAdapter& adapter =
        runtime.CreateGameObject("cloud").AddComponent<GameCloudSaveAdapter>();
};

TEST_F(CloudSaveAdapterTest, ABurstOfLocalSavesIsOneUploadEightSecondsAfterTheFirst) {
    save.SaveCheckpoint(SaveMode::MetaOnly, true);
    // Four more saves within 3 s.
    for (int i = 0; i < 4; ++i) {
        // The later saves fall after frames 40, 80, 120 and 160, so the 352 frames below bring the
        // count to 512. If each save restarted the wait, the upload would start only about 160
        // frames later.
        Frames(40);
        save.CurrentGameData().meta.runCount = i + 1;
        save.SaveCheckpoint(SaveMode::MetaOnly, true);
    }
    // The wait starts at the end of the first save's frame: 8 s = 512 frames after it.
    Frames(512 - 160);
    EXPECT_EQ(adapter.uploadsStarted(), 0);
    Frames(1);
    EXPECT_EQ(adapter.uploadsStarted(), 1);
    Frames(600);
    EXPECT_EQ(adapter.uploadsStarted(), 1);
    // The upload takes the save as it is when the wait ends, not as it was at the first save, so
    // the last runCount of 4 is in it.
    EXPECT_EQ(CloudFull(), save.ExportJson());
    EXPECT_TRUE(log.Contains("[CloudSave] Uploaded FULL + META bundle."));
}

TEST_F(CloudSaveAdapterTest, UploadsRunOneAtATime) {
    // A delay of 1 s is 64 frames, so the checks after 5 and 10 frames both fall while the first
    // upload is still running.
    backend->Faults().DelayNext(engine::BackendOperation::Save, 1.0);
    auto first = adapter.FlushNowAsync();
    Frames(5);
    ASSERT_TRUE(adapter.uploadRunning());
    // Changed while the first upload runs, so the follow-up that serves second and third has to
    // bring the 7 to the cloud.
    save.CurrentGameData().meta.runCount = 7;
    auto second = adapter.FlushNowAsync();
    auto third = adapter.FlushNowAsync();
    Frames(5);
    EXPECT_EQ(adapter.uploadsStarted(), 1) << "the second waits for the first";
    EXPECT_TRUE(Await(first).ok());
    EXPECT_TRUE(Await(second).ok());
    EXPECT_TRUE(Await(third).ok());
    EXPECT_EQ(adapter.uploadsStarted(), 2) << "one follow-up serves every later asker";
    EXPECT_EQ(CloudFull(), save.ExportJson()) << "the newest snapshot landed last";
}

TEST_F(CloudSaveAdapterTest, TagProtocolThroughTheServerFunctionConverges) {
    adapter.useServerFunctionForWrites = true;
    ASSERT_TRUE(Await(adapter.FlushNowAsync()).ok());
    std::string firstTag = StoredTag();
    EXPECT_FALSE(firstTag.empty());
    ASSERT_TRUE(Await(adapter.FlushNowAsync()).ok());
    std::string secondTag = StoredTag();
    EXPECT_NE(secondTag, firstTag);

    // Another device wrote an older snapshot since: our tag is stale, our copy newer.
    auto other = Await(CloudDataClient::PutSnapshotRawAsync(
        save.ExportJson(), "2000-01-01T00:00:00.0000000Z", secondTag));
    // The outer ok tells that the call went through, the inner one that the server accepted the
    // write, which it does because secondTag was still current. From here on the adapter's stored
    // tag no longer matches the cloud's.
    ASSERT_TRUE(other.ok() && other.value().ok);
    save.SaveCheckpoint(SaveMode::MetaOnly, true);
    save.CurrentGameData().meta.runCount = 42;
    ASSERT_TRUE(Await(adapter.FlushNowAsync()).ok());
    EXPECT_TRUE(
        log.Contains("[CloudSave] The local copy is newer: writing it over the cloud copy."));
    EXPECT_EQ(CloudFull(), save.ExportJson());
    // Converged: the next write goes through without a conflict.
    log.Clear();
    ASSERT_TRUE(Await(adapter.FlushNowAsync()).ok());
    EXPECT_FALSE(log.ContainsSubstring("is newer"));
}

TEST_F(CloudSaveAdapterTest, ANewerCloudCopyIsAdoptedWithItsTag) {
    adapter.useServerFunctionForWrites = true;
    ASSERT_TRUE(Await(adapter.FlushNowAsync()).ok());
    GameSaveData theirs = CreateDefaultGameData();
    theirs.meta.runCount = 99;
    // Written with the tag that is still current, so the server takes it. The year 2999 makes this
    // copy newer than a local time taken from the clock.
    auto other = Await(CloudDataClient::PutSnapshotRawAsync(
        WriteGameSaveDataCompact(theirs), "2999-01-01T00:00:00.0000000Z", StoredTag()));
    ASSERT_TRUE(other.ok() && other.value().ok);

    ASSERT_TRUE(Await(adapter.FlushNowAsync()).ok());
    EXPECT_EQ(save.CurrentGameData().meta.runCount, 99);
    // The tag has to come along with the data: with the old tag, the next write would run into the
    // same conflict again.
    EXPECT_EQ(StoredTag(), other.value().etag);
}

TEST_F(CloudSaveAdapterTest, AfterAFactoryResetTheFirstLocalSaveUploadsNothing) {
    save.CurrentGameData().meta.runCount = 5;
    ASSERT_TRUE(Await(adapter.FactoryResetOverwriteAsync(true)).ok());
    EXPECT_TRUE(log.Contains(
        "[CloudSave] FactoryResetOverwrite: cloud overwritten with default snapshot."));
    EXPECT_EQ(save.CurrentGameData().meta.runCount, 0);
    EXPECT_FALSE(save.IsAutoCommitSuppressed());
    EXPECT_EQ(CloudFull(), SaveLoadDataManager::CreateDefaultGameDataJson(false));

    // Counted only now, so that an upload made by the reset itself is left out.
    int before = adapter.uploadsStarted();
    save.SaveCheckpoint(SaveMode::MetaOnly, true);
    // 600 frames outlast the 512-frame wait, so an upload due from this save would have started by
    // now. Only the first save after the reset is passed over; the same wait after the second one
    // brings exactly one upload.
    Frames(600);
    EXPECT_EQ(adapter.uploadsStarted(), before);
    save.SaveCheckpoint(SaveMode::MetaOnly, true);
    Frames(600);
    EXPECT_EQ(adapter.uploadsStarted(), before + 1);
}

TEST_F(CloudSaveAdapterTest, PausingSavesLocallyAndUploadsAtOnce) {
    int saves = 0;
    save.OnLocalSaved.Add([&](const GameSaveData&) { ++saves; });
    platform.PushEvent(engine::PlatformEvent::MakePause(true));
    // One frame is enough, because pausing skips the eight-second wait that ordinary saves go
    // through.
    Frames(1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(adapter.uploadsStarted(), 1);

    adapter.flushOnAppPauseOrQuit = false;
    platform.PushEvent(engine::PlatformEvent::MakePause(true));
    Frames(1);
    EXPECT_EQ(saves, 2) << "the local file is written even without the flush";
}

}  // namespace

namespace {

std::string ReadDiskSave() {
    return engine::testing::ReadFileBytes(engine::Application::dataFolder().Root() /
                                          SaveLoadDataManager::kSaveFileName);
}

TEST_F(CloudSaveAdapterTest, ANewerCloudCopyIsAdoptedInMemoryOnlyUntilACheckpointWritesIt) {
    adapter.useServerFunctionForWrites = true;
    // Puts a file on disk first, so that there are bytes to compare with after the conflict.
    save.SaveCheckpoint(SaveMode::MetaOnly, true);
    ASSERT_TRUE(Await(adapter.FlushNowAsync()).ok());
    const std::string onDisk = ReadDiskSave();
    GameSaveData theirs = CreateDefaultGameData();
    theirs.meta.runCount = 77;
    auto other = Await(CloudDataClient::PutSnapshotRawAsync(
        WriteGameSaveDataCompact(theirs), "2999-01-01T00:00:00.0000000Z", StoredTag()));
    ASSERT_TRUE(other.ok() && other.value().ok);
    ASSERT_TRUE(Await(adapter.FlushNowAsync()).ok());
    EXPECT_EQ(save.CurrentGameData().meta.runCount, 77);
    EXPECT_EQ(ReadDiskSave(), onDisk) << "the conflict path writes nothing to disk";
    save.SaveCheckpoint(SaveMode::MetaOnly, true);
    EXPECT_EQ(nlohmann::json::parse(ReadDiskSave())["meta"]["runCount"], 77);
}

TEST_F(CloudSaveAdapterTest, WhileSavingIsSuppressedAConflictIsLeftForTheNextUpload) {
    adapter.useServerFunctionForWrites = true;
    ASSERT_TRUE(Await(adapter.FlushNowAsync()).ok());
    GameSaveData theirs = CreateDefaultGameData();
    theirs.meta.runCount = 55;
    auto other = Await(CloudDataClient::PutSnapshotRawAsync(
        WriteGameSaveDataCompact(theirs), "2999-01-01T00:00:00.0000000Z", StoredTag()));
    ASSERT_TRUE(other.ok() && other.value().ok);
    const std::string onDisk = ReadDiskSave();
    save.SetAutoCommitSuppressed(true);
    // The flush still answers ok although the conflict stays open. Memory and file keep the local
    // copy, and the stored tag still differs from the cloud's, so the next upload meets the
    // conflict again.
    ASSERT_TRUE(Await(adapter.FlushNowAsync()).ok());
    EXPECT_TRUE(log.Contains(
        "[CloudSave] Saving is suppressed: the conflict is left for the next upload."));
    EXPECT_NE(save.CurrentGameData().meta.runCount, 55);
    EXPECT_EQ(ReadDiskSave(), onDisk);
    EXPECT_NE(StoredTag(), other.value().etag);
}

TEST_F(CloudSaveAdapterTest, TheServerRefusesASummaryTimeThatIsNoUtcMoment) {
    // The first is no date, the second has no time of day and the third lacks the Z. The refusal
    // arrives as an error of the call itself, not as an answer whose inner ok is false.
    for (const char* time : {"9", "2026-01-02", "2026-01-02T03:04:05"}) {
        SCOPED_TRACE(time);
        auto put =
            Await(CloudDataClient::PutSnapshotRawAsync(save.ExportJson(), time, StoredTag()));
        ASSERT_FALSE(put.ok());
        EXPECT_EQ(put.error().kind, engine::BackendErrorKind::Rejected);
    }
}

}  // namespace
