/*
 * Hands one content document to the reader its file name selects and checks how that reader
 * reports problems. The constructor loads the shipped content once and builds a table from file
 * name to reader, whose entries refer back to that content. Check tries the readers that take raw
 * text first, then parses the body as JSON for templates, AI graphs and the files in the table.
 * Readers that return a result must name the file in their error, while those that fill a report
 * must begin every line with it.
 */
#include "fuzz/content_database_load_check.h"

#include <functional>
#include <map>
#include <vector>

#include "audio/audio_components.h"
#include "blessings/blessings_components.h"
#include "combat/ai/ai_graph_library.h"
#include "combat/attacks/attack_database.h"
#include "combat/character/character_animators.h"
#include "combat/combat_components.h"
#include "combat/conditions/condition_database.h"
#include "combat/stats/character_database.h"
#include "core/core_components.h"
#include "core/data/content_document.h"
#include "core/data/core_data_loader.h"
#include "core/data/data_load_report.h"
#include "core/data/item_database.h"
#include "core/data/item_kind_table.h"
#include "core/data/prefab_library.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/core/runtime.h"
#include "engine/core/template_library.h"
#include "engine/input/input_action_set.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/sprite_looks.h"
#include "engine/util/json_record.h"
#include "presentation/presentation_components.h"
#include "world/chapter/chapter_definitions_file.h"
#include "world/features/feature_database_loader.h"
#include "world/themes/tile_theme_loader.h"
#include "world/world_components.h"

namespace {

// These go to LoadFolder as they stand, without a trailing slash. Check adds the slash before it
// calls StemIn, while the AI and animator folders below already end in one.
constexpr const char* kTemplateFolders[] = {"core/templates", "world/templates",
                                            "combat/templates"};
constexpr std::string_view kAiFolder = "combat/ai/";
constexpr const char* kAnimatorFolders[] = {"combat/animators/", "world/animators/"};

// The name of a ".json" file directly in `folder`, or empty.
std::string StemIn(const std::string& source, std::string_view folder) {
    // The folder must end in a slash. Then ".json" cannot overlap it, so the subtraction below
    // cannot wrap, and the stem does not begin with a slash that would get it refused.
    if (!source.starts_with(folder) || !source.ends_with(".json")) return {};
    // The 5 is the length of ".json". "combat/ai/Slime.json" gives "Slime";
    // "combat/ai/old/Slime.json" leaves "old/Slime", whose slash makes the result empty.
    std::string stem = source.substr(folder.size(), source.size() - folder.size() - 5);
    return stem.find('/') == std::string::npos ? stem : std::string();
}

// A warning is returned only when there is no error, and an empty result means the report held
// neither.
std::string FirstLine(const DataLoadReport& report) {
    if (!report.errors.empty()) return report.errors.front();
    if (!report.warnings.empty()) return report.warnings.front();
    return {};
}

// A line holds a path and a few excerpts of at most 64 bytes each.
constexpr size_t kMaxLineBytes = 1000;

std::optional<std::string> EveryLineNames(const std::string& source, const DataLoadReport& report) {
    for (const std::vector<std::string>* lines : {&report.errors, &report.warnings}) {
        for (const std::string& line : *lines) {
            // The colon and space belong to the prefix, so a longer path that merely starts with
            // the source does not pass for it.
            if (!line.starts_with(source + ": "))
                return "a report line does not start with " + source + ": " + line.substr(0, 200);
            // Values quoted from the file are excerpts, so no line grows with the input.
            if (line.size() > kMaxLineBytes)
                return "a report line of " + std::to_string(line.size()) +
                       " bytes: " + line.substr(0, 200);
        }
    }
    return std::nullopt;
}

// A reader that refuses a whole document answers with one error for it.
std::optional<std::string> ErrorNames(const std::string& source, const engine::Error& error) {
    // The name may stand anywhere in the message here, unlike in a report line, which has to start
    // with it.
    if (error.message.find(source) == std::string::npos)
        return "the error does not name " + source + ": " + error.message;
    return std::nullopt;
}

}  // namespace

