#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "server/notice_module.h"

namespace tessera {

// The operator's command `tessera server notices publish FILE --data-dir DIR`: the notices of
// FILE (the notice storage form, {"notices": [...], "lastSyncDate", "version"}) become the
// server's published set in DIR's local backend store, written directly as a service's
// operator would, not through a client call. Each notice may name a "platform" and a
// "language" it is for; without them it is for everyone.
bool IsServerNoticesCommand(const std::vector<std::string>& args);
int RunServerNoticesCommand(const std::vector<std::string>& args, std::ostream& out,
                            std::ostream& err);

struct NoticePublishFile {
    std::vector<server::PublishedNotice> notices;
    // "file: field: problem", one per problem; the file is published only without any.
    std::vector<std::string> problems;
};

NoticePublishFile ReadNoticePublishFile(const std::filesystem::path& file);

}  // namespace tessera
