#pragma once

// A particle emitter as the pools see it. The engine has no particle system yet; a future
// one (or any effect component that plays out by itself) implements this on its component,
// and AutoReturnToPool finds it on the effect's object or its children.
class IParticleEffect {
  public:
    virtual ~IParticleEffect() = default;
    // True once the emitter has finished and every particle is gone; a looping emitter
    // never stops.
    virtual bool IsStopped() const = 0;
};
