/*
 * Checks that a SQLite database opened in a folder marked as scratch runs without disk syncs,
 * while one in an unmarked folder keeps them.
 */
#include <gtest/gtest.h>

#include "engine/backend/local/sqlite_database.h"
#include "engine/util/scratch_folder.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// Asks the open connection itself, because SQLite holds this setting per connection; 0 means OFF.
int64_t SynchronousSetting(SqliteDatabase& database) {
    Result<SqliteStatement> query = database.Prepare("PRAGMA synchronous");
    EXPECT_TRUE(query.ok());
    Result<bool> row = query.value().Step();
    EXPECT_TRUE(row.ok() && row.value());
    return query.value().ColumnInt(0);
}

TEST(SqliteScratchTest, ADatabaseInAScratchFolderSkipsSyncsAndOneElsewhereKeepsThem) {
    testing::TempFolder scratch, kept;
    // Marked before either database is opened, and for the first folder alone.
    ScratchFolderMark mark(scratch.Path());

    auto fast = SqliteDatabase::Open(scratch / "store.sqlite3");
    ASSERT_TRUE(fast.ok()) << fast.error().message;
    EXPECT_EQ(SynchronousSetting(*fast.value()), 0);

    auto durable = SqliteDatabase::Open(kept / "store.sqlite3");
    ASSERT_TRUE(durable.ok()) << durable.error().message;
    EXPECT_NE(SynchronousSetting(*durable.value()), 0);
}

}  // namespace
}  // namespace engine
