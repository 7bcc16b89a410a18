#include "app/content_check.h"

#include <iostream>
#include <set>

#include "audio/audio_content.h"
#include "combat/combat_content_loader.h"
#include "core/data/base_effect_database.h"
#include "core/data/core_data_loader.h"
#include "core/data/effect.h"
#include "core/data/item_kind_table.h"
#include "core/data/prefab_library.h"
#include "engine/core/runtime.h"
#include "engine/platform/sdl/sdl_image_check.h"
#include "engine/util/read_file.h"
#include "engine/util/text.h"
#include "meta/karma/karma_content.h"
#include "meta/quests/quest_content.h"
#include "presentation/transitions/stage_visual_library.h"
#include "world/chapter/chapter_definitions_file.h"
#include "world/stage/room_database.h"
#include "world/stage/room_template.h"
#include "world/world_content.h"

namespace tessera {

namespace {

namespace fs = std::filesystem;

// "world/rooms/tilesets/prison.png" for a file under the root; empty for one outside it.
std::string ContentName(const fs::path& file, const fs::path& contentRoot) {
    std::error_code error;
    fs::path relative = fs::relative(file, contentRoot, error);
    if (error || relative.empty() || *relative.begin() == "..") return {};
    return relative.generic_string();
}

// The chapter manager reads the file at every game boot and, on an error, plays the built-in
// chapter; here an error stops the start instead. Named from the root, as every other file.
void CheckChapters(const fs::path& contentRoot, engine::ContentReport& report) {
    const std::string source(kChapterDefinitionsFile);
    engine::Result<std::string> text = engine::ReadFile(contentRoot / source);
    if (!text) {
        report.Error(source + ": " +
                     (text.error().IsNotFound() ? "file not found" : text.error().message));
        return;
    }
    if (auto content = ParseChapterDefinitions(text.value(), source); !content)
        report.AddErrorLines(content.error());
}

// The game draws its own looks, so nothing else decodes the tilesets' pictures: a picture
// the map editor could not open is found here.
void CheckTilesetImages(const WorldContent& world, const fs::path& contentRoot,
                        engine::ContentReport& report) {
    if (!world.rooms()) return;
    std::set<fs::path> checked;
    for (const auto& room : world.rooms()->templates())
        for (const auto& tileset : room->map().tilesets()) {
            const fs::path& image = tileset->image();
            if (image.empty() || !checked.insert(image).second) continue;
            // As for the tilesets themselves: a map from a modder reads nothing outside the
            // content.
            std::string name = ContentName(image, contentRoot);
            if (name.empty()) {
                const fs::path& owner =
                    tileset->source().empty() ? room->map().file() : tileset->source();
                report.Error(ContentName(owner, contentRoot) + ": image: " +
                             engine::Quoted(image.string()) + " lies outside the content folder");
                continue;
            }
            if (std::string problem = engine::ImageDecodeProblem(image); !problem.empty())
                report.Error(name + ": " + problem);
        }
}

// Some loaders name their files by the whole path; every line names them from the root, as
// the loaders of the game's databases do, so the lines read alike and stay short.
std::string FromRoot(std::string line, const fs::path& contentRoot) {
    std::string prefix = contentRoot.string();
    if (prefix.empty()) return line;
    if (prefix.back() != '/') prefix += '/';
    for (size_t at = line.find(prefix); at != std::string::npos; at = line.find(prefix, at))
        line.erase(at, prefix.size());
    return line;
}

// A pooled effect's sound is a clip name: it must be one a recipe makes.
void CheckEffectSounds(const AudioContent& audio, const CoreDatabases& databases,
                       engine::ContentReport& report) {
    if (!audio.loaded()) return;
    for (const EffectDatabaseMapping& mapping : databases.effects) {
        if (!mapping.database) continue;
        for (const auto& effect : mapping.database->effects)
            if (effect && !effect->soundEffect.empty() && !audio.HasRecipe(effect->soundEffect))
                report.Error(std::string(CoreDataLoader::kEffectsFile) + ": effect " +
                             std::to_string(effect->effectID) + " '" + effect->name +
                             "': soundEffect: no recipe makes the clip '" + effect->soundEffect +
                             "'");
    }
}

}  // namespace

void CheckContent(engine::Runtime& runtime, const fs::path& contentRoot,
                  engine::ContentReport& report) {
    PrefabLibrary& prefabs = runtime.Service<PrefabLibrary>();
    // Sound first: templates name sound profiles, checked against it.
    report.Append(runtime.Service<AudioContent>().EnsureLoaded(contentRoot));
    // In the order the game scene wakes them: the combat templates before the world's, whose
    // rooms place characters, and both before the core databases, which name templates of both.
    report.Append(runtime.Service<CombatContent>().EnsureLoaded(contentRoot, prefabs));
    WorldContent& world = runtime.Service<WorldContent>();
    report.Append(world.EnsureLoaded(contentRoot, prefabs));
    DataLoadReport core;
    CoreDataLoader loader(prefabs);
    loader.RegisterItemKinds(ItemKindTable::Shared());
    CoreDatabases databases = loader.Load(contentRoot, core);
    report.Append(core);
    CheckEffectSounds(runtime.Service<AudioContent>(), databases, report);
    CheckChapters(contentRoot, report);
    CheckTilesetImages(world, contentRoot, report);
    // The karma and quest managers read their files when they wake and carry on with what
    // loaded; here a broken file stops the start.
    DataLoadReport meta;
    LoadKarmaContent(contentRoot, kKarmaContentFile, meta);
    QuestSystem::LoadQuestContent(contentRoot, QuestSystem::kQuestContentFile, meta);
    report.Append(meta);
    // The stage map reads its sprites when it is first shown; a broken file stops the start.
    if (fs::exists(contentRoot / StageVisualLibrary::kContentFile))
        if (auto visuals = StageVisualLibrary::Load(contentRoot, StageVisualLibrary::kContentFile);
            !visuals)
            report.AddErrorLines(visuals.error());
}

bool RefuseBrokenContent(const engine::ContentReport& report, const fs::path& contentRoot) {
    if (!report.HasErrors()) return false;
    std::cerr << "tessera: the content under '" << contentRoot.string() << "' has "
              << report.errors.size() << (report.errors.size() == 1 ? " error" : " errors")
              << "; not starting\n";
    for (const std::string& line : report.errors)
        std::cerr << "tessera: error: " << FromRoot(line, contentRoot) << "\n";
    for (const std::string& line : report.warnings)
        std::cerr << "tessera: warning: " << FromRoot(line, contentRoot) << "\n";
    return true;
}

}  // namespace tessera
