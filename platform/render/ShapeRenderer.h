#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

namespace engine {

enum class ShapeKind {
  Box,          // cuboid of `size`
  Sphere,       // ball of diameter size.x, always round on screen
  Capsule,      // along local y: diameter size.x, total height size.y
  Cylinder,     // along local y: diameter size.x, height size.y
  RoundedRect,  // flat in local x-y: size.x by size.y, corners of `cornerRadius`
  Circle,       // flat disc in local x-y of diameter size.x (an ellipse when turned)
  Polygon,      // flat, local x-y `points`, convex or not
  Line,         // local x-y `points` as a thick polyline of `lineWidth`
};

// A flat-shaded primitive placed in 3D (the object's transform, then `center`) and drawn as
// 2D shapes: faces facing the camera are lit from the upper left, every shape gets a darker
// outline unless its outline width is 0. A `softness` turns it into a soft-edged blob
// (shadows, glows) with no outline.
class ShapeRenderer : public Renderer {
 public:
  ShapeKind shape() const { return shape_; }
  void SetShape(ShapeKind value) { shape_ = value; }
  glm::vec3 size() const { return size_; }
  void SetSize(glm::vec3 value) { size_ = value; }
  glm::vec3 center() const { return center_; }
  void SetCenter(glm::vec3 value) { center_ = value; }
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float value) { cornerRadius_ = value; }
  const std::vector<glm::vec2>& points() const { return points_; }
  void SetPoints(std::vector<glm::vec2> value) { points_ = std::move(value); }
  float lineWidth() const { return lineWidth_; }
  void SetLineWidth(float value) { lineWidth_ = value; }
  // Logical pixels; negative: the context's default.
  float outlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float value) { outlineWidth_ = value; }
  // Default: the fill made darker.
  std::optional<glm::vec4> outlineColor() const { return outlineColor_; }
  void SetOutlineColor(std::optional<glm::vec4> value) { outlineColor_ = value; }
  float softness() const { return softness_; }
  void SetSoftness(float value) { softness_ = value; }
  // Lighter top, darker bottom on flat shapes and balls (0: flat).
  float shading() const { return shading_; }
  void SetShading(float value) { shading_ = value; }

  void Draw(RenderContext& context) override;
  glm::vec3 SortPoint() const override;
  bool WorldBounds(glm::vec3& center, float& radius) const override;

 private:
  void DrawBox(RenderContext& c, const glm::mat4& m, glm::vec4 fill, glm::vec4 ink, float ow);
  void DrawSphere(RenderContext& c, const glm::mat4& m, glm::vec4 fill, glm::vec4 ink, float ow);
  void DrawCapsule(RenderContext& c, const glm::mat4& m, glm::vec4 fill, glm::vec4 ink, float ow);
  void DrawCylinder(RenderContext& c, const glm::mat4& m, glm::vec4 fill, glm::vec4 ink, float ow);
  void DrawFlat(RenderContext& c, const std::vector<glm::vec2>& local, bool convex,
                const glm::mat4& m, glm::vec4 fill, glm::vec4 ink, float ow);
  void DrawLine(RenderContext& c, const glm::mat4& m, glm::vec4 fill, glm::vec4 ink, float ow);

  ShapeKind shape_ = ShapeKind::Box;
  glm::vec3 size_{1.0f};
  glm::vec3 center_{0.0f};
  float cornerRadius_ = 0.2f;
  std::vector<glm::vec2> points_;
  float lineWidth_ = 0.1f;
  float outlineWidth_ = -1.0f;
  std::optional<glm::vec4> outlineColor_;
  float softness_ = 0.0f;
  float shading_ = 0.0f;
};

}  // namespace engine
