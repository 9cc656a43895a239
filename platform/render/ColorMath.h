#pragma once

#include <algorithm>
#include <cstdint>

#include <glm/glm.hpp>

// Colours are straight-alpha RGBA in [0, 1] held in glm::vec4.
namespace engine::color {

constexpr glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
          alpha};
}

inline glm::vec4 WithAlpha(glm::vec4 c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Towards black by `amount` (0 keeps the colour, 1 gives black); alpha unchanged.
inline glm::vec4 Darker(glm::vec4 c, float amount = 0.35f) {
  return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

// Towards white by `amount`; alpha unchanged.
inline glm::vec4 Lighter(glm::vec4 c, float amount = 0.35f) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

inline glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

inline glm::u8vec4 ToRgba8(glm::vec4 c) {
  auto ch = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace engine::color
