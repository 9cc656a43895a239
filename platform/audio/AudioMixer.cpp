/*
 * Keeps a tree of volume groups in a flat list, the master first, with named parameters bound to
 * them. Each group is allocated on its own, so pointers held as parents, in parameters or by
 * callers survive the list growing. Changes to volumes raise revision_, which lets a source notice
 * them by comparing one number.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
  groups_.push_back(
      std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", this, nullptr, 0.0f)));
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent, float volumeDb) {
  // A parent from another mixer is replaced too, so every chain that Gain climbs stays within one
  // mixer.
  if (!parent || parent->audioMixer() != this) parent = master();
  volumeDb = std::clamp(volumeDb, kMinDb, kMaxDb);
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(
      new AudioMixerGroup(std::move(name), this, parent, volumeDb)));
  ++revision_;
  return groups_.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
  for (auto& g : groups_)
    if (g->name() == name) return g.get();
  return nullptr;
}

bool AudioMixer::ExposeVolume(const std::string& parameter, AudioMixerGroup* group) {
  if (!group || group->audioMixer() != this || FindParameter(parameter)) return false;
  parameters_.push_back({parameter, group, group->volumeDb()});
  return true;
}

const AudioMixer::Exposed* AudioMixer::FindParameter(const std::string& parameter) const {
  for (auto& p : parameters_)
    if (p.name == parameter) return &p;
  return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float valueDb) {
  const Exposed* p = FindParameter(parameter);
  if (!p) return false;
  // NaN would pass through the clamp, so it means the default instead.
  if (std::isnan(valueDb)) valueDb = p->defaultDb;
  float v = std::clamp(valueDb, kMinDb, kMaxDb);
  // Compared after clamping: asking for 30 on a group already at 20 leaves the revision alone.
  if (p->group->volumeDb_ != v) {
    p->group->volumeDb_ = v;
    ++revision_;
  }
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& valueDb) const {
  const Exposed* p = FindParameter(parameter);
  if (!p) return false;
  valueDb = p->group->volumeDb();
  return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
  const Exposed* p = FindParameter(parameter);
  if (!p) return false;
  return SetFloat(parameter, p->defaultDb);
}

float AudioMixer::Gain(const AudioMixerGroup* group) const {
  float gain = 1.0f;
  // Gains multiply where decibels would add: -20 under a master at -20 gives 0.1 * 0.1 = 0.01. A
  // null group leaves the gain at 1.
  for (const AudioMixerGroup* g = group; g; g = g->parent()) gain *= DbToLinear(g->volumeDb());
  return gain;
}

float AudioMixer::DbToLinear(float db) {
  // The formula would still give 0.0001 at -80, so the floor is made true silence.
  if (db <= kMinDb) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDb(float linear) {
  if (!(linear > 0.0f)) return kMinDb;
  return std::clamp(20.0f * std::log10(linear), kMinDb, kMaxDb);
}

}  // namespace engine
