/*
 * Registers this layer's component types with the factory. The camera controller and on-screen pad
 * are registered here by name, the other groups through a register function each, so a new group
 * needs its own call in this list.
 */
#include "presentation/presentation_components.h"

#include "presentation/camera_controller.h"
#include "presentation/hud/hud_components.h"
#include "presentation/on_screen_pad.h"
#include "presentation/popups/popup_components.h"
#include "presentation/settings/settings_components.h"
#include "presentation/shop/shop_components.h"
#include "presentation/transitions/transition_components.h"

void RegisterPresentationComponents(engine::ComponentFactory& factory) {
    factory.Register<CameraController>("CameraController");
    factory.Register<OnScreenPad>("OnScreenPad");
    RegisterTransitionComponents(factory);
    RegisterPopupComponents(factory);
    RegisterSettingsComponents(factory);
    RegisterHudComponents(factory);
    RegisterShopAndCharacterSelectComponents(factory);
}
