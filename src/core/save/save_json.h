#pragma once

#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/save/game_save_data.h"
#include "engine/util/json_record.h"
#include "engine/util/log.h"
#include "engine/util/result.h"

// The JSON form of the save document and of the other saved records. The document comes
// from disk and from the cloud, so reading is bounded and tolerant:
//
// - Text over the size limit, or nested deeper than the depth limit, is refused before
//   it is parsed; text that is not JSON, or whose top level is not an object, is refused
//   too.
// - Keys present replace fields; absent keys leave them as they were; unknown keys are
//   ignored. A wrong-typed or out-of-range value keeps the field's value and adds a
//   warning naming the field's path ("meta.runCount: expected integer, got string").
// - null means "holds nothing": a text reads as "", a list as empty, a record that may be
//   absent as none, a record that is always there as a newly created one, and a null
//   entry of a list of records or texts is dropped (later entries move up, but warnings
//   about them name their index in the file). A null number or bool is an ordinary wrong type.
//   Every null met is listed in the report by its path.
//
// Writing puts the fields in declaration order; enumerations are their integers, a text
// that holds nothing is "", and a record field that holds none (player2, a missing
// currentStageData) is written as a blank record (empty texts, zero numbers, empty lists)
// so that it reads back as a record.

struct SaveReadLimits {
    size_t maxBytes = size_t(8) * 1024 * 1024;
    int maxDepth = 64;  // objects and arrays inside each other; the document needs about 5
};

struct SaveReadReport {
    std::vector<std::string> warnings;
    std::vector<std::string> nullFields;  // paths that held null, e.g. "meta.dontShowNoticeIds"

    bool Clean() const { return warnings.empty(); }
    bool HadNull(std::string_view path) const;
};

// A hostile file can hold millions of faults of one kind, and any text in it: at most
// kLinesPerField lines are logged per field (its path with the list indices left out, as
// "player1.bingoBoard[]"), then, when the log ends, one line with the count of the rest;
// each line is cut to a short excerpt with control bytes shown as '?'.
class BoundedSaveLog {
  public:
    static constexpr size_t kLinesPerField = 5;
    static constexpr size_t kMaxLineBytes = 240;

    explicit BoundedSaveLog(std::string prefix) : prefix_(std::move(prefix)) {}
    BoundedSaveLog(const BoundedSaveLog&) = delete;
    BoundedSaveLog& operator=(const BoundedSaveLog&) = delete;
    ~BoundedSaveLog();

    void Add(engine::LogLevel level, std::string_view line);
    static std::string Excerpt(std::string_view line);

  private:
    struct Entry {
        engine::LogLevel level = engine::LogLevel::Info;
        size_t count = 0;
    };

    std::string prefix_;
    std::map<std::string, Entry> fields_;
};

// Refuses text over the limits, with an error saying which and where.
engine::Result<void> CheckSaveTextLimits(std::string_view text, const SaveReadLimits& limits = {});

namespace save_json_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

void NoteNull(std::vector<std::string>& nulls, std::string path);

// What settling the nulls did: the paths that held null, and for each list that lost
// null entries the index in the file of every entry kept, so that warnings about those
// entries (which the reader numbers as they stand after the drop) can name the file's.
struct ScrubNotes {
    std::vector<std::string>& nulls;
    std::vector<std::pair<std::string, std::vector<size_t>>> renumbered;
};

// Rewrites the element indices in `warning` from the read positions to the file's.
std::string RenumberWarning(std::string warning, const ScrubNotes& notes);
engine::Result<engine::Json> ParseBounded(std::string_view text, const SaveReadLimits& limits);

template <class T>
bool ScrubNulls(T& member, engine::Json& j, const std::string& path, ScrubNotes& notes);

// Walks a record's fields beside its JSON object and settles every null the engine's
// reader would only warn about, so that it then sees values alone.
class NullScrubber {
  public:
    NullScrubber(engine::Json& object, const std::string& path, ScrubNotes& notes)
        : object_(object), path_(path), notes_(notes) {}

    template <class T>
    void operator()(std::string_view key, T& member) {
        auto it = object_.find(std::string(key));
        if (it == object_.end()) return;
        if (ScrubNulls(member, *it, engine::json_detail::FieldPath(path_, key), notes_))
            object_.erase(it);
    }

  private:
    engine::Json& object_;
    const std::string& path_;
    ScrubNotes& notes_;
};

