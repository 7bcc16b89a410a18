/*
 * Registers substitute components under the names a scene file uses, so a component factory can
 * build each of them without the real classes. Most names share one empty type, the camera's also
 * offers its interface, and one puts player templates into the prefab library when it wakes. The
 * function has to run on the factory before the scene is loaded, and the templates exist only once
 * that last component has woken.
 */
#pragma once

#include "core/data/prefab_library.h"
#include "core/services/neighbours.h"
#include "engine/core/component.h"
#include "engine/core/template_library.h"

namespace core_testing {

// The game scene names components of the layers above the core, which core tests do not
// link: the camera's controller, the on-screen pad, the dungeon world's managers and the
// combat layer's stand in as components that do nothing, so the real scene file loads. The combat
// content's stand-in brings plain player templates, which the data registry's player list names.
inline void RegisterGameSceneStandIns(engine::ComponentFactory& factory) {
    // This name needs a type of its own, because the component must also be usable as an
    // ICameraController; a plain empty component could not be converted to that interface.
    // Starting to follow does nothing here.
    struct CameraControllerStandIn : engine::Component, ICameraController {
        void FallowStart() override {}
    };
    // One type stands behind every name in the list below, so a search by type cannot tell these
    // components apart; only the registered names differ.
    struct WorldStandIn : engine::Component {};
    struct CombatContentStandIn : engine::Component {
        // The templates are added on waking and not at registration, so they go into the library
        // that is current while the scene is being built.
        void Awake() override {
            PrefabLibrary& prefabs = PrefabLibrary::Current();
            // A template that is already there is kept, so a test can supply its own beforehand
            // and a second wake changes nothing: the first adds three, the next finds all three
            // and adds none. The builder is empty, so these templates put no components on the
            // player object.
            for (const char* name : {"Player_Warrior", "Player_Mage", "Player_Archer"})
                if (!prefabs.Find(name))
                    prefabs.Add(engine::ObjectTemplate(name, [](engine::GameObject&) {}));
        }
    };
    // The string is what the scene file refers to, so it must match the file exactly; the name of
    // the C++ type plays no part.
    factory.Register<CameraControllerStandIn>("CameraController");
    // When the scene file starts to use another component from a layer above the core, its name
    // has to be added here. A component that must do something or offer an interface needs its own
    // type instead, like the two registered outside this loop.
    for (const char* name : {"WorldContentLoader",
                             "GridRepository",
                             "TileResolver",
                             "StageGenerator",
                             "LinearChapterManager",
                             "PlayerPlacement",
                             "OnScreenPad",
                             "ItemManager",
                             "KarmaManager",
                             "QuestManager",
                             "AchievementManager",
                             "QuestEventBridge",
                             "TransitionCanvasManager",
                             "ResultUI",
                             "StageMapUI",
                             "PopupCanvasManager",
                             "ConfirmPopupUI",
                             "BlessManager",
                             "BingoManager",
                             "BlessBingoPopup",
                             "BlessBingoPopupController",
                             "BingoSlotUI",
                             "BingoBoardView",
                             "BlessRearrangePopup",
                             "BlessRearrangeController",
                             "InGameBingoController",
                             "BlessInfoPopup",
                             "BlessInventoryPopup",
                             "BlessInventoryController",
                             "BlessingInfoVisController",
                             "BlessEffectVisualizer",
                             "DraggableIcon",
                             "UIManager",
                             "TemplateChildren",
                             "SettingsShortcut",
                             "SettingsPopupUI",
                             "SettingsLanguagePopup",
                             "SettingToggleSlot",
                             "SlotUI",
                             "LocaleFontChanger",
                             "UiLayout",
                             "WorldSpaceCanvasRoot",
                             "InGameMessageManager",
                             "DamageNumberManager",
                             "ItemPickupIconManager",
                             "FixedCanvasManager",
                             "StatusInfoPopupUI",
                             "HealthShieldBarUI",
                             "EnergyBarUI",
                             "AnimatedCurrencyDisplay",
                             "NPCShopPopupUI",
                             "ShopPopupController",
                             "ShopSlotUI",
                             "CharacterSelectPopupUI",
                             "CharacterSelectUIController",
                             "RewardedAdController",
                             "InterstitialAdController",
                             "BannerAdController",
                             "BannerWhileVisible"})
        factory.Register<WorldStandIn>(name);
    // Kept out of the list because this name must create the type that supplies the player
    // templates.
    factory.Register<CombatContentStandIn>("CombatContentLoader");
}

}  // namespace core_testing
