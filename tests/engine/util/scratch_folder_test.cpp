/*
 * Checks which paths count as lying in a scratch folder and what that changes for atomic writes. A
 * ScratchFolderMark marks its folder for as long as the mark lives; a write below the folder still
 * replaces the file whole but skips the syncs that a write elsewhere makes. The mark is state
 * shared by path lookups and writes, so it has to be alive while they run.
 */
#include "engine/util/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/util/atomic_file.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

TEST(ScratchFolderTest, OnlyFilesInsideAMarkedFolderAreInIt) {
    ScratchFolderMark mark("/tmp/tessera-scratch");
    struct Case {
        const char* file;
        bool inside;
    };
    // The comparison goes by path components after ".." is resolved: "tessera-scratch-2" merely
    // shares leading characters with the folder, and the folder is not inside itself.
    for (const Case& c : {Case{"/tmp/tessera-scratch/gameSave.json", true},
                          Case{"/tmp/tessera-scratch/deeper/backend.sqlite3", true},
                          Case{"/tmp/tessera-scratch/../elsewhere/gameSave.json", false},
                          Case{"/tmp/tessera-scratch-2/gameSave.json", false},
                          Case{"/tmp/tessera-scratch", false}, Case{"/tmp/gameSave.json", false}})
        EXPECT_EQ(IsInScratchFolder(c.file), c.inside) << c.file;
}

TEST(ScratchFolderTest, TheMarkEndsWithItsOwnerAndATrailingSlashNamesTheSameFolder) {
    {
        ScratchFolderMark mark("/tmp/tessera-scratch/");
        EXPECT_TRUE(IsInScratchFolder("/tmp/tessera-scratch/prefs.json"));
    }
    EXPECT_FALSE(IsInScratchFolder("/tmp/tessera-scratch/prefs.json"));
}

TEST(ScratchFolderTest, AnAtomicWriteInAScratchFolderStillReplacesTheFileWhole) {
    testing::TempFolder temp;
    ScratchFolderMark mark(temp.Path());
    ASSERT_TRUE(WriteFileAtomic(temp / "save.json", "old").ok());
    ASSERT_TRUE(WriteFileAtomic(temp / "save.json", "new").ok());
    EXPECT_EQ(testing::ReadFileBytes(temp / "save.json"), "new");
    // The second write went over an existing file, so a leftover temporary would make this count
    // 2.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

TEST(ScratchFolderTest, WritesInAScratchFolderMakeNoSyncsAndWritesElsewhereSyncFileAndFolder) {
    testing::TempFolder scratch, kept;
    ScratchFolderMark mark(scratch.Path());
    struct Case {
        std::filesystem::path file;
        uint64_t syncs;
    };
    for (const Case& c : {Case{scratch / "gameSave.json", 0}, Case{scratch / "sub" / "a.json", 0},
                          Case{kept / "gameSave.json", 2}}) {
        // The counter runs on across writes, so each case compares the difference: none in the
        // scratch folder, two elsewhere, one for the file and one for its folder.
        const uint64_t before = AtomicWriteSyncCount();
        ASSERT_TRUE(WriteFileAtomic(c.file, "bytes").ok()) << c.file;
        EXPECT_EQ(AtomicWriteSyncCount() - before, c.syncs) << c.file;
        EXPECT_EQ(testing::ReadFileBytes(c.file), "bytes");
    }
}

}  // namespace
}  // namespace engine
