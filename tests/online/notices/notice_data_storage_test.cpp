/*
 * Walks one notice store through adding, updating, replacing, removing and clearing, with the list
 * and the log checked along the way. Adding keeps ids unique, whereas ReplaceAll takes a list as
 * it comes, so later steps have to handle repeated ids.
 */
#include "online/notices/notice_data_storage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/online/online_fixture.h"

namespace {

NoticeData Notice(const char* id, const char* title) {
    NoticeData notice;
    notice.noticeId = id;
    notice.titleKey = title;
    return notice;
}

// Titles stand in for whole notices, since ids may repeat and would not tell the entries apart.
std::vector<std::string> Titles(const NoticeDataStorage& storage) {
    std::vector<std::string> titles;
    for (const NoticeData& notice : storage.Notices())
        titles.push_back(notice.titleKey);
    return titles;
}

class NoticeDataStorageTest : public online_testing::OnlineFixture {};

TEST_F(NoticeDataStorageTest, KeepsOneEntryPerIdUnlessFilledWhole) {
    NoticeDataStorage storage;
    EXPECT_EQ(storage.Version(), 1);
    storage.AddNotice(Notice("a", "first"));
    storage.AddNotice(Notice("A", "other case"));  // ids compare exactly
    storage.AddNotice(Notice("a", "again"));
    EXPECT_TRUE(log.Contains(
        "[NoticeDataStorage] Notice with ID 'a' already exists. Use UpdateNotice instead."));
    EXPECT_EQ(Titles(storage), (std::vector<std::string>{"first", "other case"}));

    EXPECT_TRUE(storage.UpdateNotice("a", Notice("a", "updated")));
    EXPECT_FALSE(storage.UpdateNotice("b", Notice("b", "none")));
    EXPECT_TRUE(log.Contains("[NoticeDataStorage] Notice with ID 'b' not found."));
    // GetNotice returns null for an unknown id, so the pointer is checked before it is
    // dereferenced.
    ASSERT_NE(storage.GetNotice("a"), nullptr);
    EXPECT_EQ(storage.GetNotice("a")->titleKey, "updated");
    EXPECT_EQ(storage.GetNotice("b"), nullptr);

    // A server list may repeat an id: removing takes every entry with it.
    clock.SetUtc(std::chrono::sys_days(std::chrono::year(2026) / 3 / 4) + std::chrono::hours(5));
    // The sync stamp is in local time: 05:00 UTC plus nine hours is 14:00.
    clock.SetLocalOffset(std::chrono::hours(9));
    storage.ReplaceAll({Notice("x", "1"), Notice("y", "2"), Notice("x", "3")});
    EXPECT_EQ(storage.LastSyncDate(), "2026-03-04 14:00:00");
    // The first call removes both "x" entries, so the second finds nothing and returns false.
    EXPECT_TRUE(storage.RemoveNotice("x"));
    EXPECT_FALSE(storage.RemoveNotice("x"));
    EXPECT_EQ(Titles(storage), std::vector<std::string>{"2"});
    storage.ClearAll();
    EXPECT_TRUE(storage.Notices().empty());
}

}  // namespace
