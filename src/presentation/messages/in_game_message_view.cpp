/*
 * Drives one world text through its life: a show call stores anchor, offset and message, and
 * Update then advances the typewriter and a small state machine. A floating text passes from
 * Rising through Holding to Disappearing and ends in the release callback; a persistent one rests
 * in Idle until HidePersistent moves it to Hiding, which ends in the caller's callback. SetTint
 * has to come before a show call, since the colour is applied there. ResetView clears what belongs
 * to one message and deactivates the object, while the release callback and the font following
 * stay.
 */
#include "presentation/messages/in_game_message_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/platform.h"
#include "engine/platform/renderer.h"
#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/ease.h"
#include "presentation/feedback/damage_number_manager.h"

void InGameMessageView::Awake() {
    if (!text_) {
        text_ = GetComponent<engine::TextRenderer>();
        if (!text_) text_ = &gameObject().AddComponent<engine::TextRenderer>();
        text_->SetSortingLayer(DamageNumberManager::kSortingLayer);
        text_->SetShadowColor(DefaultShadowColor);
        text_->SetPixelHeight(textPixelHeight);
    }
    // Only sets a flag; Update acts on it later, so the view is never released from inside the
    // typewriter's own Advance.
    typewriter_.onTextDisappeared = [this] { disappeared_ = true; };
    localeFonts_.onFont = [](const engine::FontAsset& font) {
        engine::Runtime::Current().platform().GetRenderer().SetTextFont(font.path);
    };
    localeFonts_.onLook = [this](const engine::TextLook& look) {
        if (text_) text_->SetPixelHeight(textPixelHeight * look.sizeScale);
    };
    localeFonts_.Start();
}

void InGameMessageView::OnDestroy() {
    localeFonts_.Stop();
}

void InGameMessageView::Initialize(std::function<void(InGameMessageView*)> releaseCallback) {
    releaseCallback_ = std::move(releaseCallback);
}

void InGameMessageView::AssignCamera(engine::Camera* camera) {
    targetCamera_ = camera;
}

void InGameMessageView::SetupCommon(const std::string& message, engine::Transform* anchor,
                                    engine::Vec3 anchorPosition, engine::Vec3 offset,
                                    bool persistent) {
    life_ = Life::Idle;
    hideDone_ = nullptr;
    followTarget_ = anchor ? &anchor->gameObject() : nullptr;
    // Remembers that there was an anchor, so that a null followTarget_ can later be told apart:
    // lost, or never given.
    hadFollowTarget_ = anchor != nullptr;
    staticAnchorPosition_ = anchorPosition;
    anchorOffset_ = offset;
    currentRiseOffset_ = 0;
    isPersistent_ = persistent;
    currentMessage_ = message;
    typewriter_.Clear();
    // No text reaches this count, so the next ShowVisible passes its comparison and writes the
    // text even when zero characters are visible.
    shownCount_ = static_cast<size_t>(-1);
    if (text_) text_->SetColor(tint_.WithAlpha(1));
    gameObject().SetActive(true);
    UpdateWorldPosition();
}

void InGameMessageView::ApplyMessage(const std::string& text, bool restart) {
    if (text_) text_->SetColor(tint_.WithAlpha(1));
    typewriter_.StopShowing();
    typewriter_.StopDisappearing();
    typewriter_.ShowText(text, restart);
    if (restart) ++typings_;
    shownCount_ = static_cast<size_t>(-1);
    ShowVisible();
}

void InGameMessageView::ShowVisible() {
    if (!text_ || typewriter_.visibleCount() == shownCount_) return;
    shownCount_ = typewriter_.visibleCount();
    text_->SetText(typewriter_.visibleText());
}

void InGameMessageView::ShowAnimated(const std::string& message, engine::Transform* anchor,
                                     engine::Vec3 anchorPosition, engine::Vec3 offset) {
    SetupCommon(message, anchor, anchorPosition, offset, false);
    ApplyMessage(message, true);
    life_ = Life::Rising;
    lifeTime_ = 0;
}

void InGameMessageView::ShowPersistent(const std::string& message, engine::Transform* anchor,
                                       engine::Vec3 anchorPosition, engine::Vec3 offset) {
    SetupCommon(message, anchor, anchorPosition, offset, true);
    ApplyMessage(message, true);
}

void InGameMessageView::UpdatePersistent(const std::string& message, engine::Vec3 anchorPosition,
                                         engine::Vec3 offset) {
    if (!isPersistent_) return;
    staticAnchorPosition_ = anchorPosition;
    anchorOffset_ = offset;
    UpdateWorldPosition();
    // The same text only moves; typing starts again just for a changed one.
    if (message == currentMessage_) return;
    currentMessage_ = message;
    ApplyMessage(message, true);
}

