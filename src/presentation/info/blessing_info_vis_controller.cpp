/*
 * Animates a blessing's name and detail texts in and out together with their panel. Awake records
 * the resting place and colour of each part, and later moves aim at places counted from those
 * records, so an interrupted animation adds no drift. Show sets the texts and runs Enter for each
 * group, whose last fade starts Sway; Hide runs Exit and a panel fade that ends in ResetToHidden.
 * Each tween is kept in the panel's list or its group's, so the old ones can be killed before new
 * ones drive the same property.
 */
#include "presentation/info/blessing_info_vis_controller.h"

#include <algorithm>
#include <cmath>

#include "core/data/item.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/localization/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "presentation/info/bless_info_texts.h"

namespace {

using engine::TweenHandle;
using engine::ui::RectTransform;
using engine::ui::Text;

// The y of a rectangle's anchored position eased to `y`.
TweenHandle MoveY(RectTransform& rect, float y, float duration) {
    // The tween holds a reference that is tested at each read and write, since the rectangle may
    // go away first. The x is read anew at each step, so only y is driven.
    engine::Ref<RectTransform> ref(&rect);
    TweenHandle t =
        engine::tween::To([ref] { return ref ? ref->anchoredPosition().y : 0.f; },
                          [ref](float v) {
                              if (ref) ref->SetAnchoredPosition({ref->anchoredPosition().x, v});
                          },
                          y, duration);
    t.SetLink(rect);
    return t;
}

TweenHandle FadeText(Text& text, float alpha, float duration) {
    // Only alpha is driven; the other channels are read back at each step, so a colour change made
    // meanwhile is kept.
    engine::Ref<Text> ref(&text);
    TweenHandle t = engine::tween::To([ref] { return ref ? ref->color().a : 0.f; },
                                      [ref](float a) {
                                          if (ref) ref->SetColor(ref->color().WithAlpha(a));
                                      },
                                      alpha, duration);
    t.SetLink(text);
    return t;
}

// Hue, saturation and value of a colour, each 0..1.
void ToHsv(engine::Color c, float& h, float& s, float& v) {
    // For (0, 0.5, 1), blue is the largest and the spread is 1, so the hue is ((0 - 0.5) / 1 + 4)
    // / 6, about 0.58. In the red case the + 6 and fmod keep the hue from going negative: (1, 0,
    // 0.5) gives 5.5 / 6, about 0.92. Greys have no hue and report 0.
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    v = mx;
    float d = mx - mn;
    s = mx > 0 ? d / mx : 0;
    if (d <= 0) {
        h = 0;
        return;
    }
    if (mx == c.r)
        h = std::fmod((c.g - c.b) / d + 6, 6.f) / 6;
    else if (mx == c.g)
        h = ((c.b - c.r) / d + 2) / 6;
    else
        h = ((c.r - c.g) / d + 4) / 6;
}

engine::Color FromHsv(float h, float s, float v) {
    // Only the fraction of the hue counts, so values above 1 wrap round. A hue of 1.25 with full
    // saturation and value gives 1.5, that is sector 1 with f = 0.5, and the colour (0.5, 1, 0).
    // The alpha is 1 in every case.
    h = (h - std::floor(h)) * 6;
    int i = int(h) % 6;
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

}  // namespace

void BlessingInfoVisController::Awake() {
    awake_ = true;
    canvasGroup_ = GetComponent<engine::ui::CanvasGroup>();
    rectTransform_ = GetComponent<RectTransform>();
    // The resting position must be read before ResetToHidden shifts the panel, or the shift would
    // become part of it. The same holds for BuildGroups, which reads the texts' places and
    // colours.
    if (rectTransform_) baseAnchoredPosition_ = rectTransform_->anchoredPosition();
    BuildGroups();
    ResetToHidden();
}

void BlessingInfoVisController::OnDisable() {
    // Disabling in the middle of an animation ends it in the hidden state, so nothing half shown
    // is left for the next enable.
    ResetToHidden();
}

void BlessingInfoVisController::BuildGroups() {
    groups_.clear();
    BuildGroupsUnder(kNameRootPath, false);
    BuildGroupsUnder(kDetailRootPath, true);
}

void BlessingInfoVisController::BuildGroupsUnder(const char* root, bool detail) {
    engine::Transform* child = transform().Find(root);
    if (!child) return;
    // The text on the root itself is the shadow and the texts below it are the fronts. When the
    // root's own text is the only one, it becomes the front and the group has no shadow.
    Text* shadow = child->gameObject().GetComponent<Text>();
    std::vector<Text*> fronts;
    for (Text* text : child->gameObject().GetComponentsInChildren<Text>(true))
        if (text != shadow) fronts.push_back(text);
    if (fronts.empty() && shadow) {
        fronts.push_back(shadow);
        shadow = nullptr;
    }
    for (Text* front : fronts) {
        TextGroup group;
        group.detail = detail;
        group.Primary = front;
        group.Shadow = shadow != front ? shadow : nullptr;
        group.PrimaryRect = front->GetComponent<RectTransform>();
        if (group.Shadow) group.ShadowRect = group.Shadow->GetComponent<RectTransform>();
        if (group.PrimaryRect) group.PrimaryOrigin = group.PrimaryRect->anchoredPosition();
        if (group.ShadowRect) group.ShadowOrigin = group.ShadowRect->anchoredPosition();
        group.PrimaryBaseColor = front->color();
        group.ShadowBaseColor = group.Shadow ? group.Shadow->color() : group.PrimaryBaseColor;
        groups_.push_back(std::move(group));
    }
}

float BlessingInfoVisController::panelAlpha() const {
    return canvasGroup_ ? canvasGroup_->alpha() : 0;
}

void BlessingInfoVisController::SetPanel(float alpha, float yOffset) {
    if (canvasGroup_) canvasGroup_->SetAlpha(alpha);
    // The offset is added to the recorded position, not to the current one, so repeated calls do
    // not add up.
    if (rectTransform_)
        rectTransform_->SetAnchoredPosition(baseAnchoredPosition_ + engine::Vec2{0, yOffset});
}

void BlessingInfoVisController::KillGroup(TextGroup& group) {
    for (TweenHandle& t : group.tweens)
        t.Kill();
    group.tweens.clear();
}

void BlessingInfoVisController::KillAll() {
    for (TweenHandle& t : panel_)
        t.Kill();
    panel_.clear();
    for (TextGroup& group : groups_)
        KillGroup(group);
}

void BlessingInfoVisController::PrepareEntry(TextGroup& group) {
    // A tween still running would write over the start values set below, so the group's tweens go
    // first.
    KillGroup(group);
    auto place = [&](Text* text, RectTransform* rect, engine::Vec2 origin, engine::Color base) {
        if (rect) rect->SetAnchoredPosition(origin + engine::Vec2{0, entryOffsetY});
        if (text) text->SetColor(base.WithAlpha(0));
    };
    place(group.Primary.get(), group.PrimaryRect.get(), group.PrimaryOrigin,
          group.PrimaryBaseColor);
    if (group.Shadow)
        place(group.Shadow.get(), group.ShadowRect.get(), group.ShadowOrigin,
              group.ShadowBaseColor);
}

void BlessingInfoVisController::ResetToHidden() {
    // Killing comes first here too, as a live panel tween would move the panel away from its
    // hidden state again.
    KillAll();
    SetPanel(0, showStartYOffset);
    for (TextGroup& group : groups_)
        PrepareEntry(group);
}

void BlessingInfoVisController::HideImmediate() {
    ResetToHidden();
}

void BlessingInfoVisController::Show(const Item& blessing) {
    // Before Awake there are no groups and no recorded positions to animate from.
    if (!awake_) return;
    auto* runtime = engine::Runtime::TryCurrent();
    auto* strings = runtime ? runtime->TryService<engine::Localization>() : nullptr;
    // A key counts when the selected locale or the fallback locale has it. Without the
    // localization service this is false, so `strings` is not used below when null. The name then
    // falls back to the item's plain name and the detail to nothing.
    auto has = [&](const std::string& key) {
        return strings && !key.empty() &&
               (strings->Has(strings->selectedLocale(), bless_info::kTable, key) ||
                strings->Has(engine::Localization::kFallbackLocale, bless_info::kTable, key));
    };
    name_ = has(blessing.localizedName) ? strings->Get(bless_info::kTable, blessing.localizedName)
                                        : blessing.name;
    detail_ = has(blessing.localizedDescription)
                  ? strings->Get(bless_info::kTable, blessing.localizedDescription)
                  : std::string();
    name_ = bless_info::StripRichText(name_);
    detail_ = bless_info::StripRichText(detail_);
    for (TextGroup& group : groups_) {
        const std::string& text = group.detail ? detail_ : name_;
        if (group.Primary) group.Primary->SetText(text);
        if (group.Shadow) group.Shadow->SetText(text);
    }

    // This also kills the panel fade of a Hide in progress, whose end would hide the new blessing.
    // A panel already on screen starts again from alpha 0.
    KillAll();
    SetPanel(0, showStartYOffset);
    float panelTime = tweenDuration * durationMultiplier;
    if (canvasGroup_)
        panel_.push_back(engine::tween::FadeTo(*canvasGroup_, 1, panelTime).SetEase(showEase));
    if (rectTransform_)
        panel_.push_back(
            MoveY(*rectTransform_, baseAnchoredPosition_.y, panelTime).SetEase(showEase));
    for (TextGroup& group : groups_)
        Enter(group, group.detail ? textAnimationDelay : 0);
}

void BlessingInfoVisController::Enter(TextGroup& group, float delay) {
    PrepareEntry(group);
    // `at` delays the move and the fade alike, so a text becomes visible while it travels. A
    // missing rectangle or text leaves out just its own tween.
    auto enter = [&](Text* text, RectTransform* rect, float y, float at, bool swayAfter) {
        if (rect)
            group.tweens.push_back(MoveY(*rect, y, entryDuration).SetEase(entryEase).SetDelay(at));
        if (!text) return;
        TweenHandle fade = FadeText(*text, 1, entryDuration).SetEase(entryEase).SetDelay(at);
        if (swayAfter) {
            // The group sways once its last text has entered.
            engine::Ref<BlessingInfoVisController> self(this);
            // The callback keeps an index rather than the group's address, because a rebuild
            // clears the vector and would leave the address dangling. The group passed in must
            // therefore be an element of groups_.
            size_t index = size_t(&group - groups_.data());
            fade.OnComplete([self, index] {
                if (self && index < self->groups_.size()) self->Sway(self->groups_[index]);
            });
        }
        group.tweens.push_back(fade);
    };
    bool shadow = group.Shadow != nullptr;
    enter(group.Primary.get(), group.PrimaryRect.get(), group.PrimaryOrigin.y, delay, !shadow);
    // The shadow starts backTextDelay after the front, so its fade carries the start of the sway
    // whenever there is a shadow.
    if (shadow)
        enter(group.Shadow.get(), group.ShadowRect.get(), group.ShadowOrigin.y,
              delay + backTextDelay, true);
}

void BlessingInfoVisController::Sway(TextGroup& group) {
    // An amplitude of 0 or less leaves the group at rest, the rainbow included.
    if (swayAmplitude <= 0) return;
    auto sway = [&](RectTransform* rect, float originY, float delay) {
        if (!rect) return;
        // The loop has no end: the text swings between its origin and the origin plus the
        // amplitude until its group is killed.
        group.tweens.push_back(MoveY(*rect, originY + swayAmplitude, swayDuration)
                                   .SetEase(swayEase)
                                   .SetDelay(delay)
                                   .SetLoops(-1, engine::LoopType::Yoyo));
    };
    sway(group.PrimaryRect.get(), group.PrimaryOrigin.y, swayStartDelay);
    sway(group.ShadowRect.get(), group.ShadowOrigin.y, swayStartDelay + shadowSwayDelay);
    if (!enableShadowRainbow || !group.Shadow) return;
    float h = 0, s = 0, v = 0;
    ToHsv(group.Shadow->color(), h, s, v);
    // A grey or black shadow would look the same at every hue, so a minimum of colour is put in. A
    // black one, with s and v both 0, cycles at 0.6 and 0.9.
    if (s < 0.01f) s = 0.6f;
    if (v < 0.01f) v = 0.9f;
    engine::Ref<Text> shadowText = group.Shadow;
    // The hue runs one whole turn, from h to h + 1. FromHsv wraps it, so the last colour equals
    // the first and the restart shows no jump.
    TweenHandle hue = engine::tween::FromTo(
        [shadowText, s, v](float t) {
            if (shadowText) shadowText->SetColor(FromHsv(t, s, v));
        },
        h, h + 1, 2.5f);
    hue.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
    hue.SetLink(*group.Shadow);
    group.tweens.push_back(hue);
}

void BlessingInfoVisController::Exit(TextGroup& group, float start) {
    // The sway and the rainbow loop until killed, and would otherwise compete with the exit for
    // the same y and colour.
    KillGroup(group);
    auto leave = [&](Text* text, RectTransform* rect, float originY, float at) {
        if (rect)
            group.tweens.push_back(
                MoveY(*rect, originY + exitOffsetY, exitDuration).SetEase(exitEase).SetDelay(at));
        if (text)
            group.tweens.push_back(FadeText(*text, 0, exitDuration).SetEase(exitEase).SetDelay(at));
    };
    leave(group.Primary.get(), group.PrimaryRect.get(), group.PrimaryOrigin.y, start);
    // A group without a shadow passes null twice, and both checks in `leave` skip it.
    leave(group.Shadow.get(), group.ShadowRect.get(), group.ShadowOrigin.y, start + backTextDelay);
}

void BlessingInfoVisController::Hide() {
    KillAll();
    for (TextGroup& group : groups_)
        Exit(group, group.detail ? textAnimationDelay : 0);
    // The detail's shadow can be the last to leave, so the panel's fade lasts that long. With
    // delays of 0.1 and 0.05 and an exit of 0.3, the total is 0.45. The max keeps at least the
    // exit's own length if the delays add up to less than 0.
    float total = std::max(exitDuration, textAnimationDelay + backTextDelay + exitDuration);
    engine::Ref<BlessingInfoVisController> self(this);
    if (canvasGroup_)
        panel_.push_back(
            engine::tween::FadeTo(*canvasGroup_, 0, total).SetEase(exitEase).OnComplete([self] {
                // The reset waits for the fade's end: the panel's alpha is 0 by then, so the jump
                // back to the entry places is not seen.
                if (self) self->ResetToHidden();
            }));
    if (rectTransform_)
        panel_.push_back(MoveY(*rectTransform_, baseAnchoredPosition_.y + hideEndYOffset, total)
                             .SetEase(exitEase));
}
