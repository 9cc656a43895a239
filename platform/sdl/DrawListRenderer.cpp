/*
 * Draws DrawLists through an SDL renderer, either with SDL's own geometry and copy calls or by
 * rasterising on worker threads into one frame texture. A frame runs Begin, then Render for each
 * list, then End. On the GPU path Render draws at once; on the CPU path it only queues jobs, and
 * End sorts them into horizontal bands, paints these in parallel and copies the result to the
 * viewport. The jobs point into the lists and cached bitmaps, so both must stay alive and
 * unchanged until End returns.
 */
#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/render/ColorMath.h"
#include "platform/render/DrawList.h"
#include "platform/render/Painter.h"

namespace engine {

// SDL_GetRendererInfo returns 0 on success, so a failed query leaves `software` false and Auto
// stays on geometry calls.
DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, Mode mode)
    : renderer_(renderer), text_(renderer), textures_(renderer) {
  SDL_RendererInfo info{};
  bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  cpu_ = mode == Mode::Cpu || (mode == Mode::Auto && software);
}

// SDL_DestroyRenderer frees the renderer's textures as well, so this object has to go before the
// SDL_Renderer it was given.
DrawListRenderer::~DrawListRenderer() {
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
}

void DrawListRenderer::Begin(SDL_Rect viewport, float scale) {
  viewport_ = viewport;
  scale_ = scale;
  geometryCalls_ = 0;
  if (!cpu_) return;
  if (frameW_ != viewport.w || frameH_ != viewport.h || !frameTexture_) {
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameW_ = std::max(1, viewport.w);
    frameH_ = std::max(1, viewport.h);
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, frameW_, frameH_);
    // The frame covers its rectangle: a copy, not a blend.
    if (frameTexture_) SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
  }
  if (!workers_) workers_ = std::make_unique<RasterWorkers>();
  jobs_.clear();
}

void DrawListRenderer::RunJobs() {
  // Drawn straight into the streaming texture (every frame paints all of it); a plain buffer
  // when it cannot be locked.
  void* locked = nullptr;
  int pitch = 0;
  uint32_t* pixels = nullptr;
  int stride = frameW_;
  if (frameTexture_ && SDL_LockTexture(frameTexture_, nullptr, &locked, &pitch) == 0) {
    pixels = static_cast<uint32_t*>(locked);
    stride = pitch / 4;
  } else {
    frame_.resize(static_cast<size_t>(frameW_) * frameH_);
    pixels = frame_.data();
  }
  // Twice as many bands as threads: busy bands do not leave threads idle. The triangles are
  // first sorted into bands, in one slice per thread; the band tasks come after all of those
  // (tasks are handed out in order) and wait until every slice is sorted.
  const int threads = workers_->count();
  // The cap at frameH_ gives every band at least one row. Four threads and 1080 rows make 16
  // bands; a single thread takes the whole frame as one.
  const int bands = std::min(frameH_, threads == 1 ? 1 : threads * 4);
  const int slices = threads;
  PrepareBins(slices, bands);
  std::atomic<int> sorted{0};
  workers_->Run(slices + bands, [&](int task) {
    if (task < slices) {
      Bin(task, slices, bands);
      // This release pairs with the acquire in the band tasks' wait, so a band that sees the full
      // count also sees every bin entry written before it.
      sorted.fetch_add(1, std::memory_order_release);
      return;
    }
    while (sorted.load(std::memory_order_acquire) < slices) std::this_thread::yield();
    const int band = task - slices;
    SoftwareRasterizer r;
    r.SetTarget(pixels, frameW_, frameH_, stride);
    // Integer division makes each band start where the one before ends, so no two tasks write the
    // same row and the pixels need no lock.
    int y0 = frameH_ * band / bands, y1 = frameH_ * (band + 1) / bands;
    // Slices hold consecutive stretches of the job sequence and each bin keeps that order, so
    // going through them in turn paints later commands over earlier ones.
    for (int slice = 0; slice < slices; ++slice) {
      for (const BandRun& run : bins_[slice * bands + band]) {
        const Job& j = jobs_[run.job];
        SoftwareRasterizer::Clip c = j.clip;
        c.y0 = std::max(c.y0, y0);
        c.y1 = std::min(c.y1, y1);
        if (c.y0 >= c.y1) continue;
        if (j.image)
          r.DrawImage(*j.image, j.min, j.max, j.tint, c);
        else if (j.rounds)
          r.DrawRounds(j.list->rounds.data() + j.firstIndex + run.first, run.count, {0, 0}, scale_,
                       c);
        else
          r.DrawTriangles(j.list->vertices.data(),
                          j.list->indices.data() + j.firstIndex + 3 * run.first, 3 * run.count,
                          j.texture, {0, 0}, scale_, c);
      }
    }
  });
  jobs_.clear();
  if (locked)
    SDL_UnlockTexture(frameTexture_);
  else if (frameTexture_)
    SDL_UpdateTexture(frameTexture_, nullptr, frame_.data(), frameW_ * 4);
}