void InGameMessageView::HidePersistent(std::function<void()> done) {
    if (!isPersistent_) {
        if (done) done();
        return;
    }
    // Kept until Update sees the text gone. Showing or resetting the view before then drops the
    // callback uncalled.
    hideDone_ = std::move(done);
    BeginDisappear(Life::Hiding);
}

void InGameMessageView::BeginDisappear(Life life) {
    life_ = life;
    lifeTime_ = 0;
    // Cleared before StartDisappearing, which reports at once when nothing is visible; clearing it
    // afterwards would lose that report and leave the view waiting for the time-out.
    disappeared_ = false;
    if (typewriter_.fullText().empty()) {
        disappeared_ = true;
        return;
    }
    // Counts characters not yet typed as visible, so the removal starts from the full length. By
    // default rise and hold last 1 s, in which 40 characters are typed; a longer text is completed
    // here.
    typewriter_.StopShowing();
    typewriter_.StartDisappearing();
}

void InGameMessageView::ResetView() {
    life_ = Life::Idle;
    hideDone_ = nullptr;
    typewriter_.Clear();
    if (text_) {
        text_->SetText("");
        text_->SetColor(text_->color().WithAlpha(1));
    }
    shownCount_ = static_cast<size_t>(-1);
    followTarget_ = nullptr;
    hadFollowTarget_ = false;
    staticAnchorPosition_ = {};
    anchorOffset_ = {};
    currentRiseOffset_ = 0;
    isPersistent_ = false;
    currentMessage_.clear();
    // Without this the next message shown without a tint of its own would keep the last one's
    // colour.
    tint_ = engine::Color::White();
    gameObject().SetActive(false);
}

void InGameMessageView::OnDisable() {
    life_ = Life::Idle;
    typewriter_.Clear();
}

void InGameMessageView::UpdateWorldPosition() {
    // Once the followed object is gone, the position given with the message serves as the anchor.
    const engine::Vec3 anchor =
        followTarget_ ? followTarget_->transform().position() : staticAnchorPosition_;
    transform().SetPosition(anchor + anchorOffset_ + engine::Vec3{0, currentRiseOffset_, 0});
}

void InGameMessageView::Update() {
    const float dt = engine::Time::deltaTime();
    typewriter_.Advance(dt);
    ShowVisible();
    // A standing persistent text is Idle too, so the typewriter has to be advanced before this
    // return or it would never type in.
    if (life_ == Life::Idle) return;
    lifeTime_ += dt;
    switch (life_) {
        case Life::Rising: {
            // A duration of zero or less counts as finished at once, which avoids the division.
            // With the defaults, 0.3 s gives t = 0.5, eased to 0.75, so the text stands 0.9375
            // above its start.
            const float t = riseDuration > 0 ? std::min(lifeTime_ / riseDuration, 1.0f) : 1.0f;
            currentRiseOffset_ = riseDistance * engine::EvaluateEase(engine::Ease::OutQuad, t);
            UpdateWorldPosition();
            if (t >= 1) {
                life_ = Life::Holding;
                // The surplus counts towards the hold: 0.65 s of a 0.6 s rise leaves 0.05 s, and
                // the fall-through checks it in the same frame.
                lifeTime_ -= riseDuration;
            }
            if (life_ != Life::Holding) break;
            [[fallthrough]];
        }
        case Life::Holding:
            if (lifeTime_ >= holdDuration) BeginDisappear(Life::Disappearing);
            break;
        case Life::Disappearing:
        case Life::Hiding: {
            // A typewriter that never reports is skipped to its end after the time-out.
            if (!disappeared_ && lifeTime_ >= fadeDuration + 2) {
                typewriter_.SkipToEnd();
                disappeared_ = true;
            }
            if (!disappeared_) break;
            ShowVisible();
            const Life ended = life_;
            // State and callback are put away before either call, because the callee may reset
            // this view or show a new message on it, and nothing here may overwrite that
            // afterwards.
            life_ = Life::Idle;
            if (ended == Life::Hiding) {
                auto done = std::move(hideDone_);
                hideDone_ = nullptr;
                if (done) done();
            } else if (releaseCallback_) {
                releaseCallback_(this);
            }
            break;
        }
        case Life::Idle:
            break;
    }
}

void InGameMessageView::LateUpdate() {
    // Idle views get no position from Update, so this is what keeps a persistent text on a moving
    // anchor.
    if (followTarget_) UpdateWorldPosition();
}
