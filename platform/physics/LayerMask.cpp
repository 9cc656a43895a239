/*
 * Keeps one table of layer names for the whole process, filled with the defaults on first use,
 * which lookups read and SetLayerName and ResetLayerNames change in place.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
  std::array<std::string, LayerMask::kLayerCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
  // layer 3 by default.
  if (name.empty()) return -1;
  auto& names = Names();
  // If two layers share a name, the lower one wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // An unknown name gives -1, whose bit is 0. "Water" and "UI" give 16 | 32 = 48.
  for (std::string_view n : names) mask |= LayerBit(NameToLayer(n));
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) return;
  Names()[layer] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

}  // namespace engine