// Makes the tables that Bin reads from several threads, so it must finish before the workers
// start. Each slice gets its own `bands` bins, starting at slice * bands, which lets the slices
// append without locking.
void DrawListRenderer::PrepareBins(int slices, int bands) {
  bins_.resize(static_cast<size_t>(slices) * bands);
  for (auto& b : bins_) b.clear();
  rowBand_.resize(frameH_);
  for (int b = 0; b < bands; ++b)
    for (int y = frameH_ * b / bands; y < frameH_ * (b + 1) / bands; ++y) rowBand_[y] = b;
  // Items: a triangle or an image; slices split their sequence evenly.
  jobStart_.resize(jobs_.size() + 1);
  // Prefix sums: an image counts as one item, a batch of rounds as its rounds, a mesh as its
  // triangles. A 12-index mesh, an image and 5 rounds give 0, 4, 5, 10.
  jobStart_[0] = 0;
  for (size_t i = 0; i < jobs_.size(); ++i)
    jobStart_[i + 1] = jobStart_[i] + (jobs_[i].image    ? 1
                                       : jobs_[i].rounds ? jobs_[i].indexCount
                                                         : jobs_[i].indexCount / 3);
}

// Sorts this slice's share of the items into its bins, dropping those that miss the clip. Ten
// items in 3 slices split as 0–2, 3–5 and 6–9.
void DrawListRenderer::Bin(int slice, int slices, int bands) {
  const int64_t total = jobStart_.back();
  const int from = static_cast<int>(total * slice / slices);
  const int to = static_cast<int>(total * (slice + 1) / slices);
  if (from >= to) return;
  std::vector<BandRun>* bins = bins_.data() + static_cast<size_t>(slice) * bands;
  // Runs of neighbouring triangles of one job stay one entry.
  auto add = [bins](int band, int job, int tri) {
    std::vector<BandRun>& runs = bins[band];
    // Triangles 5, 6 and 7 in one band become {job, 5, 3}; if 8 misses the band, 9 opens a new
    // run. Items arrive in rising order, so comparing with the last run is enough.
    if (!runs.empty() && runs.back().job == job && runs.back().first + runs.back().count == tri)
      ++runs.back().count;
    else
      runs.push_back({job, tri, 1});
  };
  // upper_bound finds the first job that starts after `from`; the one before it holds that item.
  // With starts 0, 4, 5, 10 and `from` 5 it stops at index 3, so binning begins with job 2.
  const int firstJob = static_cast<int>(std::upper_bound(jobStart_.begin(), jobStart_.end(), from) -
                                        jobStart_.begin()) -
                       1;
  for (int ji = firstJob; ji < static_cast<int>(jobs_.size()) && jobStart_[ji] < to; ++ji) {
    const Job& j = jobs_[ji];
    // This slice's part of the job.
    const int tFrom = std::max(from, jobStart_[ji]) - jobStart_[ji];
    const int tTo = std::min(to, jobStart_[ji + 1]) - jobStart_[ji];
    if (tFrom >= tTo) continue;
    SoftwareRasterizer::Clip clip = j.clip;
    clip.x0 = std::max(clip.x0, 0), clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, frameW_), clip.y1 = std::min(clip.y1, frameH_);
    if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) continue;
    // Rows a shape may touch, a row wider either way than the rasteriser's own rounding: a
    // band too many is only a cheap rejection, one too few would lose pixels.
    const float yLo = clip.y0 - 1.0f, yHi = clip.y1 + 1.0f;
    // Turns a vertical extent into its first and last band. With a clip of rows 0 to 199, a top of
    // 100.6 and a bottom of 120.3 look up rows 99 and 121. An edge near or past the clip's takes
    // the clip's own row, which keeps extreme floats away from the int cast.
    auto bandRange = [&](float top, float bottom, int& first, int& last) {
      int y0 = top <= clip.y0 + 1.0f ? clip.y0 : std::min(clip.y1 - 1, static_cast<int>(top) - 1);
      int y1 =
          bottom >= clip.y1 - 2.0f ? clip.y1 - 1 : static_cast<int>(std::max(bottom, 0.0f)) + 1;
      first = rowBand_[y0], last = rowBand_[y1];
    };
    int first, last;
    if (j.image) {
      if (!(j.max.y >= yLo && j.min.y <= yHi)) continue;
      bandRange(j.min.y, j.max.y, first, last);
      for (int band = first; band <= last; ++band) add(band, ji, 0);
      continue;
    }
    const float xLo = clip.x0 - 1.0f, xHi = clip.x1 + 1.0f;
    const float s = scale_;
    if (j.rounds) {
      const DrawRound* round = j.list->rounds.data() + j.firstIndex;
      for (int t = tFrom; t < tTo; ++t) {
        const DrawRound& o = round[t];
        // The fringe reaches half an output pixel past the radius.
        float grow = o.radius * s + 0.5f;
        float top = std::min(o.a.y, o.b.y) * s - grow, bottom = std::max(o.a.y, o.b.y) * s + grow;
        if (!(bottom >= yLo && top <= yHi)) continue;  // off the clip, or NaN
        float left = std::min(o.a.x, o.b.x) * s - grow, right = std::max(o.a.x, o.b.x) * s + grow;
        if (!(right >= xLo && left <= xHi)) continue;
        bandRange(top, bottom, first, last);
        for (int band = first; band <= last; ++band) add(band, ji, t);
      }
      continue;
    }
    const DrawVertex* v = j.list->vertices.data();
    const int* idx = j.list->indices.data() + j.firstIndex + 3 * tFrom;
    for (int t = tFrom; t < tTo; ++t, idx += 3) {
      const glm::vec2 &a = v[idx[0]].position, &b = v[idx[1]].position, &c = v[idx[2]].position;
      float top = std::min(std::min(a.y, b.y), c.y) * s,
            bottom = std::max(std::max(a.y, b.y), c.y) * s;
      if (!(bottom >= yLo && top <= yHi)) continue;  // off the clip, or NaN
      float left = std::min(std::min(a.x, b.x), c.x) * s,
            right = std::max(std::max(a.x, b.x), c.x) * s;
      if (!(right >= xLo && left <= xHi)) continue;
      bandRange(top, bottom, first, last);
      for (int band = first; band <= last; ++band) add(band, ji, t);
    }
  }
}

