#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/render/SoftwareRasterizer.h"
#include "platform/sdl/RasterWorkers.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

namespace engine {

class DrawList;
struct TextItem;

// Rasterises DrawLists into an SDL renderer. On a GPU renderer meshes go through
// SDL_RenderGeometryRaw (one call per command) and text through textures; on SDL's software
// renderer, whose triangle filling is slow, everything is drawn by our own scanline
// rasteriser into a frame buffer that is copied out once. Logical pixels map to the output
// through a viewport (the letterbox) and one scale.
class DrawListRenderer {
 public:
  enum class Mode { Auto, Gpu, Cpu };

  explicit DrawListRenderer(SDL_Renderer* renderer, Mode mode = Mode::Auto);
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  // `viewport` in output pixels; `scale` output pixels per logical pixel.
  void Begin(SDL_Rect viewport, float scale);
  void Render(const DrawList& list);
  // Puts the frame into the renderer (the CPU frame buffer is copied out here).
  void End();

  bool cpu() const { return cpu_; }
  TextCache& text() { return text_; }
  TextureCache& textures() { return textures_; }
  int lastGeometryCalls() const { return geometryCalls_; }

 private:
  struct Placement {
    float x, y, w, h, outline;
  };
  const TextCache::Entry* Layout(const TextItem& t, Placement& at);
  void GpuMeshes(const DrawList& list, const struct DrawCommand& c, SDL_Rect clip);
  void GpuText(const TextItem& t, SDL_Rect clip);
  void CpuMeshes(const DrawList& list, const struct DrawCommand& c, SoftwareRasterizer::Clip clip);
  void CpuText(const TextItem& t, SoftwareRasterizer::Clip clip);
  void GpuRounds(const DrawList& list, const struct DrawCommand& c);
  void RunJobs();
  // Sorts the jobs' triangles into the bands they touch, keeping painter's order: slice
  // `slice` of `slices` fills its own row of bins.
  void PrepareBins(int slices, int bands);
  void Bin(int slice, int slices, int bands);

  SDL_Renderer* renderer_;
  bool cpu_ = false;
  TextCache text_;
  TextureCache textures_;
  SDL_Rect viewport_{0, 0, 0, 0};
  float scale_ = 1.0f;
  std::vector<float> xy_;
  DrawList roundMesh_;  // rounds tessellated for the geometry calls
  std::vector<float> roundXy_;
  int geometryCalls_ = 0;
  // The viewport-sized streaming texture the CPU path draws into (frame_ when it cannot be
  // locked).
  std::vector<uint32_t> frame_;
  SDL_Texture* frameTexture_ = nullptr;
  int frameW_ = 0, frameH_ = 0;
  // What the CPU path draws, resolved on this thread (caches are not shared) and run by
  // the workers band by band at End.
  struct Job {
    const DrawList* list = nullptr;  // meshes, rounds
    int firstIndex = 0, indexCount = 0;
    bool rounds = false;  // firstIndex / indexCount count DrawList::rounds
    const Bitmap* texture = nullptr;
    const Bitmap* image = nullptr;  // images (text)
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec4 tint{1.0f};
    SoftwareRasterizer::Clip clip;
  };
  std::vector<Job> jobs_;
  // Per slice and band, runs of one job's triangles (`first`, `count` in triangles, or in
  // rounds; images: one entry).
  struct BandRun {
    int job, first, count;
  };
  std::vector<std::vector<BandRun>> bins_;
  std::vector<int> rowBand_;
  std::vector<int> jobStart_;  // first item of each job, and the total
  std::unique_ptr<RasterWorkers> workers_;
};

}  // namespace engine
