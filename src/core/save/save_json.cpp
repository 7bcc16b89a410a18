#include "core/save/save_json.h"

#include <algorithm>

#include "engine/util/log.h"

bool SaveReadReport::HadNull(std::string_view path) const {
    return std::find(nullFields.begin(), nullFields.end(), path) != nullFields.end();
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
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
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
    return SaveRecordToJson(data).dump(indent, ' ', false, engine::Json::error_handler_t::replace);
}

engine::Result<GameSaveData> ReadOver(std::string_view text, GameSaveData data,
                                      std::string_view source) {
    engine::Result<SaveReadReport> report = ApplySaveJson(text, data);
    if (!report) return report.error();
    for (const std::string& warning : report.value().warnings)
        engine::Log::Warning("[SaveLoad] ", source, ": ", warning);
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

engine::Result<GameSaveData> ReadCloudGameSaveData(std::string_view text, std::string_view source) {
    return ReadOver(text, GameSaveData{}, source);
}
