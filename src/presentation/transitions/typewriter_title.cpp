/*
 * Types the region and floor names on up to four typewriters, holds them, makes them disappear and
 * switches the object off. Awake finds the typewriters and subscribes to the region one, whose two
 * events set flags that RunOnce polls from frame to frame. The region typewriter alone sets the
 * pace; the shadows and the floor texts just follow the same calls.
 */
#include "presentation/transitions/typewriter_title.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/typewriter.h"

namespace {

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

void TA_AppearWaitDisappear::Awake() {
    FindTypewriters();
    for (engine::ui::Typewriter* typewriter : {regionTypewriter.get(), regionShadowTypewriter.get(),
                                               floorTypewriter.get(), floorShadowTypewriter.get()})
        if (typewriter) typewriter->SetTypingEnabled(true);
    // heard_ keeps the typewriter that was subscribed to, so OnDestroy removes the handlers from
    // that one even if regionTypewriter is assigned again later.
    heard_ = regionTypewriter;
    if (heard_) {
        shownHandler_ = heard_->onTextShowed.Add([this] { regionShown_ = true; });
        goneHandler_ = heard_->onTextDisappeared.Add([this] { regionGone_ = true; });
    }
}

void TA_AppearWaitDisappear::OnDestroy() {
    if (!heard_) return;
    heard_->onTextShowed.Remove(shownHandler_);
    heard_->onTextDisappeared.Remove(goneHandler_);
}

void TA_AppearWaitDisappear::FindTypewriters() {
    for (engine::ui::Typewriter* typewriter :
         gameObject().GetComponentsInChildren<engine::ui::Typewriter>(true)) {
        if (!typewriter->GetComponent<engine::ui::Text>()) continue;
        const std::string name = Lowered(typewriter->gameObject().name());
        const bool shadow = name.find("shadow") != std::string::npos;
        // "region" is tested first, so a name holding both words counts as region. "Floor_Shadow",
        // lowered to "floor_shadow", goes to floorShadowTypewriter; a name with neither word is
        // passed over.
        if (name.find("region") != std::string::npos)
            (shadow ? regionShadowTypewriter : regionTypewriter) = typewriter;
        else if (name.find("floor") != std::string::npos)
            (shadow ? floorShadowTypewriter : floorTypewriter) = typewriter;
    }
}

void TA_AppearWaitDisappear::Play(const std::string& regionText, const std::string& floorText,
                                  float holdSec) {
    // Stops a run in progress before it can reach its last line and switch the object off under
    // the new one.
    StopAllRoutines();
    // The previous run left the object inactive, so it is switched on before the new routine
    // starts.
    if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
    StartRoutine(RunOnce(regionText, floorText, holdSec));
}

void TA_AppearWaitDisappear::ShowTextOnTypewriter(engine::ui::Typewriter* typewriter,
                                                  const std::string& msg) {
    if (typewriter) typewriter->ShowText(msg);
}

void TA_AppearWaitDisappear::DisappearTextOnTypewriter(engine::ui::Typewriter* typewriter) {
    if (!typewriter) return;
    // Typing can still be under way if the wait for it timed out, so it is skipped to its end
    // before the text starts to disappear.
    typewriter->SkipTypewriter();
    typewriter->StartDisappearingText();
}

void TA_AppearWaitDisappear::DisappearTextOnAll() {
    for (engine::ui::Typewriter* typewriter : {regionTypewriter.get(), regionShadowTypewriter.get(),
                                               floorTypewriter.get(), floorShadowTypewriter.get()})
        DisappearTextOnTypewriter(typewriter);
}

engine::Routine TA_AppearWaitDisappear::RunOnce(std::string regionText, std::string floorText,
                                                float hold) {
    // Cleared before the texts are shown; clearing afterwards could erase a report raised during
    // ShowText, and the wait would then last the full timeout.
    regionShown_ = false;
    regionGone_ = false;
    ShowTextOnTypewriter(regionTypewriter.get(), regionText);
    ShowTextOnTypewriter(regionShadowTypewriter.get(), regionText);
    ShowTextOnTypewriter(floorTypewriter.get(), floorText);
    ShowTextOnTypewriter(floorShadowTypewriter.get(), floorText);

    // A report that never comes costs at most timeoutEachPhase, about 3 s by default. Without a
    // region typewriter there is nothing to wait for and the hold starts at once.
    if (regionTypewriter)
        for (float waited = 0; !regionShown_ && waited < timeoutEachPhase;
             waited += engine::Time::unscaledDeltaTime())
            co_await engine::NextFrame();
    for (float waited = 0; waited < hold; waited += engine::Time::unscaledDeltaTime())
        co_await engine::NextFrame();

    const bool waitForRegion = regionTypewriter.get() != nullptr;
    DisappearTextOnAll();
    if (waitForRegion)
        for (float waited = 0; !regionGone_ && waited < timeoutEachPhase;
             waited += engine::Time::unscaledDeltaTime())
            co_await engine::NextFrame();
    // With both waits timing out and a hold of 3 s, the default timeouts bring this about 9 s
    // after the start.
    gameObject().SetActive(false);
}