// The jobs must run before text_.EndFrame, as they point at the text cache's bitmaps. On the GPU
// path the drawing is already done and only the cache is told that the frame is over.
void DrawListRenderer::End() {
  if (cpu_) RunJobs();
  if (cpu_ && frameTexture_) SDL_RenderCopy(renderer_, frameTexture_, nullptr, &viewport_);
  text_.EndFrame();
}

void DrawListRenderer::Render(const DrawList& list) {
  const SDL_Rect full = viewport_;
  const size_t n = list.vertices.size();
  if (!cpu_) {
    xy_.resize(n * 2);
    for (size_t i = 0; i < n; ++i) {
      xy_[2 * i] = viewport_.x + list.vertices[i].position.x * scale_;
      xy_[2 * i + 1] = viewport_.y + list.vertices[i].position.y * scale_;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  for (const DrawCommand& c : list.commands) {
    // Clip rectangles in output pixels, relative to the viewport for the CPU buffer.
    SDL_Rect clip = full;
    if (c.clip) {
      // Floor and ceil round the clip outwards so that partly covered edge pixels stay in. At
      // scale 1.5 with the viewport at 0, 10.3 to 20.3 becomes pixels 15 to 31.
      int x0 = static_cast<int>(std::floor(full.x + c.clip->min.x * scale_));
      int y0 = static_cast<int>(std::floor(full.y + c.clip->min.y * scale_));
      int x1 = static_cast<int>(std::ceil(full.x + c.clip->max.x * scale_));
      int y1 = static_cast<int>(std::ceil(full.y + c.clip->max.y * scale_));
      SDL_Rect want{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
      if (!SDL_IntersectRect(&want, &full, &clip)) continue;
    }
    if (cpu_) {
      SoftwareRasterizer::Clip cc{clip.x - full.x, clip.y - full.y, clip.x - full.x + clip.w,
                                  clip.y - full.y + clip.h};
      if (c.kind == DrawCommand::Kind::Text) {
        if (c.text >= 0 && c.text < static_cast<int>(list.texts.size()))
          CpuText(list.texts[c.text], cc);
      } else if (c.kind == DrawCommand::Kind::Round) {
        if (c.indexCount > 0 &&
            c.firstIndex + c.indexCount <= static_cast<int>(list.rounds.size())) {
          Job j;
          j.list = &list;
          j.rounds = true;
          j.firstIndex = c.firstIndex;
          j.indexCount = c.indexCount;
          j.clip = cc;
          jobs_.push_back(j);
        }
      } else {
        CpuMeshes(list, c, cc);
      }
      continue;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    if (c.kind == DrawCommand::Kind::Text) {
      if (c.text >= 0 && c.text < static_cast<int>(list.texts.size()))
        GpuText(list.texts[c.text], clip);
    } else if (c.kind == DrawCommand::Kind::Round) {
      GpuRounds(list, c);
    } else {
      GpuMeshes(list, c, clip);
    }
  }
  if (!cpu_) SDL_RenderSetClipRect(renderer_, nullptr);
}

// The vertex count passed is the whole list's, because the indices count from its first vertex.
// Colours are read in place with a DrawVertex stride, so `color` has to keep SDL_Color's four-byte
// layout.
void DrawListRenderer::GpuMeshes(const DrawList& list, const DrawCommand& c, SDL_Rect) {
  const size_t n = list.vertices.size();
  if (c.indexCount <= 0 || n == 0) return;
  SDL_Texture* tex = nullptr;
  if (!c.texture.sprite.empty())
    tex = textures_.Sprite(c.texture.sprite, c.texture.pixels * scale_);
  else if (!c.texture.file.empty())
    tex = textures_.File(c.texture.file);
  // A named texture that cannot be had skips the mesh; without this it would be drawn as plain
  // coloured triangles.
  if (!c.texture.empty() && !tex) return;
  const DrawVertex* v = list.vertices.data();
  SDL_RenderGeometryRaw(renderer_, tex, xy_.data(), 2 * sizeof(float),
                        reinterpret_cast<const SDL_Color*>(&v->color), sizeof(DrawVertex),
                        tex ? &v->uv.x : nullptr, tex ? sizeof(DrawVertex) : 0, static_cast<int>(n),
                        list.indices.data() + c.firstIndex, c.indexCount, sizeof(int));
  ++geometryCalls_;
}

void DrawListRenderer::GpuRounds(const DrawList& list, const DrawCommand& c) {
  if (c.indexCount <= 0 || c.firstIndex + c.indexCount > static_cast<int>(list.rounds.size()))
    return;
  // Geometry calls take triangles: the painter's own fans and fringes.
  roundMesh_.Clear();
  // Without this the painter could store the capsules as rounds again instead of triangles.
  roundMesh_.acceptsRounds = false;
  Painter p(roundMesh_, 1.0f / scale_);
  for (int i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
    const DrawRound& o = list.rounds[i];
    glm::vec4 col = glm::vec4(o.color) / 255.0f;
    p.FillCapsule(o.a, o.b, o.radius, col, o.fringe);
  }
  const size_t n = roundMesh_.vertices.size();
  if (n == 0 || roundMesh_.indices.empty()) return;
  roundXy_.resize(n * 2);
  for (size_t i = 0; i < n; ++i) {
    roundXy_[2 * i] = viewport_.x + roundMesh_.vertices[i].position.x * scale_;
    roundXy_[2 * i + 1] = viewport_.y + roundMesh_.vertices[i].position.y * scale_;
  }
  const DrawVertex* v = roundMesh_.vertices.data();
  SDL_RenderGeometryRaw(renderer_, nullptr, roundXy_.data(), 2 * sizeof(float),
                        reinterpret_cast<const SDL_Color*>(&v->color), sizeof(DrawVertex), nullptr,
                        0, static_cast<int>(n), roundMesh_.indices.data(),
                        static_cast<int>(roundMesh_.indices.size()), sizeof(int));
  ++geometryCalls_;
}

// Queues the mesh with its positions unscaled; the rasteriser is given scale_ when the job runs.
// The texture is looked up here, before the workers start.
void DrawListRenderer::CpuMeshes(const DrawList& list, const DrawCommand& c,
                                 SoftwareRasterizer::Clip clip) {
  if (c.indexCount <= 0 || list.vertices.empty()) return;
  const Bitmap* tex = nullptr;
  if (!c.texture.sprite.empty())
    tex = textures_.SpriteImage(c.texture.sprite, c.texture.pixels * scale_);
  else if (!c.texture.file.empty())
    tex = textures_.FileImage(c.texture.file);
  if (!c.texture.empty() && !tex) return;
  Job j;
  j.list = &list;
  j.firstIndex = c.firstIndex;
  j.indexCount = c.indexCount;
  j.texture = tex;
  j.clip = clip;
  jobs_.push_back(j);
  ++geometryCalls_;
}

// Sizes and places one text for both paths. Null means nothing to draw: fill and outline both
// transparent (even if the shadow is not), no cache entry, or an empty one.
const TextCache::Entry* DrawListRenderer::Layout(const TextItem& t, Placement& at) {
  if (t.color.a <= 0.0f && t.outlineColor.a <= 0.0f) return nullptr;
  auto align = t.align == TextAlign::Left    ? TextCache::Align::Left
               : t.align == TextAlign::Right ? TextCache::Align::Right
                                             : TextCache::Align::Center;
  bool box = t.size.x > 0 && t.size.y > 0;
  int px = std::max(2, static_cast<int>(std::lround(t.pixelSize * scale_)));
  int wrap = t.wrap && box ? std::max(1, static_cast<int>(t.size.x * scale_)) : 0;
  if (box && t.fitMinSize > 0) {
    int minPx = std::max(2, static_cast<int>(std::lround(t.fitMinSize * scale_)));
    int w = 0, h = 0;
    // Shrinks by a tenth per try, rounding down: 40, 36, 32, 28, 25. px is above 2 whenever the
    // body runs, so each step is smaller and the loop ends. Text still too large at minPx stays at
    // that size.
    while (px > minPx && text_.Measure(t.text, px, t.bold, wrap, w, h) &&
           (w > t.size.x * scale_ || h > t.size.y * scale_))
      px = std::max(minPx, px * 9 / 10);
  }
  int outline = t.outlineWidth > 0 && t.outlineColor.a > 0
                    ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * scale_)))
                    : 0;
  // t.scale is left out of the lookup and only stretches the finished image, so a label with a
  // changing scale keeps asking for the same entry.
  const TextCache::Entry* e = text_.Get(t.text, px, t.bold, outline, wrap, align, !cpu_);
  if (!e || e->width <= 0) return nullptr;
  // Placement in output pixels, relative to the viewport.
  float w = e->width * t.scale, h = e->height * t.scale;
  glm::vec2 anchor = t.position * scale_;
  glm::vec2 size = t.size * scale_;
  float x, y;
  if (box) {
    // In a box the text is aligned between its edges: 40 wide in a box from 10 to 110, centred,
    // starts at 40. Without one, the position itself is the left edge, right edge or middle.
    x = t.align == TextAlign::Left    ? anchor.x
        : t.align == TextAlign::Right ? anchor.x + size.x - w
                                      : anchor.x + (size.x - w) * 0.5f;
    y = t.valign == TextVAlign::Top      ? anchor.y
        : t.valign == TextVAlign::Bottom ? anchor.y + size.y - h
                                         : anchor.y + (size.y - h) * 0.5f;
  } else {
    x = t.align == TextAlign::Left    ? anchor.x
        : t.align == TextAlign::Right ? anchor.x - w
                                      : anchor.x - w * 0.5f;
    y = t.valign == TextVAlign::Top      ? anchor.y
        : t.valign == TextVAlign::Bottom ? anchor.y - h
                                         : anchor.y - h * 0.5f;
  }
  at = {std::round(x), std::round(y), w, h, e->outlinePixels * t.scale};
  return e;
}

// Paints shadow, outline and fill in that order, so that the fill ends on top. Colour modulation
// stays on a texture after a copy, so blit sets it every time; shadow and outline may share one
// texture in different colours.
void DrawListRenderer::GpuText(const TextItem& t, SDL_Rect) {
  Placement at;
  const TextCache::Entry* e = Layout(t, at);
  if (!e || !e->fill) return;
  auto blit = [&](SDL_Texture* tex, glm::vec4 col, glm::vec2 d, float grow) {
    if (!tex || col.a <= 0.0f) return;
    glm::u8vec4 c = color::ToRgba8(col);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // `grow` widens the target on each side to make room for the outline image: 50 wide with an
    // outline of 3 becomes 56, starting 3 to the left.
    SDL_FRect dst{viewport_.x + at.x + d.x - grow, viewport_.y + at.y + d.y - grow, at.w + 2 * grow,
                  at.h + 2 * grow};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
  };
  glm::vec2 sh = glm::round(t.shadowOffset * scale_);
  if (t.shadowColor.a > 0)
    blit(e->outline ? e->outline : e->fill, t.shadowColor, sh, e->outline ? at.outline : 0);
  if (e->outline) blit(e->outline, t.outlineColor, {0, 0}, at.outline);
  blit(e->fill, t.color, {0, 0}, 0);
}

// Queues the same layers as GpuText, in the same order, which the bins preserve. The viewport's
// offset is not added here, because End places the frame texture at the viewport as a whole.
void DrawListRenderer::CpuText(const TextItem& t, SoftwareRasterizer::Clip clip) {
  Placement at;
  const TextCache::Entry* e = Layout(t, at);
  if (!e) return;
  auto blit = [&](const Bitmap& img, glm::vec4 col, glm::vec2 d, float grow) {
    if (img.empty() || col.a <= 0.0f) return;
    Job j;
    j.image = &img;  // cache entries stay until the frame ends
    j.min = glm::vec2(at.x + d.x - grow, at.y + d.y - grow);
    j.max = j.min + glm::vec2(at.w + 2 * grow, at.h + 2 * grow);
    j.tint = col;
    j.clip = clip;
    jobs_.push_back(j);
  };
  glm::vec2 sh = glm::round(t.shadowOffset * scale_);
  bool outlined = !e->outlineImage.empty();
  if (t.shadowColor.a > 0)
    blit(outlined ? e->outlineImage : e->fillImage, t.shadowColor, sh, outlined ? at.outline : 0);
  if (outlined) blit(e->outlineImage, t.outlineColor, {0, 0}, at.outline);
  blit(e->fillImage, t.color, {0, 0}, 0);
}

}  // namespace engine
