#include "presentation/presentation_components.h"

#include "presentation/camera_controller.h"
#include "presentation/hud/hud_components.h"
#include "presentation/on_screen_pad.h"
#include "presentation/popups/popup_components.h"
#include "presentation/transitions/transition_components.h"
#include "presentation/ui_layout.h"

void RegisterPresentationComponents(engine::ComponentFactory& factory) {
    factory.Register<CameraController>("CameraController");
    factory.Register<OnScreenPad>("OnScreenPad");
    factory.Register<UiLayout>("UiLayout");
    RegisterTransitionComponents(factory);
    RegisterPopupComponents(factory);
    RegisterHudComponents(factory);
}
