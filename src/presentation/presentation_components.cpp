#include "presentation/presentation_components.h"

#include "presentation/camera_controller.h"

void RegisterPresentationComponents(engine::ComponentFactory& factory) {
    factory.Register<CameraController>("CameraController");
}
