#pragma once

// The bar above the player that fills while it charges its skill. The presentation layer
// draws it; the player finds the first one among its children, inactive ones included.
class IChargeBar {
  public:
    virtual ~IChargeBar() = default;
    // Shown, empty.
    virtual void BeginCharge() = 0;
    // `normalized` clamped to 0..1.
    virtual void SetProgress(float normalized) = 0;
    // Full.
    virtual void CompleteCharge() = 0;
    // Hidden and emptied.
    virtual void Hide() = 0;
};
