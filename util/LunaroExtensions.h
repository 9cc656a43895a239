#pragma once

#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Random.h"
#include "util/UIUlti.h"

// List, vector and rotation helpers shared by the game. Random choices use the engine's
// seeded generator; picking from an empty list is an out-of-range error.
namespace LunaroExtensions {

namespace detail {
inline int RandomIndex(size_t count) {
  if (count == 0) throw std::out_of_range("cannot pick from an empty list");
  return engine::Random::Range(0, static_cast<int>(count));
}
}  // namespace detail

// Any sized, indexable container: std::vector, std::array, a span.
template <class List>
auto& GetRandom(List& list) {
  return list[detail::RandomIndex(std::size(list))];
}
template <class List>
const auto& GetRandom(const List& list) {
  return list[detail::RandomIndex(std::size(list))];
}

// Without retainOrder the last element fills the picked slot (constant time, order lost).
template <class T>
T GetRandomAndRemove(std::vector<T>& list, bool retainOrder) {
  int index = detail::RandomIndex(list.size());
  T picked = std::move(list[index]);
  if (retainOrder) {
    list.erase(list.begin() + index);
  } else {
    if (index != static_cast<int>(list.size()) - 1) list[index] = std::move(list.back());
    list.pop_back();
  }
  return picked;
}

// Every step swaps with a position drawn from the whole range.
template <class List>
void Shuffle(List& list) {
  size_t count = std::size(list);
  if (count == 0) return;
  for (size_t i = 0; i < count; ++i) {
    using std::swap;
    swap(list[i], list[detail::RandomIndex(count)]);
  }
}

// Independent x, y, z, each in [min, max] of the box.
inline glm::vec3 RandomPoint(glm::vec3 min, glm::vec3 max) {
  return {engine::Random::Range(min.x, max.x), engine::Random::Range(min.y, max.y),
          engine::Random::Range(min.z, max.z)};
}

inline bool IsPointerOverUIObject() { return UIUlti::IsPointerOverUIObject(); }

// Direction on the ground plane: (cos a, 0, sin a).
inline glm::vec3 GetVectorFromAngle(float angle) {
  float a = glm::radians(angle);
  return {std::cos(a), 0.0f, std::sin(a)};
}

// Degrees in [0, 360) of the direction on the ground plane.
inline float GetAngleFromVector(glm::vec3 dir) {
  if (glm::length(dir) > 0.0f) dir = glm::normalize(dir);
  float angle = glm::degrees(std::atan2(dir.z, dir.x));
  return angle < 0.0f ? angle + 360.0f : angle;
}

inline glm::vec3 Set(glm::vec3 v, std::optional<float> x = {}, std::optional<float> y = {},
                     std::optional<float> z = {}) {
  return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}
inline glm::vec2 Set(glm::vec2 v, std::optional<float> x = {}, std::optional<float> y = {}) {
  return {x.value_or(v.x), y.value_or(v.y)};
}

inline glm::vec3 Move(glm::vec3 v, glm::vec3 direction) { return v + direction; }

inline glm::vec2 ToVectorXZ(glm::vec3 v) { return {v.x, v.z}; }
inline glm::vec3 ToVectorXZ(glm::vec2 v) { return {v.x, 0.0f, v.y}; }

// Same rotation within the range, whichever sign the quaternions carry.
inline bool Approximately(glm::quat quatA, glm::quat value, float acceptableRange) {
  return 1.0f - std::abs(glm::dot(quatA, value)) < acceptableRange;
}

}  // namespace LunaroExtensions
