#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers (bit n = layer n) and the table of layer names. Converts to and from int,
// so masks can be combined with the usual bit operators.
struct LayerMask {
  int value = 0;

  LayerMask() = default;
  LayerMask(int v) : value(v) {}
  operator int() const { return value; }

  static constexpr int kLayerCount = 32;

  // -1 for a name not in the table.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names not in the table add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }

  // The project's layer table; defaults: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
  // "Water" 4, "UI" 5.
  static void SetLayerName(int layer, std::string name);
  static void ResetLayerNames();
};

// The mask bit of a layer; layers outside 0..31 belong to no mask.
inline int LayerBit(int layer) {
  return layer >= 0 && layer < LayerMask::kLayerCount ? static_cast<int>(1u << layer) : 0;
}

}  // namespace engine
