#include "world/chapter/chapter_definitions_file.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "core/data/enum_names.h"
#include "engine/util/json_record.h"
#include "world/chapter/chapter_type_names.h"

namespace {

using engine::Json;

// Reads one file, keeping the first problem with the path of the field it was found at.
class DefinitionReader {
  public:
    explicit DefinitionReader(std::string_view source) : source_(source) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    void Fail(const std::string& path, const std::string& problem) {
        if (error_.empty()) error_ = source_ + ": " + path + ": " + problem;
    }

    bool ExpectObject(const Json& json, const std::string& path,
                      std::initializer_list<std::string_view> known) {
        if (!json.is_object()) {
            Fail(path.empty() ? "(document)" : path,
                 "expected object, got " + std::string(engine::JsonTypeName(json)));
            return false;
        }
        for (const auto& [key, value] : json.items()) {
            bool isKnown = false;
            for (std::string_view name : known)
                isKnown = isKnown || key == name;
            if (!isKnown) Fail(Join(path, key), "unknown field");
        }
        return !failed();
    }

    void ReadInt(const Json& object, std::string_view key, const std::string& path, int& out) {
        const Json* value = Find(object, key);
        if (!value) return;
        if (!value->is_number_integer()) {
            Fail(Join(path, key),
                 "expected integer, got " + std::string(engine::JsonTypeName(*value)));
            return;
        }
        const auto number = value->get<long long>();
        if (number < -1000000 || number > 1000000) {
            Fail(Join(path, key), "value " + std::to_string(number) + " is out of range");
            return;
        }
        out = static_cast<int>(number);
    }

    void ReadChance(const Json& object, std::string_view key, const std::string& path, float& out) {
        const Json* value = Find(object, key);
        if (!value) return;
        if (!value->is_number()) {
            Fail(Join(path, key),
                 "expected number, got " + std::string(engine::JsonTypeName(*value)));
            return;
        }
        const auto number = value->get<double>();
        if (!(number >= 0.0 && number <= 1.0)) {
            Fail(Join(path, key), "expected a chance between 0 and 1");
            return;
        }
        out = static_cast<float>(number);
    }

    template <NamedEnum E>
    void ReadEnum(const Json& value, const std::string& path, E& out) {
        if (!value.is_string()) {
            Fail(path, "expected " + std::string(EnumNames<E>::typeName) + " name, got " +
                           std::string(engine::JsonTypeName(value)));
            return;
        }
        if (auto parsed = ParseEnum<E>(value.get<std::string>())) {
            out = *parsed;
        } else {
            Fail(path, "unknown " + std::string(EnumNames<E>::typeName) + " \"" +
                           value.get<std::string>() + "\"");
        }
    }

    template <NamedEnum E>
    void ReadEnumField(const Json& object, std::string_view key, const std::string& path, E& out) {
        if (const Json* value = Find(object, key)) ReadEnum(*value, Join(path, key), out);
    }

    void ReadChapterType(const Json& object, std::string_view key, const std::string& path,
                         ChapterType& out) {
        const Json* value = Find(object, key);
        if (!value) return;
        const std::string fieldPath = Join(path, key);
        if (!value->is_string()) {
            Fail(fieldPath,
                 "expected ChapterType name, got " + std::string(engine::JsonTypeName(*value)));
            return;
        }
        auto parsed = ParseChapterType(value->get<std::string>());
        if (!parsed || *parsed == ChapterType::None) {
            Fail(fieldPath, "unknown ChapterType \"" + value->get<std::string>() + "\"");
            return;
        }
        out = *parsed;
    }

    const Json* ExpectArray(const Json& object, std::string_view key, const std::string& path) {
        const Json* value = Find(object, key);
        if (!value) return nullptr;
        if (!value->is_array()) {
            Fail(Join(path, key),
                 "expected array, got " + std::string(engine::JsonTypeName(*value)));
            return nullptr;
        }
        return value;
    }

