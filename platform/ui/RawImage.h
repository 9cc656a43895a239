#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace engine {

// A texture drawn as is: by name (generated art) or by id (a texture made at run time, such
// as a downloaded icon), showing the uvRect part of it.
class RawImage : public Graphic {
 public:
  RawImage() = default;
  Kind kind() const override { return Kind::RawImage; }

  const std::string& texture() const { return texture_; }
  void SetTexture(std::string name) { texture_ = std::move(name); }
  uint64_t textureId() const { return textureId_; }
  void SetTextureId(uint64_t id) { textureId_ = id; }
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { uvRect_ = r; }

 private:
  std::string texture_;
  uint64_t textureId_ = 0;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
