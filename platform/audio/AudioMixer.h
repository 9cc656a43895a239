#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class AudioMixer;

// A bus of the mixer. Its volume is in decibels; a source routed here is attenuated by
// every group up to the master.
class AudioMixerGroup : public Object {
 public:
  const std::string& name() const { return name_; }
  AudioMixer* audioMixer() const { return mixer_; }
  AudioMixerGroup* parent() const { return parent_; }
  float volumeDb() const { return volumeDb_; }

 private:
  friend class AudioMixer;
  AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent, float volumeDb)
      : name_(std::move(name)), mixer_(mixer), parent_(parent), volumeDb_(volumeDb) {}

  std::string name_;
  AudioMixer* mixer_;
  AudioMixerGroup* parent_;
  float volumeDb_;
};

// Groups in a tree under "Master" and exposed parameters, each bound to one group's volume.
// Parameters are decibels clamped to [kMinDb, kMaxDb]; kMinDb is silence.
class AudioMixer : public Object {
 public:
  static constexpr float kMinDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  explicit AudioMixer(std::string name = "Mixer");
  ~AudioMixer() override;

  const std::string& name() const { return name_; }
  AudioMixerGroup* master() const { return groups_.front().get(); }
  // A child of `parent` (the master when null). volumeDb is the group's snapshot volume.
  AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr,
                            float volumeDb = 0.0f);
  AudioMixerGroup* FindGroup(const std::string& name) const;
  const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  // Makes the group's volume settable under `parameter`; its current volume is the default
  // that ClearFloat returns to. False when the name is taken or the group is not ours.
  bool ExposeVolume(const std::string& parameter, AudioMixerGroup* group);

  // False (and nothing changes) when no parameter has that name.
  bool SetFloat(const std::string& parameter, float valueDb);
  bool GetFloat(const std::string& parameter, float& valueDb) const;
  bool ClearFloat(const std::string& parameter);

  // Linear gain of a source routed to `group`: the product of the chain's volumes.
  float Gain(const AudioMixerGroup* group) const;
  // Bumped on every change, so the audio system knows to re-push voice volumes.
  uint64_t revision() const { return revision_; }

  static float DbToLinear(float db);
  static float LinearToDb(float linear);

 private:
  struct Exposed {
    std::string name;
    AudioMixerGroup* group;
    float defaultDb;
  };
  const Exposed* FindParameter(const std::string& parameter) const;

  std::string name_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<Exposed> parameters_;
  uint64_t revision_ = 0;
};

}  // namespace engine