// What the readers resolve names against, kept for as long as the check lives. The platform is
// declared before the runtime because the runtime is constructed from it, and prefabs before core,
// so that core is destroyed first. The table's functions hold references into this struct, so it
// must stay at one address; owning it through a unique_ptr sees to that.
struct ContentDatabaseLoadCheck::Shipped {
    // A headless runtime for the services templates resolve names through (the AI graphs).
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    PrefabLibrary prefabs;
    std::unique_ptr<CoreDataLoader> core;
    std::shared_ptr<ItemDatabase> items;
    std::shared_ptr<ConditionDatabase> conditions;
    std::shared_ptr<engine::AnimatorControllerLibrary> animators;
    std::string problem;

    // Each reads the document of one file through that file's reader, into the report.
    using JsonReader =
        std::function<void(const engine::Json&, const std::string&, DataLoadReport&)>;
    std::map<std::string, JsonReader, std::less<>> jsonReaders;
};

ContentDatabaseLoadCheck::ContentDatabaseLoadCheck(const std::filesystem::path& contentRoot)
    : shipped_(std::make_unique<Shipped>()) {
    // The components are registered with the factory of the same library that loads the templates
    // afterwards. Each later step adds its problems to one report, so a failure does not stop the
    // setup.
    Shipped& s = *shipped_;
    engine::ComponentFactory& components = s.prefabs.factory();
    RegisterCoreComponents(components);
    RegisterWorldComponents(components);
    RegisterCombatComponents(components);
    RegisterAudioComponents(components);
    RegisterBlessingsComponents(components);
    RegisterPresentationComponents(components);
    DataLoadReport setup;
    // The game's order: the AI graphs before the templates whose StateMachine names one.
    AiGraphLibrary::Current().LoadFolder(contentRoot, setup);
    for (const char* folder : kTemplateFolders)
        setup.Append(s.prefabs.LoadFolder(contentRoot, folder));
    s.core = std::make_unique<CoreDataLoader>(s.prefabs);
    // The item kinds are registered before the first ReadItems below, which goes through this same
    // loader.
    s.core->RegisterItemKinds(ItemKindTable::Shared());
    s.animators = LoadCharacterAnimators(contentRoot, setup);
    // When the document cannot be had, items stays null, and the loot table reader below is then
    // given a null pointer. The conditions that follow work the same way for the attack reader.
    if (auto items = ReadContentDocument(contentRoot, CoreDataLoader::kItemsFile, setup))
        s.items = s.core->ReadItems(*items, CoreDataLoader::kItemsFile, setup);
    if (auto conditions = ReadContentDocument(contentRoot, "combat/conditions.json", setup))
        s.conditions =
            ReadConditionDatabase(*conditions, "combat/conditions.json", s.prefabs, setup);
    // Only the first line is kept and construction goes on, so the caller has to look at
    // setupProblem() before relying on the check.
    s.problem = FirstLine(setup);

    // These names are references, and so is s. Capturing them by reference binds the functions
    // below to the objects inside *shipped_, not to locals of the constructor, so the functions
    // stay usable after it returns.
    const PrefabLibrary& prefabs = s.prefabs;
    const CoreDataLoader& core = *s.core;
    // Whatever a reader returns is dropped and only its report counts. An items or conditions
    // document under test therefore never replaces the shipped database that later inputs resolve
    // against.
    s.jsonReaders = {
        {CoreDataLoader::kItemsFile, [&core](const engine::Json& d, const std::string& f,
                                             DataLoadReport& r) { core.ReadItems(d, f, r); }},
        {CoreDataLoader::kEffectsFile, [&core](const engine::Json& d, const std::string& f,
                                               DataLoadReport& r) { core.ReadEffects(d, f, r); }},
        {CoreDataLoader::kLootTablesFile,
         [&core, &s](const engine::Json& d, const std::string& f, DataLoadReport& r) {
             // The items pointer is fetched at each call from the shipped content, so loot tables
             // are matched against the shipped items and not against those of an earlier input.
             core.ReadLootTables(d, f, s.items.get(), r);
         }},
        {CoreDataLoader::kEnemiesFile, [&core](const engine::Json& d, const std::string& f,
                                               DataLoadReport& r) { core.ReadEnemies(d, f, r); }},
        {CoreDataLoader::kPlayersFile, [&core](const engine::Json& d, const std::string& f,
                                               DataLoadReport& r) { core.ReadPlayers(d, f, r); }},
        {kFeatureDatabasesFile,
         [&prefabs](const engine::Json& d, const std::string& f, DataLoadReport& r) {
             ReadFeatureDatabases(d, f, prefabs, r);
         }},
        {"world/themes.json",
         [&prefabs](const engine::Json& d, const std::string& f, DataLoadReport& r) {
             ReadTileThemeDatabase(d, f, prefabs, r);
         }},
        {"combat/characters.json", [](const engine::Json& d, const std::string& f,
                                      DataLoadReport& r) { ReadCharacterDatabase(d, f, r); }},
        {"combat/conditions.json",
         [&prefabs](const engine::Json& d, const std::string& f, DataLoadReport& r) {
             ReadConditionDatabase(d, f, prefabs, r);
         }},
        {"combat/attacks.json",
         [&prefabs, &s](const engine::Json& d, const std::string& f, DataLoadReport& r) {
             // Attacks are read against both the shipped animators and the shipped conditions,
             // which is why the constructor loads these two as well.
             ReadAttackDatabase(d, f, prefabs, s.animators.get(), r, s.conditions.get());
         }},
    };
}

