/*
 * Ties the names used in scene and template files to the component classes they create, for the
 * core's managers, its small visual components and the engine's light components. It is one
 * function that fills the factory it is handed.
 */
#include "core/core_components.h"

#include "core/components/idle_randomizer.h"
#include "core/components/rotator.h"
#include "core/components/sprite_color_by_visibility.h"
#include "core/components/torch_flicker.h"
#include "core/data/data_manager.h"
#include "core/event_manager.h"
#include "core/flow/game_manager.h"
#include "core/flow/game_scene_bootstrapper.h"
#include "core/haptics/haptic_picker_controller.h"
#include "core/pool/object_pool_manager.h"
#include "core/save/game_cloud_save_adapter.h"
#include "core/save/save_load_data_manager.h"
#include "core/settings/frame_setter.h"
#include "engine/render/light/light_collider.h"
#include "engine/render/light/light_event_listener.h"
#include "engine/render/light/light_sprite.h"

// Has to run on a factory before files that use these names are built from it. The strings are
// part of the content format: renaming a class leaves content working as long as its string stays
// the same.
void RegisterCoreComponents(engine::ComponentFactory& factory) {
    factory.Register<EventManager>("EventManager");
    factory.Register<SaveLoadDataManager>("SaveLoadDataManager");
    factory.Register<GameCloudSaveAdapter>("GameCloudSaveAdapter");
    factory.Register<DataManager>("DataManager");
    factory.Register<ObjectPoolManager>("ObjectPoolManager");
    factory.Register<GameManager>("GameManager");
    factory.Register<GameSceneBootstrapper>("GameSceneBootstrapper");
    factory.Register<FrameSetter>("FrameSetter");
    factory.Register<Rotator>("Rotator");
    factory.Register<IdleRandomizer>("IdleRandomizer");
    factory.Register<LightSpriteTorchFlicker>("LightSpriteTorchFlicker");
    factory.Register<SpriteColorByVisibility>("SpriteColorByVisibility");
    factory.Register<HapticPickerController>("HapticPickerController");
    // The engine's own light parts are registered here as well, under names without the namespace.
    // LightSpriteTorchFlicker and SpriteColorByVisibility look for them on their own object.
    factory.Register<engine::LightSprite>("LightSprite");
    factory.Register<engine::LightEventListener>("LightEventListener");
    factory.Register<engine::LightCollider>("LightCollider");
}
