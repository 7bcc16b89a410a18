/*
 * Publishes a notice file into a local backend store, all or nothing. Reading collects every
 * problem it can find into one list, and the command touches the data folder only when that list
 * is empty. The valid notices then replace the published set in one call. Exit code 2 means bad
 * arguments, a bad file or an unusable data folder; 1 means the store failed; 0 means the notices
 * were published.
 */
#include "app/server_notices_command.h"

#include <map>
#include <optional>
#include <tuple>

#include "app/run_paths.h"
#include "engine/backend/local/local_backend.h"
#include "engine/backend/local/local_schema.h"
#include "engine/backend/local/utc_timestamp.h"
#include "engine/util/json_record.h"
#include "engine/util/log.h"
#include "engine/util/read_file.h"
#include "online/notices/notice_data.h"

namespace tessera {

namespace {

using engine::Json;
using engine::Log;

// 4 MiB, or 4194304 bytes; a file of exactly that size is still read.
constexpr uintmax_t kMaxPublishFileBytes = uintmax_t(4) * 1024 * 1024;

const char* kUsage =
    "usage: tessera server notices publish FILE --data-dir DIR\n"
    "  FILE holds {\"notices\": [...]}: each notice's noticeId, titleKey, contentKey, startDate\n"
    "  and endDate (\"YYYY;MM;DD;HH;mm\", local time), priority, autoCloseDuration, iconUrl,\n"
    "  and optionally the platform and language it is for.\n";

// A text field that may be absent or null; false with a problem for any other type.
bool OptionalText(const Json& object, const char* field, std::string& out, std::string& problem) {
    // Absent and null both leave out as it was, so the caller's default stands.
    auto it = object.find(field);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        problem = Log::Concat(field, ": expected text, got ", engine::JsonTypeName(*it));
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Checks one entry and appends it to result.notices only if it added no problem. A wrong shape or
// field type ends the check at once, since later checks need a readable record; id and date
// problems are gathered together. The map seen carries the ids of earlier entries from call to
// call, each with the index where it first stood.
void ReadEntry(const Json& entry, size_t index, const std::string& where,
               std::map<std::string, size_t>& seen, NoticePublishFile& result) {
    const std::string at = Log::Concat(where, ": notices[", index, "]");
    // Joins place and field, so a missing id in the third entry of list.json reads "list.json:
    // notices[2].noticeId: a notice needs an id".
    auto problem = [&](const std::string& text) { result.problems.push_back(at + "." + text); };
    if (!entry.is_object()) {
        result.problems.push_back(
            Log::Concat(at, ": expected an object, got ", engine::JsonTypeName(entry)));
        return;
    }
    NoticeData notice;
    std::string wrong;
    if (!ReadNoticeRecord(entry, notice, wrong)) return problem(wrong);
    server::PublishedNotice published;
    if (!OptionalText(entry, "platform", published.platform, wrong) ||
        !OptionalText(entry, "language", published.language, wrong))
        return problem(wrong);
    // Remembers how many problems earlier entries left, so this entry is judged by its own
    // problems alone.
    size_t before = result.problems.size();
    if (notice.noticeId.empty()) problem("noticeId: a notice needs an id");
    // emplace keeps the first index when the id is already there, and the message points back to
    // it. Empty ids are left out here because the line above has already reported them.
    if (auto [it, fresh] = seen.emplace(notice.noticeId, index); !fresh && !notice.noticeId.empty())
        problem(Log::Concat("noticeId: '", notice.noticeId, "' is already the id of notices[",
                            it->second, "]"));
    std::optional<NoticeData::LocalTime> start, end;
    // Both dates go through the same steps, and the pointers let the loop fill start and end. A
    // date that is missing or does not parse leaves its optional empty.
    for (auto [field, text, into] : {std::tuple{"startDate", &notice.startDate, &start},
                                     std::tuple{"endDate", &notice.endDate, &end}}) {
        if (text->empty()) {
            problem(Log::Concat(field, ": missing (\"YYYY;MM;DD;HH;mm\")"));
            continue;
        }
        engine::Result<NoticeData::LocalTime> parsed = NoticeData::ParseLocalDateTime(*text);
        if (!parsed)
            problem(Log::Concat(field, ": ", parsed.error().message));
        else
            *into = parsed.value();
    }
    // Compared only when both dates parsed, so one bad date does not cause a second, misleading
    // message. Equal start and end are accepted.
    if (start && end && *end < *start)
        problem(Log::Concat("endDate: '", notice.endDate, "' is before the startDate '",
                            notice.startDate, "'"));
    if (result.problems.size() != before) return;
    // The stored record is a copy of the entry without platform and language, which travel in
    // their own fields of PublishedNotice. Other fields of the entry, even ones not checked here,
    // stay in the dumped text.
    Json record = entry;
    record.erase("platform");
    record.erase("language");
    published.noticeId = notice.noticeId;
    published.record = record.dump();
    result.notices.push_back(std::move(published));
}

}  // namespace

bool IsServerNoticesCommand(const std::vector<std::string>& args) {
    return args.size() >= 2 && args[0] == "server" && args[1] == "notices";
}

// Failures that leave nothing to inspect return at once with one problem; after that, problems add
// up. A caller must look at problems before using notices, because the good entries are listed
// even when others failed.
NoticePublishFile ReadNoticePublishFile(const std::filesystem::path& file) {
    NoticePublishFile result;
    const std::string where = file.string();
    if (std::string bad = CheckInputFile("FILE", file); !bad.empty()) {
        result.problems.push_back(bad);
        return result;
    }
    std::error_code error;
    // On failure file_size returns the largest uintmax_t, which would look like an oversized file;
    // the !error test after it prevents that, and ReadFile is left to report the trouble.
    if (std::filesystem::file_size(file, error) > kMaxPublishFileBytes && !error) {
        result.problems.push_back(Log::Concat(where, ": larger than ", kMaxPublishFileBytes,
                                              " bytes; not a notice file"));
        return result;
    }
    engine::Result<std::string> text = engine::ReadFile(file);
    if (!text) {
        result.problems.push_back(Log::Concat(where, ": ", text.error().message));
        return result;
    }
    engine::Result<Json> document = engine::ParseJson(text.value());
    if (!document) {
        result.problems.push_back(Log::Concat(where, ": ", document.error().message));
        return result;
    }
    const Json& root = document.value();
    if (!root.is_object()) {
        result.problems.push_back(Log::Concat(where, ": expected an object with \"notices\", got ",
                                              engine::JsonTypeName(root)));
        return result;
    }
    // A wrong lastSyncDate or version is noted without returning, so the entries are still checked
    // in the same run. Null passes for lastSyncDate but not for version.
    if (auto it = root.find("lastSyncDate"); it != root.end() && !it->is_string() && !it->is_null())
        result.problems.push_back(
            Log::Concat(where, ": lastSyncDate: expected text, got ", engine::JsonTypeName(*it)));
    if (auto it = root.find("version"); it != root.end() && !it->is_number_integer())
        result.problems.push_back(
            Log::Concat(where, ": version: expected an integer, got ", engine::JsonTypeName(*it)));
    auto list = root.find("notices");
    if (list == root.end() || !list->is_array()) {
        result.problems.push_back(Log::Concat(
            where, ": notices: expected a list, got ",
            list == root.end() ? std::string_view("nothing") : engine::JsonTypeName(*list)));
        return result;
    }
    // An empty list is no problem and gives zero notices.
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < list->size(); ++i)
        ReadEntry((*list)[i], i, where, seen, result);
    return result;
}

int RunServerNoticesCommand(const std::vector<std::string>& args, std::ostream& out,
                            std::ostream& err) {
    std::optional<std::filesystem::path> file, dataDir;
    bool publish = args.size() >= 3 && args[2] == "publish";
    // The loop is skipped unless the subcommand is publish. FILE and --data-dir may come in either
    // order; a second FILE, an unknown option or a --data-dir without a value is refused, while a
    // repeated --data-dir takes the last value.
    for (size_t i = 3; publish && i < args.size(); ++i) {
        if (args[i] == "--data-dir" && i + 1 < args.size()) {
            dataDir = args[++i];
        } else if (args[i].rfind("--", 0) != 0 && !file) {
            file = args[i];
        } else {
            err << "tessera: server notices: unexpected '" << args[i] << "'\n" << kUsage;
            return 2;
        }
    }
    if (!publish || !file || !dataDir) {
        err << "tessera: server notices: "
            << (publish ? "give FILE and --data-dir DIR" : "the command is 'publish'") << "\n"
            << kUsage;
        return 2;
    }
    NoticePublishFile read = ReadNoticePublishFile(*file);
    for (const std::string& problem : read.problems)
        err << "tessera: error: " << problem << "\n";
    if (!read.problems.empty()) {
        err << "tessera: " << file->string() << " has " << read.problems.size()
            << " errors; nothing was published\n";
        return 2;
    }
    // Runs only after the file proved good, so a rejected file leaves the data folder alone.
    if (std::string bad = PrepareDataFolder(*dataDir); !bad.empty()) {
        err << "tessera: " << bad << "\n";
        return 2;
    }
    const std::filesystem::path store = *dataDir / engine::kLocalBackendFileName;
    auto database = engine::SqliteDatabase::Open(store);
    // A failed open is turned into the same result type as a failed schema, so a single check
    // below reports whichever of the three store steps went wrong.
    engine::Result<void> written = database ? engine::CreateLocalSchema(*database.value())
                                            : engine::Result<void>(database.error());
    if (written)
        written =
            server::ReplaceNotices(*database.value(), read.notices, engine::UtcTimestampNow());
    if (!written) {
        err << "tessera: error: " << store.string() << ": " << written.error().message << "\n";
        return 1;
    }
    out << "Published " << read.notices.size() << " notices to " << store.string() << "\n";
    return 0;
}

}  // namespace tessera