// Defined here because destroying the unique_ptr needs Shipped to be a complete type, and the
// header only declares it.
ContentDatabaseLoadCheck::~ContentDatabaseLoadCheck() = default;

const std::string& ContentDatabaseLoadCheck::setupProblem() const {
    return shipped_->problem;
}

std::optional<std::string> ContentDatabaseLoadCheck::Check(std::string_view text) const {
    const size_t lineEnd = text.find('\n');
    // Without a line break there is no document to read. For "combat/attacks.json\n{}" the source
    // is the part before the break and the body is "{}"; an empty body still goes on to the
    // reader.
    if (lineEnd == std::string_view::npos) return std::nullopt;
    const std::string source(text.substr(0, lineEnd));
    const std::string_view body = text.substr(lineEnd + 1);

    // The readers of whole files from text.
    if (source == kChapterDefinitionsFile) {
        // This reader and the two after it get the raw body, malformed JSON included, so their
        // refusals of such text are checked too. The readers further down see only a body that has
        // parsed.
        auto read = ParseChapterDefinitions(body, source);
        return read ? std::nullopt : ErrorNames(source, read.error());
    }
    if (source == "engine/input_actions.json") {
        auto read = engine::InputActionSet::Parse(body, source);
        return read ? std::nullopt : ErrorNames(source, read.error());
    }
    if (source == "engine/sprite_looks.json") {
        auto read = engine::SpriteLooks::Parse(body, source);
        return read ? std::nullopt : ErrorNames(source, read.error());
    }

    for (const char* folder : kAnimatorFolders) {
        // A nested path, or one without ".json", gives an empty name and falls through to the
        // tests below.
        if (std::string name = StemIn(source, folder); !name.empty()) {
            auto read = engine::AnimatorControllerFromText(body, std::move(name), source);
            return read ? std::nullopt : ErrorNames(source, read.error());
        }
    }

    // The readers of one parsed document.
    const std::string aiGraph = StemIn(source, kAiFolder);
    bool objectTemplate = false;
    for (const char* folder : kTemplateFolders)
        objectTemplate = objectTemplate || !StemIn(source, std::string(folder) + "/").empty();
    auto reader = shipped_->jsonReaders.find(source);
    // Tested before the parse, so a name without a reader costs no JSON work.
    if (aiGraph.empty() && !objectTemplate && reader == shipped_->jsonReaders.end())
        return std::nullopt;
    engine::Result<engine::Json> document = engine::ParseJson(body);
    if (!document) return std::nullopt;
    if (objectTemplate) {
        auto read = engine::TemplateFromJson(document.value(), shipped_->prefabs.factory(), source);
        return read ? std::nullopt : ErrorNames(source, read.error());
    }
    // A new report for each input, so that lines from an earlier document cannot be held against
    // this one.
    DataLoadReport report;
    if (!aiGraph.empty()) {
        ReadAiGraph(document.value(), source, aiGraph, report);
    } else {
        // The iterator is not end() here: with no AI graph and no template, the test before the
        // parse has already returned in that case.
        reader->second(document.value(), source, report);
    }
    return EveryLineNames(source, report);
}