// True when the key is settled and must not reach the engine's reader.
template <class T>
bool ScrubNulls(T& member, engine::Json& j, const std::string& path, ScrubNotes& notes) {
    std::vector<std::string>& nulls = notes.nulls;
    if constexpr (std::same_as<T, std::string>) {
        if (!j.is_null()) return false;
        member.clear();
        NoteNull(nulls, path);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            member.reset();
            NoteNull(nulls, path);
            return true;
        }
        if constexpr (engine::JsonRecord<typename T::value_type>) {
            // The engine's reader starts an absent record from a created one too.
            if (j.is_object()) {
                if (!member) member.emplace();
                ScrubNulls(*member, j, path, notes);
            }
        }
        return false;
    } else if constexpr (IsVector<T>::value) {
        if (j.is_null()) {
            member.clear();
            NoteNull(nulls, path);
            return true;
        }
        using Element = typename T::value_type;
        if constexpr (engine::JsonRecord<Element> || std::same_as<Element, std::string>) {
            if (!j.is_array()) return false;
            engine::Json kept = engine::Json::array();
            std::vector<size_t> fileIndex;
            for (size_t i = 0; i < j.size(); ++i) {
                engine::Json& element = j[i];
                if (element.is_null()) {
                    NoteNull(nulls, engine::json_detail::ElementPath(path, i));
                    continue;
                }
                if constexpr (engine::JsonRecord<Element>) {
                    // Elements start from created records, so a scratch one stands in.
                    if (element.is_object()) {
                        Element scratch{};
                        ScrubNulls(scratch, element, engine::json_detail::ElementPath(path, i),
                                   notes);
                    }
                }
                kept.push_back(std::move(element));
                fileIndex.push_back(i);
            }
            if (kept.size() != j.size()) notes.renumbered.emplace_back(path, std::move(fileIndex));
            j = std::move(kept);
        }
        return false;
    } else if constexpr (engine::JsonRecord<T>) {
        if (j.is_null()) {
            member = T{};
            NoteNull(nulls, path);
            return true;
        }
        if (j.is_object()) {
            NullScrubber scrubber(j, path, notes);
            member.Fields(scrubber);
        }
        return false;
    } else {
        return false;
    }
}

template <class T>
void Blank(T& value);

class Blanker {
  public:
    template <class T>
    void operator()(std::string_view, T& member) {
        Blank(member);
    }
};

template <class T>
void Blank(T& value) {
    if constexpr (IsOptional<T>::value || IsVector<T>::value || std::same_as<T, std::string>) {
        value = T{};
    } else if constexpr (engine::JsonRecord<T>) {
        Blanker blanker;
        value.Fields(blanker);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        value = T{};
    }
}

template <class T>
void FillAbsentRecords(const T& value, engine::Json& j);

class AbsentRecordFiller {
  public:
    explicit AbsentRecordFiller(engine::Json& object) : object_(object) {}
    template <class T>
    void operator()(std::string_view key, const T& member) {
        auto it = object_.find(std::string(key));
        if (it != object_.end()) FillAbsentRecords(member, *it);
    }

  private:
    engine::Json& object_;
};

template <class T>
void FillAbsentRecords(const T& value, engine::Json& j) {
    if constexpr (IsOptional<T>::value) {
        using Inner = typename T::value_type;
        if constexpr (engine::JsonRecord<Inner>) {
            if (value) {
                FillAbsentRecords(*value, j);
            } else {
                Inner blank{};
                Blank(blank);
                j = engine::ToJson(blank);
                FillAbsentRecords(blank, j);
            }
        }
    } else if constexpr (IsVector<T>::value) {
        if constexpr (engine::JsonRecord<typename T::value_type>) {
            for (size_t i = 0; i < value.size() && i < j.size(); ++i)
                FillAbsentRecords(value[i], j[i]);
        }
    } else if constexpr (engine::JsonRecord<T>) {
        AbsentRecordFiller filler(j);
        // Fields serves reading and writing alike, so it is not const; the filler only
        // reads through it.
        const_cast<T&>(value).Fields(filler);
    }
}

}  // namespace save_json_detail

// The record's JSON object, with blank records where a record field holds none.
template <engine::JsonRecord R>
engine::Json SaveRecordToJson(const R& record) {
    engine::Json j = engine::ToJson(record);
    save_json_detail::FillAbsentRecords(record, j);
    return j;
}

// Applies `text` over `record` by the rules above. On an error the record is untouched.
template <engine::JsonRecord R>
engine::Result<SaveReadReport> ApplySaveJson(std::string_view text, R& record,
                                             const SaveReadLimits& limits = {}) {
    engine::Result<engine::Json> parsed = save_json_detail::ParseBounded(text, limits);
    if (!parsed) return parsed.error();
    engine::Json& json = parsed.value();
    // Past the parse nothing can fail: every fault from here on is a warning.
    SaveReadReport report;
    save_json_detail::ScrubNotes notes{report.nullFields, {}};
    save_json_detail::ScrubNulls(record, json, std::string(), notes);
    engine::JsonReadReport read;
    engine::ApplyJson(record, json, read);
    report.warnings = std::move(read.warnings);
    if (!notes.renumbered.empty()) {
        for (std::string& warning : report.warnings)
            warning = save_json_detail::RenumberWarning(std::move(warning), notes);
    }
    return report;
}

// The local file form: four-space indentation.
std::string WriteGameSaveDataIndented(const GameSaveData& data);
// The cloud form: no whitespace at all.
std::string WriteGameSaveDataCompact(const GameSaveData& data);

// The local file rule: the text applied over the default document, so an absent key
// reads as its default-document value. Warnings are logged as
// "[SaveLoad] <source>: <warning>". Not repaired (see save_repair.h).
engine::Result<GameSaveData> ReadGameSaveData(std::string_view text,
                                              std::string_view source = "gameSave.json");
// The cloud rule: the text applied over a newly created document, so an absent key reads
// as its created value. Warnings are logged as for ReadGameSaveData.
engine::Result<GameSaveData> ReadCloudGameSaveData(std::string_view text,
                                                   std::string_view source = "game_save_v1_full");
