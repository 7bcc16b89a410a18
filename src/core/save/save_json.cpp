/*
 * Checks, parses and writes the JSON form of saves, and logs what a read complained about. A read
 * passes the size and depth check, then the parser, and its values are then laid over a starting
 * document; the local and cloud readers differ in that document. Warnings go through a
 * BoundedSaveLog that lives for one read, so its counts start afresh each time.
 */
#include "core/save/save_json.h"

#include <algorithm>
#include <string>

#include "engine/util/log.h"
#include "engine/util/text.h"

// Matches the whole path exactly; a null list entry is listed under its own index in the file, not
// under the list's path.
bool SaveReadReport::HadNull(std::string_view path) const {
    return std::find(nullFields.begin(), nullFields.end(), path) != nullFields.end();
}

namespace {

// "player1.bingoBoard[12]: ..." belongs to "player1.bingoBoard[]".
std::string FieldOf(std::string_view line) {
    // A line without ": " is taken whole, but the cap bounds the key, so long hostile text can't
    // bloat the map.
    std::string_view path =
        line.substr(0, std::min(line.find(": "), BoundedSaveLog::kMaxLineBytes));
    std::string field;
    bool inIndex = false;
    for (char c : path) {
        if (inIndex) {
            if (c == ']') {
                inIndex = false;
                field += "[]";
            }
            continue;
        }
        if (c == '[') {
            inIndex = true;
            continue;
        }
        field += c;
    }
    return field;
}

void Emit(engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) {
        engine::Log::Warning(line);
    } else if (level == engine::LogLevel::Error) {
        engine::Log::Error(line);
    } else {
        engine::Log::Info(line);
    }
}

}  // namespace

BoundedSaveLog::~BoundedSaveLog() {
    // The totals are known only once the log ends: 12 lines for one field leave 5 logged and "7
    // more".
    for (const auto& [field, entry] : fields_) {
        if (entry.count <= kLinesPerField) continue;
        Emit(entry.level, prefix_ + Excerpt(field) + ": " +
                              std::to_string(entry.count - kLinesPerField) +
                              " more like these not shown");
    }
}

void BoundedSaveLog::Add(engine::LogLevel level, std::string_view line) {
    Entry& entry = fields_[FieldOf(line)];
    // One closing line stands for all the lines held back, so it takes the highest level the field
    // has seen.
    entry.level = std::max(entry.level, level);
    // Counting goes on past the limit because the destructor needs the full total.
    if (++entry.count > kLinesPerField) return;
    Emit(level, prefix_ + Excerpt(line));
}

std::string BoundedSaveLog::Excerpt(std::string_view line) {
    return engine::Excerpt(line, kMaxLineBytes);
}

engine::Result<void> CheckSaveTextLimits(std::string_view text, const SaveReadLimits& limits) {
    if (text.size() > limits.maxBytes) {
        return engine::Error("save text is " + std::to_string(text.size()) +
                                 " bytes, over the limit of " + std::to_string(limits.maxBytes),
                             engine::ErrorKind::InvalidArgument);
    }
    // Brackets inside strings do not nest; malformed text is left for the parser to name.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" doesn't end the string and the brackets after
                // it stay uncounted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With the default limit, 64 open levels pass and the 65th opening bracket is refused.
            if (++depth > limits.maxDepth) {
                return engine::Error("save text nests deeper than " +
                                         std::to_string(limits.maxDepth) + " levels (at byte " +
                                         std::to_string(i) + ")",
                                     engine::ErrorKind::InvalidArgument);
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return {};
}

namespace save_json_detail {

void NoteNull(std::vector<std::string>& nulls, std::string path) {
    nulls.push_back(std::move(path));
}

// Say list "a" kept file entries 0 and 2, and "a[2].b" kept entry 1: "a[1].b[0]" becomes
// "a[2].b[0]", which now matches the inner list and becomes "a[2].b[1]".
std::string RenumberWarning(std::string warning, const ScrubNotes& notes) {
    // Outer lists first: their entries' paths, once renumbered, are the ones the inner
    // lists were noted under (the file's indices all the way down).
    std::vector<const std::pair<std::string, std::vector<size_t>>*> lists;
    for (const auto& list : notes.renumbered)
        lists.push_back(&list);
    // An inner list's path begins with its outer list's path, so sorting by length puts the outer
    // one first.
    std::stable_sort(lists.begin(), lists.end(), [](const auto* a, const auto* b) {
        return a->first.size() < b->first.size();
    });
    for (const auto* list : lists) {
        const std::string open = list->first + "[";
        if (!warning.starts_with(open)) continue;
        size_t close = warning.find(']', open.size());
        if (close == std::string::npos || close == open.size()) continue;
        size_t read = 0;
        bool digits = true;
        for (size_t i = open.size(); i < close; ++i) {
            char c = warning[i];
            // Stopping once read passes the list's size keeps a very long index from overflowing
            // it.
            if (c < '0' || c > '9' || read > list->second.size()) {
                digits = false;
                break;
            }
            read = read * 10 + size_t(c - '0');
        }
        // An index with no kept entry behind it leaves the warning as it was.
        if (!digits || read >= list->second.size()) continue;
        warning.replace(open.size(), close - open.size(), std::to_string(list->second[read]));
    }
    return warning;
}

engine::Result<engine::Json> ParseBounded(std::string_view text, const SaveReadLimits& limits) {
    if (engine::Result<void> bounded = CheckSaveTextLimits(text, limits); !bounded)
        return bounded.error();
    engine::Result<engine::Json> parsed = engine::ParseJson(text);
    if (!parsed) return parsed.error();
    if (!parsed.value().is_object()) {
        return engine::Error("expected a JSON object at the top level, got " +
                             std::string(engine::JsonTypeName(parsed.value())));
    }
    return parsed;
}

}  // namespace save_json_detail

namespace {

std::string Dump(const GameSaveData& data, int indent) {
    // An indent of -1 puts everything on one line. The replace handler substitutes invalid UTF-8,
    // where the default handler would throw and the save would fail.
    return SaveRecordToJson(data).dump(indent, ' ', false, engine::Json::error_handler_t::replace);
}

// Takes the starting document by value, so a failed read discards it and returns only the error.
engine::Result<GameSaveData> ReadOver(std::string_view text, GameSaveData data,
                                      std::string_view source) {
    engine::Result<SaveReadReport> report = ApplySaveJson(text, data);
    if (!report) return report.error();
    BoundedSaveLog log("[SaveLoad] " + std::string(source) + ": ");
    for (const std::string& warning : report.value().warnings)
        log.Add(engine::LogLevel::Warning, warning);
    return data;
}

}  // namespace

std::string WriteGameSaveDataIndented(const GameSaveData& data) {
    return Dump(data, 4);
}

std::string WriteGameSaveDataCompact(const GameSaveData& data) {
    return Dump(data, -1);
}

engine::Result<GameSaveData> ReadGameSaveData(std::string_view text, std::string_view source) {
    return ReadOver(text, CreateDefaultGameData(), source);
}

// For the text "{}" this gives 0 keys and 0 pickaxes, where ReadGameSaveData gives 3 and 15.
engine::Result<GameSaveData> ReadCloudGameSaveData(std::string_view text, std::string_view source) {
    return ReadOver(text, GameSaveData{}, source);
}
