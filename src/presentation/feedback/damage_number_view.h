#pragma once

#include <string>
#include <vector>

#include "core/services/neighbours.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine {
class SpriteRenderer;
}
class DamageNumberManager;

// One number drawn as a row of glyph sprites, centred on the view: it pops, settles, jumps
// up with a random drift and fades out over its motion, then hands itself back to its
// manager. Glyph children are made once and reused by later numbers.
class DamageNumberView : public engine::Component {
  public:
    bool useSpriteWidth = false;
    float characterWidth = 0.3f;
    float extraSpacing = 0;

    void Initialize(DamageNumberManager* owner);
    // An empty row releases the view at once.
    void Play(const std::vector<std::string>& row, engine::Vec3 position,
              const DamageNumberMotion& motion);

    // The glyphs of the number shown, left to right.
    std::vector<std::string> ShownGlyphs() const;
    const std::vector<engine::Ref<engine::SpriteRenderer>>& activeDigits() const {
        return activeDigits_;
    }
    float drift() const { return drift_; }
    bool playing() const { return playing_; }

  protected:
    void OnDisable() override;
    void Update() override;

  private:
    void Apply();
    void Stop();

    DamageNumberManager* owner_ = nullptr;
    std::vector<engine::Ref<engine::SpriteRenderer>> digitRenderers_;
    std::vector<engine::Ref<engine::SpriteRenderer>> activeDigits_;
    engine::Vec3 start_;
    DamageNumberMotion motion_;
    float drift_ = 0;
    float time_ = 0;
    bool playing_ = false;
};
