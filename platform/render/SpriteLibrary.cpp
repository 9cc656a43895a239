/*
 * Keeps one map from sprite name to recipe and turns a recipe into pixels on request.
 * Registration, lookup and rasterizing all go through that map, which fills itself with the
 * built-in sprites on first access, so callers need no setup step.
 */
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/render/SpriteCanvas.h"

namespace engine {

namespace {
std::map<std::string, SpriteDefinition>& Registry() {
  static std::map<std::string, SpriteDefinition> registry;
  static bool seeded = false;
  if (!seeded) {
    // Set before the call below, because registering the built-ins comes back into Registry
    // through Register; set afterwards, the calls would recurse without end.
    seeded = true;
    RegisterBuiltinSprites();
  }
  return registry;
}
}  // namespace

void SpriteLibrary::Register(const std::string& name, SpriteDefinition definition) {
  Registry()[name] = std::move(definition);
}

const SpriteDefinition* SpriteLibrary::Find(const std::string& name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::Names() {
  std::vector<std::string> out;
  for (auto& [name, def] : Registry()) out.push_back(name);
  return out;
}

Bitmap SpriteLibrary::Rasterize(const std::string& name, float scale) {
  scale = std::clamp(scale, 0.01f, 16.0f);
  const SpriteDefinition* def = Find(name);
  if (!def) {
    static std::set<std::string> warned;
    if (warned.insert(name).second) Debug::LogWarning("Unknown sprite \"" + name + "\"");
    Bitmap img;
    img.width = img.height = 8;
    img.rgba.assign(8 * 8 * 4, 255);
    for (size_t i = 0; i < 64; ++i) img.rgba[i * 4 + 1] = 0;  // magenta
    return img;
  }
  int w = std::max(1, static_cast<int>(std::lround(def->size.x * scale)));
  int h = std::max(1, static_cast<int>(std::lround(def->size.y * scale)));
  // Uses the rounded width, not the requested scale, so the recipe spans the image exactly: 128
  // units at 0.3 give 38 pixels and a canvas scale of 38 / 128.
  SpriteCanvas canvas(w, h, w / def->size.x);
  if (def->paint) def->paint(canvas);
  return canvas.Rasterize();
}

}  // namespace engine