    static const Json* Find(const Json& object, std::string_view key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string Index(const std::string& path, size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }

  private:
    std::string source_;
    std::string error_;
};

void ReadRoomRules(DefinitionReader& reader, const Json& json, const std::string& path,
                   LinearStageRoomRules& rules) {
    if (!reader.ExpectObject(
            json, path,
            {"combatRoom", "combatWithSecretRoom", "secretCombatChance", "minSpecialRoomsPerStage",
             "maxSpecialRoomsPerStage", "specialRoomPool"}))
        return;
    reader.ReadEnumField(json, "combatRoom", path, rules.combatRoom);
    reader.ReadEnumField(json, "combatWithSecretRoom", path, rules.combatWithSecretRoom);
    reader.ReadChance(json, "secretCombatChance", path, rules.secretCombatChance);
    reader.ReadInt(json, "minSpecialRoomsPerStage", path, rules.minSpecialRoomsPerStage);
    reader.ReadInt(json, "maxSpecialRoomsPerStage", path, rules.maxSpecialRoomsPerStage);
    if (const Json* pool = reader.ExpectArray(json, "specialRoomPool", path)) {
        const std::string poolPath = DefinitionReader::Join(path, "specialRoomPool");
        rules.specialRoomPool.clear();
        for (size_t i = 0; i < pool->size(); ++i) {
            RoomType room = RoomType::Empty;
            reader.ReadEnum((*pool)[i], DefinitionReader::Index(poolPath, i), room);
            rules.specialRoomPool.push_back(room);
        }
    }
}

void ReadOptionalRules(DefinitionReader& reader, const Json& object, std::string_view key,
                       const std::string& path, std::optional<LinearStageRoomRules>& out) {
    const Json* value = DefinitionReader::Find(object, key);
    if (!value) return;
    if (value->is_null()) {
        out.reset();
        return;
    }
    LinearStageRoomRules rules;
    ReadRoomRules(reader, *value, DefinitionReader::Join(path, key), rules);
    out = rules;
}

void ReadDefinition(DefinitionReader& reader, const Json& json, const std::string& path,
                    LinearChapterDefinition& definition) {
    if (!reader.ExpectObject(json, path,
                             {"chapterType", "stagesPerChapter", "defaultFloorsPerStage",
                              "roomRules", "stageFloorOverrides"}))
        return;
    reader.ReadChapterType(json, "chapterType", path, definition.chapterType);
    reader.ReadInt(json, "stagesPerChapter", path, definition.stagesPerChapter);
    reader.ReadInt(json, "defaultFloorsPerStage", path, definition.defaultFloorsPerStage);
    ReadOptionalRules(reader, json, "roomRules", path, definition.roomRules);
    if (const Json* overrides = reader.ExpectArray(json, "stageFloorOverrides", path)) {
        const std::string listPath = DefinitionReader::Join(path, "stageFloorOverrides");
        for (size_t i = 0; i < overrides->size(); ++i) {
            const std::string itemPath = DefinitionReader::Index(listPath, i);
            const Json& item = (*overrides)[i];
            LinearChapterDefinition::StageFloorOverride entry;
            if (!reader.ExpectObject(item, itemPath, {"stageType", "floorCount"})) return;
            reader.ReadEnumField(item, "stageType", itemPath, entry.stageType);
            reader.ReadInt(item, "floorCount", itemPath, entry.floorCount);
            definition.stageFloorOverrides.push_back(entry);
        }
    }
}

}  // namespace

engine::Result<ChapterCatalogContent> ParseChapterDefinitions(std::string_view text,
                                                              std::string_view source) {
    engine::Result<Json> parsed = engine::ParseJson(text);
    if (!parsed) return engine::Error(std::string(source) + ": " + parsed.error().message);
    const Json& json = parsed.value();

    DefinitionReader reader(source);
    ChapterCatalogContent content;
    if (reader.ExpectObject(json, "",
                            {"chapterSequence", "fallbackStagesPerChapter",
                             "fallbackFloorsPerStage", "fallbackRoomRules"})) {
        reader.ReadInt(json, "fallbackStagesPerChapter", "", content.fallbacks.stagesPerChapter);
        reader.ReadInt(json, "fallbackFloorsPerStage", "", content.fallbacks.floorsPerStage);
        ReadOptionalRules(reader, json, "fallbackRoomRules", "", content.fallbacks.roomRules);
        if (const Json* sequence = reader.ExpectArray(json, "chapterSequence", "")) {
            for (size_t i = 0; i < sequence->size() && !reader.failed(); ++i) {
                LinearChapterDefinition definition;
                ReadDefinition(reader, (*sequence)[i],
                               DefinitionReader::Index("chapterSequence", i), definition);
                content.chapterSequence.push_back(std::move(definition));
            }
        }
    }
    if (reader.failed()) return engine::Error(reader.error());
    return content;
}

engine::Result<ChapterCatalogContent> LoadChapterDefinitions(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Error(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseChapterDefinitions(text.str(), file.string());
}
