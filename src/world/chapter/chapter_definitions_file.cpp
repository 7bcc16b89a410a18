/*
 * Turns the chapter JSON into ChapterCatalogContent, or into an error that carries the problems
 * found. Nested readers for the root, chapters, rules and floor overrides share one report, so
 * reading goes on past a bad field and the result is decided once at the end. Each reader takes
 * its known fields first and rejects the leftovers last.
 */
#include "world/chapter/chapter_definitions_file.h"

#include <string>

#include "core/data/record_reader.h"
#include "engine/util/load_report.h"
#include "engine/util/read_file.h"
#include "world/chapter/chapter_type_names.h"

namespace {

using engine::Json;

// Counts far beyond any chapter; the bound keeps a typo from asking for billions of floors.
constexpr int kCountLimit = 1000000;

// "None" is a name in the table but not a chapter a run can visit, so it is refused just like an
// unknown name.
std::optional<ChapterType> ParseVisitableChapter(std::string_view name) {
    std::optional<ChapterType> parsed = ParseChapterType(name);
    if (parsed == ChapterType::None) return std::nullopt;
    return parsed;
}

void ReadRoomRules(RecordReader& rules, LinearStageRoomRules& out) {
    rules.ReadEnum("combatRoom", out.combatRoom);
    rules.ReadEnum("combatWithSecretRoom", out.combatWithSecretRoom);
    rules.ReadInRange("secretCombatChance", out.secretCombatChance, 0.0, 1.0);
    rules.ReadInRange("minSpecialRoomsPerStage", out.minSpecialRoomsPerStage, -kCountLimit,
                      kCountLimit);
    rules.ReadInRange("maxSpecialRoomsPerStage", out.maxSpecialRoomsPerStage, -kCountLimit,
                      kCountLimit);
    // Checked after both are read, so a file that gives just one of them is compared with the
    // value already in out for the other.
    if (out.minSpecialRoomsPerStage > out.maxSpecialRoomsPerStage) {
        rules.FieldError("minSpecialRoomsPerStage",
                         "is " + std::to_string(out.minSpecialRoomsPerStage) +
                             ", above maxSpecialRoomsPerStage (" +
                             std::to_string(out.maxSpecialRoomsPerStage) + ")");
    }
    if (const Json* pool = rules.Array("specialRoomPool")) {
        // A given pool replaces the default one instead of adding to it. An empty array is allowed
        // and leaves BuildRoomSequence placing combat rooms alone between the lobby and the boss.
        out.specialRoomPool.clear();
        for (size_t i = 0; i < pool->size(); ++i) {
            RoomType room = RoomType::Empty;
            rules.ReadNamedValue((*pool)[i], engine::IndexContentPath("specialRoomPool", i), room,
                                 EnumNames<RoomType>::typeName, ParseEnum<RoomType>);
            out.specialRoomPool.push_back(room);
        }
    }
    // Has to follow the last read: a key not asked for by now is treated as unknown, which is how
    // a misspelled field is caught. A new field must be read above this line.
    rules.RejectUnreadFields();
}

// Null unsets the rules; absent keeps them.
void ReadOptionalRules(RecordReader& owner, std::string_view key,
                       std::optional<LinearStageRoomRules>& out) {
    const Json* value = owner.Field(key, RecordReader::Optional);
    if (!value) return;
    if (value->is_null()) {
        out.reset();
        return;
    }
    // The nested reader is given the owner's report, so errors inside the rules count against the
    // whole file.
    RecordReader rules(*value, owner.source(), owner.FieldPath(key), owner.report(), "");
    if (!rules.IsObject()) return;
    // Reading starts from fresh defaults, not from what out held. A chapter whose roomRules give
    // just secretCombatChance takes the other values from LinearStageRoomRules itself, not from
    // fallbackRoomRules.
    LinearStageRoomRules read;
    ReadRoomRules(rules, read);
    out = read;
}

void ReadDefinition(RecordReader& chapter, LinearChapterDefinition& definition) {
    chapter.ReadNamed("chapterType", definition.chapterType, "ChapterType", ParseVisitableChapter);
    // Zero and negative counts are let through here; GenerateChapterStagesWithSeeds raises a stage
    // count below 1 to 1.
    chapter.ReadInRange("stagesPerChapter", definition.stagesPerChapter, -kCountLimit, kCountLimit);
    chapter.ReadInRange("defaultFloorsPerStage", definition.defaultFloorsPerStage, -kCountLimit,
                        kCountLimit);
    ReadOptionalRules(chapter, "roomRules", definition.roomRules);
    if (const Json* overrides = chapter.Array("stageFloorOverrides")) {
        const std::string listPath = chapter.FieldPath("stageFloorOverrides");
        for (size_t i = 0; i < overrides->size(); ++i) {
            RecordReader item((*overrides)[i], chapter.source(),
                              engine::IndexContentPath(listPath, i), chapter.report(), "");
            // Goes on to the next entry, so the remaining overrides are still checked in the same
            // pass.
            if (!item.IsObject()) continue;
            LinearChapterDefinition::StageFloorOverride entry;
            item.ReadEnum("stageType", entry.stageType);
            item.ReadInRange("floorCount", entry.floorCount, -kCountLimit, kCountLimit);
            item.RejectUnreadFields();
            // Overrides are kept in file order, and two for the same stage type are both stored.
            definition.stageFloorOverrides.push_back(entry);
        }
    }
    chapter.RejectUnreadFields();
}

}  // namespace

