#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

namespace engine {

enum class ParticleShape { Circle, Square, Confetti, Spark, Sparkle, Ring, Coin, Sprite };
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};

// How an emitter behaves. Ranges are (min, max), drawn with the engine's Random, so a seeded
// run shows the same particles. Sizes and speeds are world units (per second).
struct ParticleSettings {
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  float rateOverTime = 0.0f;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
  glm::vec2 lifetime{0.6f, 1.0f};
  glm::vec2 speed{2.0f, 4.0f};
  glm::vec2 size{0.2f, 0.3f};
  glm::vec2 angularSpeed{0.0f, 0.0f};     // degrees per second
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  // local
  float spread = 30.0f;                   // degrees either side of the direction
  bool planar = true;                     // keep directions in the local x-y plane
  float emitRadius = 0.0f;
  glm::vec3 gravity{0.0f};  // world units per second squared
  float drag = 0.0f;        // fraction of speed lost per second
  glm::vec4 startColor{1.0f};
  glm::vec4 startColor2{-1.0f};  // when set (r >= 0), each particle picks between the two
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float sizeEnd = 0.0f;  // size multiplier at the end of life
  float growIn = 0.0f;   // fraction of life spent growing from nothing
  ParticleShape shape = ParticleShape::Circle;
  std::string sprite;      // for ParticleShape::Sprite
  bool worldSpace = true;  // particles stay where they were emitted when the emitter moves
  int maxParticles = 400;
  ParticleStopAction stopAction = ParticleStopAction::None;
  bool cycleConfettiColors = false;  // pick start colours from the palette's confetti set
};

// A simple emitter of flat particles (blood, dust, sparks, confetti, coins). Plays on
// enable when `playOnAwake`, runs on scaled time, and when a non-looping run has emitted
// everything and the last particle has died it does its stop action.
class ParticleSystem : public Renderer {
 public:
  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  void Play();
  // Stops emitting; `clear` also removes the living particles.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Advances by `dt` seconds (Update calls it with the frame time).
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  void OnEnable() override;
  void Update() override;
  void Draw(RenderContext& context) override;

 private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
    float rotation;
    float angularSpeed;
    glm::vec4 color;
  };
  // What every emitted direction shares, worked out once per Emit.
  struct Aim {
    glm::vec3 d{0.0f, 1.0f, 0.0f};
    float spread = 0.0f;  // radians
    float angle = 0.0f;   // planar: the direction's angle in the x-y plane
    float cosMax = 1.0f;  // cone
    glm::vec3 u{0.0f}, v{0.0f};
  };
  Aim MakeAim() const;
  glm::vec3 EmitDirection(const Aim& aim) const;
  void Finish();

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool finished_ = false;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  size_t nextBurst_ = 0;
  int colorCycle_ = 0;
};

}  // namespace engine
