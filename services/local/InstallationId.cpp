/*
 * Gives the installation an identifier that lasts between runs: the first line of the file if it
 * looks plausible, otherwise a new random UUID. A new id is stored only when no file was found,
 * and an empty path yields a fresh one on each call.
 */
#include "services/local/InstallationId.h"

#include <fstream>
#include <random>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace {

std::string RandomUuid() {
  std::random_device device;
  std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
  uint64_t high = random(), low = random();
  // The masks fix the first digit of the third group at 4 and that of the fourth at 8, 9, a or b.
  high = (high & ~0xF000ull) | 0x4000ull;                       // version 4
  low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                     high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFull);
}

bool Plausible(const std::string& id) {
  // Up to 128 visible ASCII characters, so ids that are not UUIDs pass too.
  if (id.empty() || id.size() > 128) return false;
  for (unsigned char c : id)
    if (c <= ' ' || c >= 0x7F) return false;
  return true;
}

}  // namespace

std::string LoadOrCreateInstallationId(const std::filesystem::path& file) {
  if (file.empty()) return RandomUuid();
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file);
    std::string id;
    std::getline(in, id);
    if (Plausible(id)) return id;
    // Kept as it is, for whoever wants to look at it; this run goes on with a fresh id.
    engine::Debug::LogError(file.string() + ": not an installation id; using a fresh one");
    return RandomUuid();
  }
  std::string id = RandomUuid();
  std::ofstream out(file, std::ios::trunc);
  out << id << '\n';
  out.flush();
  if (!out) engine::Debug::LogError(file.string() + ": cannot store the installation id");
  return id;
}
