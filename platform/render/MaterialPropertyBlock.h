#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Per-renderer overrides of material values by name ("_AlbedoColor", "_AlphaClipThreshhold",
// …): set on one renderer without touching what other renderers share.
class MaterialPropertyBlock {
 public:
  void SetFloat(const std::string& name, float value);
  void SetColor(const std::string& name, glm::vec4 value);
  // A texture by name: a procedural sprite's name or an image file's path ("_BaseMap").
  void SetTexture(const std::string& name, std::string texture);
  std::string GetTexture(const std::string& name) const;
  bool HasTexture(const std::string& name) const;
  float GetFloat(const std::string& name, float fallback = 0.0f) const;
  glm::vec4 GetColor(const std::string& name, glm::vec4 fallback = glm::vec4(1.0f)) const;
  bool HasFloat(const std::string& name) const;
  bool HasColor(const std::string& name) const;
  void Clear();
  bool isEmpty() const { return floats_.empty() && colors_.empty() && textures_.empty(); }

 private:
  // A handful of entries per block: a flat list beats a map here.
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, glm::vec4>> colors_;
  std::vector<std::pair<std::string, std::string>> textures_;
};

}  // namespace engine
