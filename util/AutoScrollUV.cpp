/*
 * Start takes the renderer and its current offset; Update then advances that offset by speed times
 * frame time and writes it back.
 */
#include "util/AutoScrollUV.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

namespace {
constexpr glm::vec4 kNoTransform{1.0f, 1.0f, 0.0f, 0.0f};
}

void AutoScrollUV::Start() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (!renderer || targetMaterialSlot != 0) {
    engine::Debug::LogError("AutoScrollUV on " + gameObject()->name() + ": no material at slot " +
                            std::to_string(targetMaterialSlot));
    // The target stays empty, so Update does nothing from here on.
    return;
  }
  target = renderer;
  const glm::vec4 st = renderer->propertyBlock().GetColor(propertyName + "_ST", kNoTransform);
  offset = {st.z, st.w};
}

void AutoScrollUV::Update() {
  engine::Renderer* renderer = target.get();
  if (!renderer) return;
  offset += scrollSpeed * engine::Time::deltaTime();
  const std::string key = propertyName + "_ST";
  // Tiling is read afresh each frame and written back unchanged; only the offset is replaced.
  const glm::vec4 st = renderer->propertyBlock().GetColor(key, kNoTransform);
  renderer->propertyBlock().SetColor(key, {st.x, st.y, offset.x, offset.y});
}
