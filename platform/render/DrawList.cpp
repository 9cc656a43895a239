/*
 * Records a frame as commands that point into shared arrays, each keeping the clip current when it
 * began. Meshes and rounds extend the last command when its state matches, while each non-empty
 * text gets its own. Clips nest through a stack whose top is already cut to its outer clips.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
  vertices.clear();
  indices.clear();
  texts.clear();
  rounds.clear();
  commands.clear();
  clipStack_.clear();
}

// Only the last command is compared, which preserves painter's order: textures A, B, A give three
// commands.
int DrawList::BeginMesh(const TextureRef& texture) {
  auto clip = currentClip();
  if (commands.empty() || commands.back().kind != DrawCommand::Kind::Mesh ||
      !(commands.back().texture == texture) || commands.back().clip != clip) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Mesh;
    c.firstIndex = static_cast<int>(indices.size());
    c.texture = texture;
    c.clip = clip;
    commands.push_back(std::move(c));
  }
  return static_cast<int>(vertices.size());
}

void DrawList::AddText(TextItem item) {
  if (item.text.empty()) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.text = static_cast<int>(texts.size());
  c.clip = currentClip();
  texts.push_back(std::move(item));
  commands.push_back(std::move(c));
}

void DrawList::AddRound(const DrawRound& round) {
  auto clip = currentClip();
  if (commands.empty() || commands.back().kind != DrawCommand::Kind::Round ||
      commands.back().clip != clip) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Round;
    c.firstIndex = static_cast<int>(rounds.size());
    c.clip = clip;
    commands.push_back(std::move(c));
  }
  rounds.push_back(round);
  ++commands.back().indexCount;
}

void DrawList::PushClip(ClipRect clip) {
  if (auto outer = currentClip()) {
    clip.min = glm::max(clip.min, outer->min);
    // Keeps disjoint clips from inverting: 20–30 inside 0–10 becomes 20–20, which is empty.
    clip.max = glm::max(clip.min, glm::min(clip.max, outer->max));
  }
  clipStack_.push_back(clip);
}

void DrawList::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

std::optional<ClipRect> DrawList::currentClip() const {
  if (clipStack_.empty()) return std::nullopt;
  return clipStack_.back();
}

}  // namespace engine
