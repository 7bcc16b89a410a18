#include "engine/online/ad_placeholders.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr int kSortingOrder = 30000;
constexpr Color kPanel = Color::FromRgba8(0x14, 0x0C, 0x1C);
constexpr Color kFrame = Color::FromRgba8(0xDE, 0xEE, 0xD6);
constexpr Color kBanner = Color::FromRgba8(0x30, 0x34, 0x6D);
constexpr Color kAccent = Color::FromRgba8(0xDA, 0xD4, 0x5E);

// Adds the RectTransform and sets its whole layout. Equal anchors pin the object to a point,
// making size its actual size; anchors (0, 0) to (1, 1) stretch it over the parent, making size an
// addition to the parent's, so {0, 0} fills it exactly.
ui::RectTransform& Place(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                         Vec2 position) {
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

// Creates a child text object centered on one anchor point of the parent, given as a fraction of
// the parent's size: {0.5, 0.6} is the middle, slightly above center.
ui::Text& Label(Runtime& runtime, GameObject& parent, const char* name, std::string text,
                float fontSize, Vec2 anchor, Vec2 size, Color color) {
    GameObject& object = runtime.CreateGameObject(name, &parent);
    Place(object, anchor, anchor, {0.5f, 0.5f}, size, {0, 0});
    auto& label = object.AddComponent<ui::Text>();
    // What the network writes is shown as written.
    label.SetRichText(false);
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    return label;
}

// Zero and negative values both read as earned, so the text never shows a negative count.
std::string CountdownText(int secondsLeft) {
    return secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) + " s" : "Reward earned";
}

// Anchor and pivot of a banner position: the same point of the screen and of the banner.
Vec2 PositionAnchor(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enumerators; it is treated as Bottom.
    return {0.5f, 0};
}

}  // namespace

// Destroys the tree only while the runtime it was built in is still the current one and is not
// quitting. TryCurrent is compared first, so runtime_ is not touched once another runtime, or
// none, is current.
UiAdPlaceholders::~UiAdPlaceholders() {
    if (Runtime* runtime = Runtime::TryCurrent();
        runtime == &runtime_ && root_ && !runtime_.isQuitting())
        runtime_.Destroy(*root_);
}

GameObject& UiAdPlaceholders::Root() {
    if (!root_) {
        GameObject& root = runtime_.CreateGameObject("AdPlaceholders");
        Place(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        root.AddComponent<ui::OverlayCanvas>();
        // Above every canvas of the game, the transition wipes and titles included.
        root.AddComponent<ui::Canvas>().SetSortingOrder(kSortingOrder);
        runtime_.DontDestroyOnLoad(root);
        root_ = &root;
    }
    // Newest on top of the other overlay trees (popups and wipes).
    root_->transform().SetAsLastSibling();
    return *root_;
}

void UiAdPlaceholders::ShowFullScreen(uint64_t id, AdKind kind, int rewardSeconds,
                                      std::function<void()> onClose) {
    // Storing the new entry below would overwrite the record of an older panel with this id and
    // leave that panel on screen with nothing able to remove it.
    Remove(id);
    GameObject& panel = runtime_.CreateGameObject(
        kind == AdKind::Rewarded ? "RewardedAd" : "InterstitialAd", &Root());
    Place(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& fill = panel.AddComponent<ui::Image>(kPanel);
    fill.SetBorder(kFrame);
    Label(runtime_, panel, "Title",
          kind == AdKind::Rewarded ? "Rewarded test ad" : "Interstitial test ad", 24, {0.5f, 0.6f},
          {400, 30}, kFrame);
    Label(runtime_, panel, "Network", "Local ad network", 12, {0.5f, 0.5f}, {400, 16}, kFrame);
    // The countdown reference stays empty unless a label is made. A negative rewardSeconds means
    // no countdown, while 0 makes a label that reads "Reward earned" at once.
    Shown shown{&panel, {}};
    if (rewardSeconds >= 0)
        shown.countdown = &Label(runtime_, panel, "Countdown", CountdownText(rewardSeconds), 16,
                                 {0.5f, 0.38f}, {300, 20}, kAccent);
    GameObject& close = runtime_.CreateGameObject("CloseButton", &panel);
    // Anchor and pivot are both the top right corner, so the offset of -8 leaves a gap of 8 units
    // to the top and right edges, and the 24-unit button spans 8 to 32 units in from each.
    Place(close, {1, 1}, {1, 1}, {1, 1}, {24, 24}, {-8, -8});
    auto& closeFill = close.AddComponent<ui::Image>(kBanner);
    closeFill.SetOutline(kFrame);
    auto& button = close.AddComponent<ui::Button>();
    button.normalColor = kBanner;
    button.persistentOnClick.Add(std::move(onClose));
    Label(runtime_, close, "X", "X", 14, {0.5f, 0.5f}, {24, 24}, kFrame);
    shown_[id] = shown;
}

// Unknown ids and ads without a countdown are ignored, so a late tick after Remove does no harm.
void UiAdPlaceholders::SetCountdown(uint64_t id, int secondsLeft) {
    auto it = shown_.find(id);
    if (it != shown_.end() && it->second.countdown)
        it->second.countdown->SetText(CountdownText(secondsLeft));
}

void UiAdPlaceholders::ShowBanner(uint64_t id, AdSize size, AdPosition position) {
    Remove(id);
    GameObject& banner = runtime_.CreateGameObject("BannerAd", &Root());
    const Vec2 anchor = PositionAnchor(position);
    // Using the anchor as the pivot too keeps the banner inside the screen edge: for Top, {0.5,
    // 1}, the middle of its upper edge meets the middle of the screen's upper edge.
    Place(banner, anchor, anchor, anchor,
          {static_cast<float>(size.width), static_cast<float>(size.height)}, {0, 0});
    auto& fill = banner.AddComponent<ui::Image>(kBanner);
    fill.SetOutline(kFrame);
    // The banner takes no pointer hits, so its image does not block the interface beneath it.
    fill.raycastTarget = false;
    GameObject& label = runtime_.CreateGameObject("Label", &banner);
    Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& text = label.AddComponent<ui::Text>();
    text.SetRichText(false);
    text.SetText("Test banner " + std::to_string(size.width) + " x " + std::to_string(size.height));
    // Banners lower than 20 units get the smaller font so the line can fit their height.
    text.SetFontSize(size.height >= 20 ? 12 : 6);
    text.SetColor(kFrame);
    shown_[id] = Shown{&banner, {}};
}

// Removing an unknown id does nothing. The record is erased even when the object is already gone
// or the runtime is quitting, when only the Destroy call is skipped.
void UiAdPlaceholders::Remove(uint64_t id) {
    auto it = shown_.find(id);
    if (it == shown_.end()) return;
    if (it->second.object && !runtime_.isQuitting()) runtime_.Destroy(*it->second.object);
    shown_.erase(it);
}

}  // namespace engine
