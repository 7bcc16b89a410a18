#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Where random bits come from. Value() draws go through NextValue so that a test
// source can hand out exact floats; real generators only supply NextUInt32.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual uint32_t NextUInt32() = 0;
    // In [0, 1], both ends reachable: the top 23 bits over 2^23 - 1.
    virtual float NextValue() { return float(NextUInt32() >> 9) / 8388607.0f; }
};

// Marsaglia's xorshift128: small, fast and plenty for gameplay rolls.
class Xorshift128 final : public RandomSource {
  public:
    struct State {
        uint32_t x = 0, y = 0, z = 0, w = 0;
        bool operator==(const State&) const = default;
    };

    explicit Xorshift128(uint32_t seed);

    // Spreads the seed over the four words (never all zero), so nearby seeds give
    // unrelated sequences.
    void Seed(uint32_t seed);
    uint32_t NextUInt32() override;

    State GetState() const { return state_; }
    // An all-zero state would stick at zero; it is replaced by the state of seed 0.
    void SetState(State state);

  private:
    State state_;
};

// The engine's global random source, for gameplay rolls. Main thread only. Until
// InitState is called it runs from kDefaultSeed, so an unseeded run is still
// reproducible; the app seeds it from --seed.
class Random {
  public:
    static constexpr uint32_t kDefaultSeed = 0x7E55E7A;

    // Reseeds the built-in generator. A source injected with SetSource stays in
    // charge, so a test's scripted rolls survive game code that seeds at boot.
    static void InitState(uint32_t seed);
    static Xorshift128::State GetState();
    static void SetState(Xorshift128::State state);

    // In [0, 1], both ends reachable.
    static float Value();
    // In [min, max], both ends reachable (also when min > max: then in [max, min]).
    static float Range(float min, float max);
    // In [min, max): max is excluded. Returns min when max <= min, drawing nothing.
    static int Range(int min, int max);
    static uint32_t NextUInt32();

    // Makes `source` the one every draw uses (nullptr: back to the built-in generator)
    // and returns the one used before, never null.
    static RandomSource* SetSource(RandomSource* source);
    static RandomSource& Source();
};

// Injects a source for the lifetime of a scope and restores whatever was there.
class ScopedRandomSource {
  public:
    explicit ScopedRandomSource(RandomSource& source) : previous_(Random::SetSource(&source)) {}
    ~ScopedRandomSource() { Random::SetSource(previous_); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

  private:
    RandomSource* previous_;
};

// A test source that forces rolls. It replays its script and starts over when it
// runs out, so a one-value script forces every roll; an empty script yields zeros.
//
// FromValues scripts what Value() returns, exactly (values are clamped to [0, 1]).
// Range(float) then gives the matching point between its ends, and Range(int min,
// max) gives min + floor(v * (max - min)), a scripted 1 giving max - 1.
class ScriptedRandomSource final : public RandomSource {
  public:
    ScriptedRandomSource() = default;
    explicit ScriptedRandomSource(std::vector<uint32_t> words);
    static ScriptedRandomSource FromValues(std::vector<float> values);

    uint32_t NextUInt32() override;
    float NextValue() override;

    // Draws so far, counting both kinds.
    size_t Draws() const { return draws_; }

  private:
    std::vector<uint32_t> words_;
    std::vector<float> values_;
    bool scriptsValues_ = false;
    size_t next_ = 0;
    size_t draws_ = 0;
};

}  // namespace engine
