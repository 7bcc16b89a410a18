/*
 * Holds the list of presets and an index into it, and keeps the label in step with that index.
 * Awake fills the list; until then moving and playing do nothing.
 */
#include "core/haptics/haptic_picker_controller.h"

#include "core/haptics/haptic_manager.h"

using Haptics::HapticType;

void HapticPickerController::Awake() {
    HapticManager::Initialize();
    const auto& all = Haptics::AllHapticTypes();
    values_.assign(all.begin(), all.end());
    index_ = 0;
    RefreshLabel();
}

void HapticPickerController::MoveBy(int delta) {
    if (values_.empty()) return;
    // With 24 presets, index 0 and delta -25, the remainder is -1 and the result 23. Adding count
    // is needed because % keeps the sign of a negative dividend.
    int count = static_cast<int>(values_.size());
    // Reduced first so a step longer than the list still lands inside it.
    index_ = ((index_ + delta % count) + count) % count;
    RefreshLabel();
    if (currentValue() != HapticType::None) HapticManager::Play(HapticType::Selection);
}

void HapticPickerController::PlayCurrent() {
    if (values_.empty()) return;
    HapticType current = currentValue();
    if (current != HapticType::None) HapticManager::Play(current);
}

HapticType HapticPickerController::currentValue() const {
    if (values_.empty()) return HapticType::None;
    return values_[static_cast<size_t>(index_)];
}

void HapticPickerController::RefreshLabel() {
    label_ = Haptics::ToString(currentValue());
}
