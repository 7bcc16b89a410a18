#include "presentation/presentation_components.h"

#include "presentation/camera_controller.h"
#include "presentation/on_screen_pad.h"

void RegisterPresentationComponents(engine::ComponentFactory& factory) {
    factory.Register<CameraController>("CameraController");
    factory.Register<OnScreenPad>("OnScreenPad");
}
