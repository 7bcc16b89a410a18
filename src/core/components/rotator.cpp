#include "core/components/rotator.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

void Rotator::Update() {
    float angle = transform().localRotation() + rotationSpeed.z * engine::Time::deltaTime();
    // Kept in [0, 360) so a long-running spin does not lose precision as the angle grows.
    angle = std::fmod(angle, 360.0f);
    if (angle < 0) angle += 360.0f;
    transform().SetLocalRotation(angle);
}
