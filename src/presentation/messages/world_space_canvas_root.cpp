/*
 * Hands out one root object per canvas layer and parents world texts to it. Start-up fills the
 * lookup from the roots set in data; a layer without one gets its root built at the first request
 * and kept for later ones. The camera is held apart from the layers: the first one registered
 * stays until another comes with the override flag.
 */
#include "presentation/messages/world_space_canvas_root.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "presentation/feedback/damage_number_manager.h"

const char* LayerName(WorldSpaceCanvasLayer layer) {
    switch (layer) {
        case WorldSpaceCanvasLayer::FloatingMessages:
            return "FloatingMessages";
        case WorldSpaceCanvasLayer::PersistentMessages:
            return "PersistentMessages";
        case WorldSpaceCanvasLayer::SpeechBubbles:
            return "SpeechBubbles";
        case WorldSpaceCanvasLayer::CurrencyNotifications:
            return "CurrencyNotifications";
        case WorldSpaceCanvasLayer::Misc:
            return "Misc";
    }
    return "Misc";
}

void WorldSpaceCanvasRoot::OnSingletonAwake() {
    engine::SortingLayers::Define(DamageNumberManager::kSortingLayer,
                                  DamageNumberManager::kSortingLayerOrder);
    if (planeDistance < 0.01f) planeDistance = 0.01f;
    layerLookup_.clear();
    // The first usable entry for a layer wins. An entry with no root is passed over, so a later
    // one for the same layer can still fill the place.
    for (const LayerRegistration& entry : predefinedLayers)
        if (entry.Root && !layerLookup_.contains(entry.Layer))
            layerLookup_[entry.Layer] = entry.Root;
    if (initialCamera)
        RegisterCamera(initialCamera.get(), true);
    else if (autoBindMainCamera)
        RegisterCamera(engine::Camera::main(), false);
}

engine::Transform* WorldSpaceCanvasRoot::ContentRoot() {
    if (!contentRoot_) contentRoot_ = &gameObject();
    return &contentRoot_->transform();
}

engine::Transform* WorldSpaceCanvasRoot::GetLayerRoot(WorldSpaceCanvasLayer layer) {
    auto it = layerLookup_.find(layer);
    // An entry whose reference tests false counts as missing: a new root is built below and takes
    // over its place in the lookup.
    if (it != layerLookup_.end() && it->second) return &it->second->transform();
    engine::GameObject& root =
        engine::Runtime::Current().CreateGameObject(LayerName(layer), &ContentRoot()->gameObject());
    root.transform().SetLocalPosition({});
    layerLookup_[layer] = &root;
    return &root.transform();
}

void WorldSpaceCanvasRoot::AttachToLayer(engine::Transform* target, WorldSpaceCanvasLayer layer,
                                         bool worldPositionStays) {
    if (!target) return;
    target->SetParent(GetLayerRoot(layer), worldPositionStays);
}

void WorldSpaceCanvasRoot::RegisterCamera(engine::Camera* camera, bool overrideExisting) {
    // A null camera is ignored even with the override, so this call cannot clear the binding.
    if (!camera || (assignedCamera_ && !overrideExisting)) return;
    assignedCamera_ = camera;
}
