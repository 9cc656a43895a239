/*
 * Runs one emitter: it keeps the living particles in a single list, moves them each frame and
 * paints them as flat screen shapes. Play rewinds the run, then Update hands the frame time to
 * Simulate, which moves the living before it emits what the bursts and the rate owe. Draw changes
 * no particle state. Emit stores positions in world or emitter space according to `worldSpace`,
 * and Simulate and Draw interpret them by the same flag, so flipping it while particles live would
 * misplace them.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ColorMath.h"
#include "platform/render/Painter.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderView.h"

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Orders the pair first, so a range written as (max, min) draws from the same interval.
float Between(glm::vec2 r) { return Random::Range(std::min(r.x, r.y), std::max(r.x, r.y)); }
}  // namespace

void ParticleSystem::OnEnable() {
  if (settings_.playOnAwake) Play();
}

// Restarts the run without touching living particles, so a replay overlaps what is still in the
// air. Clearing `finished_` lets the stop action happen again.
void ParticleSystem::Play() {
  // Simulate walks the bursts with one forward cursor, so they must be in time order. Bursts
  // edited through settings() during a run are not sorted until the next Play.
  std::stable_sort(settings_.bursts.begin(), settings_.bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  playing_ = true;
  finished_ = false;
  time_ = 0.0f;
  emitDebt_ = 0.0f;
  nextBurst_ = 0;
}

// Without `clear` the living particles play out their lives, and the stop action follows the last
// one's death.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

ParticleSystem::Aim ParticleSystem::MakeAim() const {
  Aim aim;
  glm::vec3 d = settings_.direction;
  // Normalizing a zero vector would give NaN, so a missing direction becomes straight up.
  if (glm::length(d) < 1e-6f) d = {0, 1, 0};
  aim.d = glm::normalize(d);
  aim.spread = glm::radians(settings_.spread);
  if (settings_.planar) {
    aim.angle = std::atan2(aim.d.y, aim.d.x);
  } else {
    aim.cosMax = std::cos(aim.spread);
    // The cross product below vanishes for parallel vectors, so a nearly vertical aim takes the x
    // axis as its helper. For d = (0, 1, 0) this gives u = (0, 0, 1) and v = (1, 0, 0).
    glm::vec3 t = std::abs(aim.d.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    aim.u = glm::normalize(glm::cross(t, aim.d));
    aim.v = glm::cross(aim.d, aim.u);
  }
  return aim;
}

glm::vec3 ParticleSystem::EmitDirection(const Aim& aim) const {
  if (settings_.planar) {
    float a = aim.angle + Random::Range(-aim.spread, aim.spread);
    return {std::cos(a), std::sin(a), 0.0f};
  }
  // A cone around d.
  float z = Random::Range(aim.cosMax, 1.0f);
  float phi = Random::Range(0.0f, 2 * kPi);
  // Drawing z, rather than the angle, evenly spreads directions evenly over the cone's cap instead
  // of crowding them at the axis. A spread of 30 degrees draws z from about 0.866 to 1. The max
  // guards the root against a slightly negative rounding result.
  float s = std::sqrt(std::max(0.0f, 1 - z * z));
  return aim.u * (s * std::cos(phi)) + aim.v * (s * std::sin(phi)) + aim.d * z;
}

void ParticleSystem::Emit(int count) {
  const ParticleSettings& s = settings_;
  // Particles over the limit are dropped, not postponed. A limit of zero or less also ends here,
  // which keeps the unsigned conversion below valid.
  if (count <= 0 || static_cast<int>(particles_.size()) >= s.maxParticles) return;
  Transform* t = transform();
  // The aim and the emitter's pose are the same for the whole burst.
  const Aim aim = MakeAim();
  const size_t needed =
      std::min(particles_.size() + static_cast<size_t>(count), static_cast<size_t>(s.maxParticles));
  // Growing at least twofold keeps a steady trickle from reallocating on every call: with capacity
  // 100 and 110 needed, it reserves 200.
  if (needed > particles_.capacity())
    particles_.reserve(std::max(needed, 2 * particles_.capacity()));
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < s.maxParticles; ++i) {
    Particle p;
    glm::vec3 dir = EmitDirection(aim);
    glm::vec3 offset(0.0f);
    if (s.emitRadius > 0) {
      // The square root spreads particles evenly over the disc; a plain random radius would bunch
      // them in the middle.
      float a = Random::Range(0.0f, 2 * kPi), r = s.emitRadius * std::sqrt(Random::value());
      offset = glm::vec3(std::cos(a) * r, std::sin(a) * r, 0.0f);
    }
    float speed = Between(s.speed);
    if (s.worldSpace) {
      p.position = t->TransformPoint(offset);
      p.velocity = t->TransformDirection(dir) * speed;
    } else {
      p.position = offset;
      p.velocity = dir * speed;
    }
    p.age = 0.0f;
    // The floor keeps Draw's division by the lifetime valid.
    p.lifetime = std::max(0.01f, Between(s.lifetime));
    p.size = Between(s.size);
    p.rotation = Random::Range(0.0f, 360.0f);
    p.angularSpeed = Between(s.angularSpeed) * (Random::value() < 0.5f ? -1.0f : 1.0f);
    if (s.cycleConfettiColors) {
      // The counter runs on across bursts and replays, so successive particles step through the
      // palette in turn.
      p.color = palette::kConfetti[colorCycle_++ % std::size(palette::kConfetti)];
    } else if (s.startColor2.r >= 0.0f) {
      p.color = color::Mix(s.startColor, s.startColor2, Random::value());
    } else {
      p.color = s.startColor;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  const ParticleSettings& s = settings_;
  // Age and move what is alive first, so particles emitted now start at their origin.
  glm::vec3 gravity =
      s.worldSpace ? s.gravity
                   : glm::vec3(transform()->worldToLocalMatrix() * glm::vec4(s.gravity, 0.0f));
  // This form stays between 0 and 1 for any step when drag is not negative, so a long frame cannot
  // reverse the motion as 1 - drag * dt could. Drag 2 with dt 0.1 keeps 1 / 1.2, about 83% of the
  // speed.
  float keep = 1.0f / (1.0f + s.drag * dt);
  // One pass: move each particle and keep it, in order, while it lives.
  size_t alive = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularSpeed * dt;
    if (p.age >= p.lifetime) continue;
    // `alive` never passes `i`, so the copy overwrites only slots already read. Keeping the order
    // keeps the paint order of overlapping particles steady.
    if (alive != i) particles_[alive] = p;
    ++alive;
  }
  particles_.resize(alive);

  if (playing_) {
    time_ += dt;
    // A loop, because one long step can pass several burst times.
    while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= time_) {
      Emit(s.bursts[nextBurst_].count);
      ++nextBurst_;
    }
    if (s.rateOverTime > 0.0f) {
      // The fraction is carried over: at 30 per second and 60 frames per second each step owes
      // 0.5, so one particle appears every second step. Truncating without the carry would emit
      // none.
      emitDebt_ += s.rateOverTime * dt;
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= n;
      Emit(n);
    }
    if (time_ >= s.duration) {
      if (s.loop) {
        // Keeps the overshoot so loops do not drift: 1.02 s into a 1 s run becomes 0.02. The floor
        // avoids fmod by zero, which gives NaN.
        time_ = std::fmod(time_, std::max(s.duration, 1e-3f));
        nextBurst_ = 0;
        while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time < time_) ++nextBurst_;
      } else {
        playing_ = false;
      }
    }
  }
  // Waits for both the end of emission and the last death. The flag is set before the action, so
  // it happens once per Play.
  if (!playing_ && particles_.empty() && !finished_) {
    finished_ = true;
    Finish();
  }
}

void ParticleSystem::Finish() {
  switch (settings_.stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      Destroy(gameObject());
      break;
  }
}

void ParticleSystem::Update() {
  // Particles emitted by hand while stopped still count as alive, so they move and die as usual.
  if (IsAlive()) Simulate(Time::deltaTime());
}

void ParticleSystem::Draw(RenderContext& c) {
  if (particles_.empty()) return;
  const ParticleSettings& s = settings_;
  glm::mat4 m = transform()->localToWorldMatrix();
  Painter& p = c.painter;
  // Measured once at the emitter, so under a perspective camera a particle's own depth does not
  // change its size.
  float ppu = c.view.PixelsPerUnit(transform()->position());
  glm::vec4 tint = drawColor();
  for (const Particle& q : particles_) {
    float life = std::clamp(q.age / q.lifetime, 0.0f, 1.0f);
    glm::vec3 world = s.worldSpace ? q.position : glm::vec3(m * glm::vec4(q.position, 1.0f));
    glm::vec2 at = glm::vec2(c.view.WorldToScreen(world));
    float grow = s.growIn > 0 ? std::min(1.0f, life / s.growIn) : 1.0f;
    // With size 0.3, sizeEnd 0 and growIn 0.2, a particle at life 0.1 is half grown: 0.3 * 0.9 *
    // 0.5 = 0.135 world units, then scaled to pixels.
    float size = q.size * (1.0f + (s.sizeEnd - 1.0f) * life) * grow * ppu;
    if (size < 0.3f) continue;
    glm::vec4 col = color::Mix(q.color, s.endColor, life) * tint;
    col.a = std::clamp(col.a, 0.0f, 1.0f);
    if (col.a <= 0.004f) continue;
    float rot = glm::radians(q.rotation);
    float r = size * 0.5f;
    switch (s.shape) {
      case ParticleShape::Circle:
        p.FillCircle(at, r, col);
        break;
      case ParticleShape::Square:
      case ParticleShape::Confetti: {
        // Confetti flutters: one side shrinks and grows as it turns.
        float sx =
            s.shape == ParticleShape::Confetti ? r * std::abs(std::cos(rot * 2.0f)) + r * 0.15f : r;
        // This side stays fixed while the other swings between 0.15 r and 1.15 r, so a piece thins
        // without vanishing.
        float sy = s.shape == ParticleShape::Confetti ? r * 0.6f : r;
        glm::vec2 ux(std::cos(rot), std::sin(rot)), uy(-ux.y, ux.x);
        const glm::vec2 quad[4] = {at - ux * sx - uy * sy, at + ux * sx - uy * sy,
                                   at + ux * sx + uy * sy, at - ux * sx + uy * sy};
        p.FillConvex(quad, col);
        break;
      }
      case ParticleShape::Spark: {
        glm::vec3 vel = s.worldSpace ? q.velocity : glm::vec3(m * glm::vec4(q.velocity, 0.0f));
        // The tail lies where the particle was 0.06 s ago at its present velocity: 0.3 units
        // behind at speed 5. A streak shorter than r is replaced by a vertical one, so slow sparks
        // stay visible.
        glm::vec2 tail = glm::vec2(c.view.WorldToScreen(world - vel * 0.06f));
        if (glm::distance(tail, at) < r) tail = at + glm::vec2(0, r);
        p.FillCapsule(tail, at, r * 0.45f, col);
        break;
      }
      case ParticleShape::Sparkle: {
        glm::vec2 ux(std::cos(rot), std::sin(rot)), uy(-ux.y, ux.x);
        // Two thin diamonds crossed at right angles make a four-pointed star, each with a waist
        // 0.22 of its reach.
        const glm::vec2 a[4] = {at - ux * r, at - uy * r * 0.22f, at + ux * r, at + uy * r * 0.22f};
        const glm::vec2 b[4] = {at - uy * r, at - ux * r * 0.22f, at + uy * r, at + ux * r * 0.22f};
        p.FillConvex(a, col);
        p.FillConvex(b, col);
        break;
      }
      case ParticleShape::Ring:
        p.StrokeCircle(at, r, std::max(1.0f, r * 0.18f * (1 - life)), col);
        break;
      case ParticleShape::Coin: {
        // Rotation only narrows the coin, as if it spun about its upright axis; it never tilts,
        // and the width stops at 15% so the edge still shows.
        float squeeze = std::abs(std::cos(rot));
        glm::vec2 radii(std::max(r * 0.15f, r * squeeze), r);
        // Painted back to front: ink edge, dark gold rim, then a smaller face in the particle's
        // colour, nudged up to leave a thicker rim below.
        p.FillEllipse(at, radii + glm::vec2(r * 0.16f), 0.0f,
                      color::WithAlpha(palette::kInk, col.a));
        p.FillEllipse(at, radii, 0.0f, color::WithAlpha(palette::kGoldDark, col.a));
        p.FillEllipse(at - glm::vec2(0, r * 0.08f), radii * 0.78f, 0.0f, col);
        break;
      }
      case ParticleShape::Sprite: {
        if (s.sprite.empty()) break;
        glm::vec2 ux(std::cos(rot), std::sin(rot)), uy(-ux.y, ux.x);
        const glm::vec2 quad[4] = {at - ux * r - uy * r, at + ux * r - uy * r, at + ux * r + uy * r,
                                   at - ux * r + uy * r};
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        p.ImageQuad(quad, uv, TextureRef{s.sprite, "", size}, col);
        break;
      }
    }
  }
}

}  // namespace engine
