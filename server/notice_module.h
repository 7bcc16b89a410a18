#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/local/server_module.h"
#include "engine/backend/local/sqlite_database.h"

namespace server {

inline constexpr std::string_view kNoticeModuleName = "NoticeModule";
inline constexpr std::string_view kGetNotices = "GetNotices";

// One published notice as the server keeps it: the record the clients receive (a JSON
// object, kept verbatim) and whom it is for. A platform or language left empty matches all.
struct PublishedNotice {
    std::string noticeId;
    std::string platform;
    std::string language;
    std::string record;
};

// The notices table, created when missing:
//   notices (position, notice_id, platform, language, record, published)
// rows kept in published order.
engine::Result<void> CreateNoticeTable(engine::SqliteDatabase& database);

// The operator's publish: the whole published set becomes `notices`, in their order, in one
// transaction (nothing changes when it fails). `publishedUtc` stamps every row.
engine::Result<void> ReplaceNotices(engine::SqliteDatabase& database,
                                    const std::vector<PublishedNotice>& notices,
                                    const std::string& publishedUtc);

// The records for a caller on `platform` speaking `language`, in published order. A row's
// platform matches exactly; its language matches the caller's code or the code's first part,
// ignoring case ("ko" and "ko-KR" both serve a "ko-KR" caller).
engine::Result<std::vector<std::string>> SelectNotices(engine::SqliteDatabase& database,
                                                       std::string_view platform,
                                                       std::string_view language);

// Server module "NoticeModule": the notices an operator published.
//
//   GetNotices {platform, version, language} -> {"notices": [record, ...]}
//     Each argument is text (absent or null reads as empty, another type is refused); the
//     version selects nothing today. Records that are not JSON objects any more are skipped
//     with a warning.
class NoticeModule final : public engine::ServerModule {
  public:
    NoticeModule();

    std::string_view Name() const override { return kNoticeModuleName; }
    engine::Result<void> Open(engine::ServerStorage& storage) override;

  private:
    engine::Result<engine::Json> GetNotices(const std::string& playerId, const engine::Json& args);

    engine::ServerStorage* storage_ = nullptr;
};

}  // namespace server
