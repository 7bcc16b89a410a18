#include "presentation/popups/popup_canvas_manager.h"

#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"

void PopupCanvasManager::OnSingletonAwake() {
    if (!continuePopup && !continuePopupPath.empty()) {
        engine::Transform* child = transform().Find(continuePopupPath);
        continuePopup = child ? child->gameObject().GetComponent<ConfirmPopupUI>() : nullptr;
        if (!continuePopup)
            engine::Log::Warning("[PopupCanvasManager] no ConfirmPopupUI at '", continuePopupPath,
                                 "' under '", gameObject().name(), "'");
    }
    GameServices::Current().Provide<IPopupCanvasManager>(*this, *this);
}

void PopupCanvasManager::OnSingletonDestroy() {
    if (auto* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<IPopupCanvasManager>(*this);
}

bool PopupCanvasManager::OpenContinuePrompt(std::function<void()> onContinue,
                                            std::function<void()> onNewRun) {
    if (!continuePopup) {
        engine::Log::Error("[PopupCanvasManager] Continue ConfirmPopupUI not assigned.");
        return false;
    }
    continuePopup->Open(std::move(onContinue), std::move(onNewRun));
    return true;
}

void PopupCanvasManager::OpenKarmaShop() {
    engine::Log::Error("[PopupCanvasManager] KarmaUIController not assigned.");
}
