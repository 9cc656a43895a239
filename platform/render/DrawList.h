#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One vertex in logical screen pixels (1080×1920 reference, origin top left), straight alpha.
// Laid out so a back end can hand the arrays to a geometry call with strides.
struct DrawVertex {
  glm::vec2 position;
  glm::u8vec4 color;
  glm::vec2 uv;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// A run of text laid out by the back end (it owns the fonts): inside `box` when the box has a
// size, else around `box`'s position, by the alignments.
struct TextItem {
  std::string text;  // UTF-8
  glm::vec2 position{0.0f};
  glm::vec2 size{0.0f};  // the layout box; zero: anchor point only
  float pixelSize = 48.0f;
  glm::vec4 color{1.0f};
  glm::vec4 outlineColor{0.0f};
  float outlineWidth = 0.0f;  // logical pixels; 0: none
  glm::vec4 shadowColor{0.0f};
  glm::vec2 shadowOffset{0.0f};
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool bold = false;
  bool wrap = false;        // wrap at the box width
  float scale = 1.0f;       // drawn scale around the anchor (tweens), on top of pixelSize
  float fitMinSize = 0.0f;  // > 0: shrink down to this size until the text fits its box
};

// The texture of a textured mesh: a named procedural sprite, wanted at `pixels` logical pixels
// (its largest drawn side), or an image file (downloaded icons); empty: flat colour.
struct TextureRef {
  std::string sprite;
  std::string file;
  float pixels = 0.0f;
  bool empty() const { return sprite.empty() && file.empty(); }
  bool operator==(const TextureRef& o) const {
    return sprite == o.sprite && file == o.file && pixels == o.pixels;
  }
};

struct ClipRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  bool operator==(const ClipRect& o) const { return min == o.min && max == o.max; }
};

// A filled disc (a == b) or capsule in logical pixels, one colour, straight alpha; with
// `fringe` its edge fades out over one output pixel, without it the edge is hard (a fill laid
// over its own outline). A back end that fills these itself takes them whole instead of as
// a fan of triangles with a fringe strip.
struct DrawRound {
  glm::vec2 a{0.0f}, b{0.0f};
  float radius = 0.0f;
  glm::u8vec4 color{0};
  bool fringe = true;
};

struct DrawCommand {
  enum class Kind { Mesh, Text, Round };
  Kind kind = Kind::Mesh;
  // Mesh: range in DrawList::indices (absolute vertex numbers); Round: in DrawList::rounds.
  int firstIndex = 0;
  int indexCount = 0;
  TextureRef texture;
  int text = -1;  // Text: index in DrawList::texts
  std::optional<ClipRect> clip;
};

// A frame's drawing, in painter's order: what the world and the canvases produce and a back
// end rasterises. Consecutive meshes with the same texture and clip share one command.
class DrawList {
 public:
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  std::vector<TextItem> texts;
  std::vector<DrawRound> rounds;
  std::vector<DrawCommand> commands;
  // Set by the owner when its back end fills DrawRounds itself (kept across Clear); else
  // painters tessellate discs and capsules as triangles.
  bool acceptsRounds = false;

  void Clear();
  // Starts (or continues) a mesh command for this texture; returns the first new vertex number.
  int BeginMesh(const TextureRef& texture = {});
  // Appends to the mesh command begun last.
  int AddVertex(glm::vec2 position, glm::u8vec4 color, glm::vec2 uv = {0.0f, 0.0f}) {
    vertices.push_back({position, color, uv});
    return static_cast<int>(vertices.size()) - 1;
  }
  void AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    commands.back().indexCount += 3;
  }
  // Room for `n` more vertices / indices of the mesh begun last, in one go; the returned
  // pointers last until the next addition.
  DrawVertex* AllocVertices(int n) {
    size_t at = vertices.size();
    vertices.resize(at + n);
    return vertices.data() + at;
  }
  int* AllocIndices(int n) {
    size_t at = indices.size();
    indices.resize(at + n);
    commands.back().indexCount += n;
    return indices.data() + at;
  }
  void AddText(TextItem item);
  // Appends to (or starts) a run of rounds under the current clip.
  void AddRound(const DrawRound& round);

  void PushClip(ClipRect clip);
  void PopClip();
  std::optional<ClipRect> currentClip() const;

  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

 private:
  std::vector<ClipRect> clipStack_;
};

}  // namespace engine
