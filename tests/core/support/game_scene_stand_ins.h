#pragma once

#include "core/services/neighbours.h"
#include "engine/core/component.h"
#include "engine/core/template_library.h"

namespace core_testing {

// The game scene names components of the layers above the core, which core tests do not
// link: the camera's controller and the dungeon world's managers stand in as components
// that do nothing, so the real scene file loads.
inline void RegisterGameSceneStandIns(engine::ComponentFactory& factory) {
    struct CameraControllerStandIn : engine::Component, ICameraController {
        void FallowStart() override {}
    };
    struct WorldStandIn : engine::Component {};
    factory.Register<CameraControllerStandIn>("CameraController");
    for (const char* name : {"WorldContentLoader", "GridRepository", "TileResolver",
                             "StageGenerator", "LinearChapterManager"})
        factory.Register<WorldStandIn>(name);
}

}  // namespace core_testing
