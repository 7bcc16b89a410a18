#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

// Named shader-style values of one renderer (floats and colours), which game code sets
// to drive effects such as a hit flash. A name holds one kind at a time: setting a
// float under a colour's name replaces the colour. Reading an absent name gives 0 or
// transparent black, as an unset shader property reads.
class MaterialProperties {
  public:
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;

    bool Has(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    void Remove(std::string_view name);
    void Clear();
    bool empty() const { return floats_.empty() && colors_.empty(); }

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
