/*
 * Keeps named bitmaps in one static table and counts each name's Sets, so a reader can compare
 * versions to tell when pixels changed.
 */
#include "platform/render/LiveTextures.h"

#include <map>

namespace engine {

namespace {

struct Live {
  Bitmap pixels;
  uint64_t version = 0;
};

std::map<std::string, Live, std::less<>>& Table() {
  static std::map<std::string, Live, std::less<>> table;
  return table;
}

}  // namespace

void LiveTextures::Set(const std::string& name, Bitmap pixels) {
  Live& live = Table()[name];
  live.pixels = std::move(pixels);
  ++live.version;
}

const Bitmap* LiveTextures::Get(const std::string& name, uint64_t* version) {
  auto it = Table().find(name);
  if (it == Table().end()) return nullptr;
  if (version) *version = it->second.version;
  // Points into the map, so it holds until Remove erases the name.
  return &it->second.pixels;
}

void LiveTextures::Remove(const std::string& name) { Table().erase(name); }

}  // namespace engine
