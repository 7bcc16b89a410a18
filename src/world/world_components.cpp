/*
 * Maps the component names used by scene and template files to the classes that implement them.
 * Most names go straight to a class through the factory; the shop keeper goes through a plain
 * fields struct first, since its data holds text that must be parsed before it fits the component.
 * Bad values there are reported in one step and replaced by a usable default in another, so a
 * faulty file still yields a keeper. Feature animators and tile components are added by their own
 * functions on the same factory.
 */
#include "world/world_components.h"

#include <cmath>
#include <string>

#include "engine/core/template_library.h"
#include "engine/render/hex_color.h"
#include "world/chapter/linear_chapter_manager.h"
#include "world/exits/elevator_grid_entity.h"
#include "world/exits/enemy_summon_spawner.h"
#include "world/exits/feature_animator.h"
#include "world/exits/portal.h"
#include "world/exits/state_sprites.h"
#include "world/features/camp_fire.h"
#include "world/features/chest.h"
#include "world/features/grid_attachment.h"
#include "world/features/grid_feature.h"
#include "world/features/inert_features.h"
#include "world/features/npc.h"
#include "world/features/pot.h"
#include "world/features/structural_link.h"
#include "world/features/wall.h"
#include "world/grid/grid_repository.h"
#include "world/grid/grid_tile.h"
#include "world/items/item_entity.h"
#include "world/stage/stage_generator.h"
#include "world/tiles/tile_components.h"
#include "world/tiles/tile_resolver.h"
#include "world/world_content.h"

namespace {

// The shop keeper's editor data over the feature's own.
struct NPCFields {
    // The build step copies every field of this struct onto the component, so these defaults win
    // over whatever defaults NPC declares itself.
    BreakType breakType = BreakType::Interact;
    Faction thisFaction = Faction::Neutral;
    int maxDurability = 1;
    std::string nameLocalizationKey;
    // Stays text until the keeper is built, so that a bad colour can be quoted back in the
    // warning.
    std::string nameColor = "#ffffff";
    float messageYOffset = 1.2f;
    int detectionRange = 1;
    TESSERA_FIELDS(breakType, thisFaction, maxDurability, nameLocalizationKey, nameColor,
                   messageYOffset, detectionRange)
};

// Only warns and leaves the fields as they are. The build step below has to handle the same two
// cases itself: a name colour such as "red" is reported here and becomes white there.
void Check(NPCFields& f, engine::JsonReadReport& report) {
    if (!engine::ParseHexColor(f.nameColor))
        report.warnings.push_back(
            "nameColor: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + f.nameColor +
            "\"");
    // Infinity and NaN are numbers to the type system, so they need a test of their own.
    if (!std::isfinite(f.messageYOffset))
        report.warnings.push_back("messageYOffset: expected a number");
}

}  // namespace

// The strings are what the data files spell, so renaming a class must leave its string alone.
void RegisterWorldComponents(engine::ComponentFactory& factory) {
    // Scene managers.
    factory.Register<WorldContentLoader>("WorldContentLoader");
    factory.Register<GridRepository>("GridRepository");
    factory.Register<TileResolver>("TileResolver");
    factory.Register<StageGenerator>("StageGenerator");
    factory.Register<LinearChapterManager>("LinearChapterManager");

    // What room tiles place.
    factory.Register<Floor>("Floor");
    factory.Register<GridFeature>("GridFeature");
    factory.Register<Wall>("Wall");
    factory.Register<Pot>("Pot");
    factory.Register<Skull>("Skull");
    factory.Register<Chest>("Chest");
    factory.Register<ChestController>("ChestController");
    factory.Register<WallHP>("WallHP");
    factory.Register<StructuralLink>("StructuralLink");
    factory.Register<CampFire>("CampFire");
    engine::RegisterFieldsKind<NPCFields>(
        factory, "NPC", [](engine::GameObject& object, const NPCFields& f) {
            auto& keeper = object.AddComponent<NPC>();
            keeper.breakType = f.breakType;
            keeper.thisFaction = f.thisFaction;
            keeper.maxDurability = f.maxDurability;
            keeper.nameLocalizationKey = f.nameLocalizationKey;
            // An unreadable colour falls back to white, matching the field's default "#ffffff".
            keeper.nameColor = engine::ParseHexColor(f.nameColor).value_or(engine::Color::White());
            // The fallback repeats the default of the field above; change both together.
            keeper.messageYOffset = std::isfinite(f.messageYOffset) ? f.messageYOffset : 1.2f;
            keeper.detectionRange = f.detectionRange;
        });
    factory.Register<CookPot>("CookPot");
    factory.Register<TresureBox>("TresureBox");
    factory.Register<Alter>("Alter");
    factory.Register<BingoRearrangeAltar>("BingoRearrangeAltar");
    factory.Register<Portal>("Portal");
    factory.Register<StairGate>("StairGate");
    factory.Register<ElevatorPortal>("ElevatorPortal");
    factory.Register<ElevatorGridEntity>("ElevatorGridEntity");
    factory.Register<EnemySummonSpawner>("EnemySummonSpawner");
    factory.Register<StateSprites>("StateSprites");
    RegisterFeatureAnimator(factory);
    factory.Register<GridAttachment>("GridAttachment");
    factory.Register<Torch>("Torch");
    factory.Register<ItemEntity>("ItemEntity");
    RegisterTileComponents(factory);
}
