/*
 * Supplies pseudo-random words and turns them into floats and ranges. Two function-local statics
 * hold the shared state: the built-in generator and a pointer to an injected source. Random's
 * draws go through Source(), which picks between them, while its seeding and state calls touch
 * only the built-in generator. Neither static is locked.
 */
#include "engine/util/random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One splitmix32 step: a well-mixed word from a counter.
uint32_t SplitMix32(uint32_t& counter) {
    counter += 0x9E3779B9u;
    uint32_t z = counter;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

Xorshift128& BuiltIn() {
    static Xorshift128 generator(Random::kDefaultSeed);
    return generator;
}

// Null means the built-in generator is in charge. The pointer does not own its target, so an
// injected source must outlive its time here.
RandomSource*& Current() {
    static RandomSource* current = nullptr;
    return current;
}

}  // namespace

Xorshift128::Xorshift128(uint32_t seed) {
    Seed(seed);
}

void Xorshift128::Seed(uint32_t seed) {
    uint32_t counter = seed;
    State s;
    s.x = SplitMix32(counter);
    s.y = SplitMix32(counter);
    s.z = SplitMix32(counter);
    s.w = SplitMix32(counter);
    if (s == State{}) s.w = 1;
    state_ = s;
}

void Xorshift128::SetState(State state) {
    if (state == State{}) {
        Seed(0);
        return;
    }
    state_ = state;
}

// The oldest word is mixed into the newest and the others move down one place. From state {1, 0,
// 0, 0}, t is 1 ^ 2048 = 2049, and the result 2049 ^ 8 = 2057 is both returned and kept as w.
uint32_t Xorshift128::NextUInt32() {
    uint32_t t = state_.x ^ (state_.x << 11);
    state_.x = state_.y;
    state_.y = state_.z;
    state_.z = state_.w;
    state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
    return state_.w;
}

void Random::InitState(uint32_t seed) {
    BuiltIn().Seed(seed);
}
Xorshift128::State Random::GetState() {
    return BuiltIn().GetState();
}
void Random::SetState(Xorshift128::State state) {
    BuiltIn().SetState(state);
}

RandomSource& Random::Source() {
    RandomSource* current = Current();
    return current ? *current : BuiltIn();
}

RandomSource* Random::SetSource(RandomSource* source) {
    RandomSource* previous = &Source();
    // The built-in generator is stored as null, so handing back a pointer returned by an earlier
    // call restores the same situation.
    Current() = source == &BuiltIn() ? nullptr : source;
    return previous;
}

uint32_t Random::NextUInt32() {
    return Source().NextUInt32();
}

float Random::Value() {
    return Source().NextValue();
}

float Random::Range(float min, float max) {
    // std::lerp is exact at both ends and stays between them, unlike min + (max - min) * t.
    return std::lerp(min, max, Value());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because max - min can overflow int. With min 10 and max 13 the span is 3: word
    // 0x80000000 gives offset 1, so 11, and the top word gives 12.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Multiply-shift maps the word onto the span with one draw per call.
    uint64_t offset = (uint64_t(Source().NextUInt32()) * span) >> 32;
    return int(int64_t(min) + int64_t(offset));
}

ScriptedRandomSource::ScriptedRandomSource(std::vector<uint32_t> words)
    : words_(std::move(words)) {}

ScriptedRandomSource ScriptedRandomSource::FromValues(std::vector<float> values) {
    ScriptedRandomSource source;
    for (float& v : values)
        v = std::clamp(v, 0.0f, 1.0f);
    source.values_ = std::move(values);
    source.scriptsValues_ = true;
    return source;
}

uint32_t ScriptedRandomSource::NextUInt32() {
    ++draws_;
    if (!scriptsValues_) {
        if (words_.empty()) return 0;
        uint32_t word = words_[next_ % words_.size()];
        next_ = (next_ + 1) % words_.size();
        return word;
    }
    if (values_.empty()) return 0;
    float v = values_[next_ % values_.size()];
    next_ = (next_ + 1) % values_.size();
    // v * 2^32 is exact in a double, so Range(int)'s multiply-shift yields
    // floor(v * span); 1 would overflow the word and becomes its top value.
    double scaled = std::ceil(double(v) * 4294967296.0);
    // Rounding up matters for tiny values: if v * 2^32 is 1.5, a word of 1 with span 2^32 - 1
    // would give offset 0, while 2 gives the expected 1.
    return scaled >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(scaled);
}

float ScriptedRandomSource::NextValue() {
    // Returns before the count below because the base method calls NextUInt32, which already
    // counts the draw.
    if (!scriptsValues_) return RandomSource::NextValue();
    ++draws_;
    if (values_.empty()) return 0.0f;
    float v = values_[next_ % values_.size()];
    next_ = (next_ + 1) % values_.size();
    return v;
}

}  // namespace engine
