#include "world/world_components.h"

#include "engine/core/template_library.h"
#include "world/chapter/linear_chapter_manager.h"
#include "world/exits/elevator_grid_entity.h"
#include "world/exits/enemy_summon_spawner.h"
#include "world/exits/feature_animator.h"
#include "world/exits/portal.h"
#include "world/exits/state_sprites.h"
#include "world/features/chest.h"
#include "world/features/grid_attachment.h"
#include "world/features/grid_feature.h"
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