engine::Result<ChapterCatalogContent> ParseChapterDefinitions(std::string_view text,
                                                              std::string_view source) {
    engine::Result<Json> parsed = engine::ParseJson(text);
    // Malformed JSON leaves no tree to check, so this error returns alone, ahead of the field
    // checks.
    if (!parsed) return engine::Error(std::string(source) + ": " + parsed.error().message);

    // A chapter file is small and every field of it shapes a run: all its problems are
    // collected and any of them fails the file.
    DataLoadReport report;
    // The problems go back to the caller in the returned error, so the report need not log them as
    // well.
    report.logLines = false;
    RecordReader root(parsed.value(), std::string(source), "", report, "");
    ChapterCatalogContent content;
    if (root.IsObject()) {
        root.ReadInRange("fallbackStagesPerChapter", content.fallbacks.stagesPerChapter,
                         -kCountLimit, kCountLimit);
        root.ReadInRange("fallbackFloorsPerStage", content.fallbacks.floorsPerStage, -kCountLimit,
                         kCountLimit);
        // A null here ends in the same rules as leaving the field out: the fallbacks start from
        // CreateDefault, and ResolveRoomRules turns to CreateDefault when they are unset.
        ReadOptionalRules(root, "fallbackRoomRules", content.fallbacks.roomRules);
        // Unlike the fallbacks, the sequence has no default to stand in for it, so it is required
        // and may not be empty.
        if (const Json* sequence = root.Array("chapterSequence", RecordReader::Required)) {
            if (sequence->empty())
                root.FieldError("chapterSequence", "is empty; a run visits at least one chapter");
            for (size_t i = 0; i < sequence->size(); ++i) {
                RecordReader chapter((*sequence)[i], root.source(),
                                     engine::IndexContentPath("chapterSequence", i), report, "");
                if (!chapter.IsObject()) continue;
                LinearChapterDefinition definition;
                ReadDefinition(chapter, definition);
                // Chapters keep their file order, which is the visiting order. A chapter with bad
                // fields is added too, but the report then keeps the content from being returned.
                content.chapterSequence.push_back(std::move(definition));
            }
        }
        root.RejectUnreadFields();
    }
    // The one place where success is decided: partly read content is dropped as soon as the report
    // holds an error.
    if (report.HasErrors()) return engine::LoadErrorsToError(report.errors);
    return content;
}

// The path doubles as the source name, so parse errors start with the file they came from.
engine::Result<ChapterCatalogContent> LoadChapterDefinitions(const std::filesystem::path& file) {
    engine::Result<std::string> text = engine::ReadFile(file);
    if (!text) return engine::Error(file.string() + ": cannot be read");
    return ParseChapterDefinitions(text.value(), file.string());
}
