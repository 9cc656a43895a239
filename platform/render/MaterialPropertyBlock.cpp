/*
 * Keeps named floats, colours and textures in three flat lists, each searched from the front. A
 * Set call overwrites the entry with that name or appends one, so a name occurs at most once per
 * list, though it may sit in several lists. A Get call answers a missing name with a default; the
 * matching Has call tells that apart from a stored value equal to the default.
 */
#include "platform/render/MaterialPropertyBlock.h"

namespace engine {

namespace {
// Templated on the list so that const getters receive a const iterator and setters a writable one.
// A miss returns end(), which callers must test before dereferencing.
template <class V>
auto Find(V& list, const std::string& name) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->first == name) return it;
  return list.end();
}
}  // namespace

void MaterialPropertyBlock::SetFloat(const std::string& name, float value) {
  auto it = Find(floats_, name);
  if (it != floats_.end())
    it->second = value;
  else
    floats_.emplace_back(name, value);
}

void MaterialPropertyBlock::SetColor(const std::string& name, glm::vec4 value) {
  auto it = Find(colors_, name);
  if (it != colors_.end())
    it->second = value;
  else
    colors_.emplace_back(name, value);
}

void MaterialPropertyBlock::SetTexture(const std::string& name, std::string texture) {
  auto it = Find(textures_, name);
  if (it != textures_.end())
    it->second = std::move(texture);
  else
    textures_.emplace_back(name, std::move(texture));
}

std::string MaterialPropertyBlock::GetTexture(const std::string& name) const {
  auto it = Find(textures_, name);
  return it != textures_.end() ? it->second : std::string();
}

bool MaterialPropertyBlock::HasTexture(const std::string& name) const {
  return Find(textures_, name) != textures_.end();
}

float MaterialPropertyBlock::GetFloat(const std::string& name, float fallback) const {
  auto it = Find(floats_, name);
  return it != floats_.end() ? it->second : fallback;
}

glm::vec4 MaterialPropertyBlock::GetColor(const std::string& name, glm::vec4 fallback) const {
  auto it = Find(colors_, name);
  return it != colors_.end() ? it->second : fallback;
}

bool MaterialPropertyBlock::HasFloat(const std::string& name) const {
  return Find(floats_, name) != floats_.end();
}

bool MaterialPropertyBlock::HasColor(const std::string& name) const {
  return Find(colors_, name) != colors_.end();
}

void MaterialPropertyBlock::Clear() {
  floats_.clear();
  colors_.clear();
  textures_.clear();
}

}  // namespace engine
