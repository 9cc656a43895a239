#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "platform/core/Log.h"
#include "platform/render/SpriteCanvas.h"

namespace engine {

namespace {
// Sprites are painted on a worker too (SpriteRasterCache) while the game may register more;
// recursive, as the built-in set registers itself on the first use.
std::recursive_mutex& RegistryMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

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
  std::lock_guard lock(RegistryMutex());
  Registry()[name] = std::move(definition);
}

const SpriteDefinition* SpriteLibrary::Find(const std::string& name) {
  std::lock_guard lock(RegistryMutex());
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::Names() {
  std::lock_guard lock(RegistryMutex());
  std::vector<std::string> out;
  for (auto& [name, def] : Registry()) out.push_back(name);
  return out;
}

Bitmap SpriteLibrary::Rasterize(const std::string& name, float scale) {
  scale = std::clamp(scale, 0.01f, 16.0f);
  std::unique_lock lock(RegistryMutex());
  const SpriteDefinition* found = Find(name);
  if (!found) {
    static std::set<std::string> warned;
    if (warned.insert(name).second) Debug::LogWarning("Unknown sprite \"" + name + "\"");
    Bitmap img;
    img.width = img.height = 8;
    img.rgba.assign(8 * 8 * 4, 255);
    for (size_t i = 0; i < 64; ++i) img.rgba[i * 4 + 1] = 0;  // magenta
    return img;
  }
  // Painted on a copy, without the lock: a painting takes long, and the name may be
  // registered anew meanwhile.
  const SpriteDefinition copy = *found;
  const SpriteDefinition* def = &copy;
  lock.unlock();
  int w = std::max(1, static_cast<int>(std::lround(def->size.x * scale)));
  int h = std::max(1, static_cast<int>(std::lround(def->size.y * scale)));
  SpriteCanvas canvas(w, h, w / def->size.x);
  if (def->paint) def->paint(canvas);
  return canvas.Rasterize();
}

}  // namespace engine
