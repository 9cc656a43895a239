/*
 * Turns the calls a back end receives into a log of records, and keeps a table of live voices
 * beside it. Play enters a voice in the table and Stop takes it out; calls for an id the table
 * does not hold change nothing and leave no record. Clearing the log leaves the table alone, so
 * live voices can still be queried afterwards.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {
// Zero when no engine is current, so records can be made without one.
double Now() { return Engine::HasCurrent() ? Engine::Current().clock().unscaledTime : 0.0; }
}  // namespace

// Copies the names and volume out of `live`, so a change to the voice must come before this call
// to show in the record.
void NullAudioBackend::Add(AudioRecord::Kind kind, uint64_t voice, const Live* live) {
  AudioRecord r{kind, voice, live ? live->clip : "", live ? live->source : ""};
  r.volume = live ? live->volume : 0.0f;
  r.time = Now();
  records_.push_back(std::move(r));
}

void NullAudioBackend::Play(const AudioVoice& voice) {
  Live live{voice.clip ? voice.clip->name() : "", voice.sourceName, voice.volume};
  // An id that is already live is replaced, and the new entry starts unpaused.
  active_[voice.id] = live;
  AudioRecord r{AudioRecord::Kind::Play, voice.id, live.clip, live.source};
  r.volume = voice.volume;
  r.pitch = voice.pitch;
  r.loop = voice.loop;
  r.oneShot = voice.oneShot;
  r.time = Now();
  records_.push_back(std::move(r));
}

void NullAudioBackend::Stop(uint64_t voiceId) {
  auto it = active_.find(voiceId);
  if (it == active_.end()) return;
  // Recorded before the erase, because Add reads the names through a pointer into this entry.
  Add(AudioRecord::Kind::Stop, voiceId, &it->second);
  active_.erase(it);
}

void NullAudioBackend::SetPaused(uint64_t voiceId, bool paused) {
  auto it = active_.find(voiceId);
  if (it == active_.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  Add(paused ? AudioRecord::Kind::Pause : AudioRecord::Kind::Resume, voiceId, &it->second);
}

void NullAudioBackend::SetVolume(uint64_t voiceId, float volume) {
  auto it = active_.find(voiceId);
  if (it == active_.end()) return;
  it->second.volume = volume;
  Add(AudioRecord::Kind::Volume, voiceId, &it->second);
}

void NullAudioBackend::SetPitch(uint64_t voiceId, float pitch) {
  auto it = active_.find(voiceId);
  if (it == active_.end()) return;
  Add(AudioRecord::Kind::Pitch, voiceId, &it->second);
  // Live holds no pitch, so the value goes straight into the record Add just appended.
  records_.back().pitch = pitch;
}

void NullAudioBackend::SetLoop(uint64_t voiceId, bool loop) {
  auto it = active_.find(voiceId);
  if (it == active_.end()) return;
  Add(AudioRecord::Kind::Loop, voiceId, &it->second);
  records_.back().loop = loop;
}

std::vector<AudioRecord> NullAudioBackend::Plays() const {
  std::vector<AudioRecord> out;
  for (auto& r : records_)
    if (r.kind == AudioRecord::Kind::Play) out.push_back(r);
  return out;
}

float NullAudioBackend::VolumeOf(uint64_t voiceId) const {
  auto it = active_.find(voiceId);
  return it == active_.end() ? -1.0f : it->second.volume;
}

bool NullAudioBackend::IsPaused(uint64_t voiceId) const {
  auto it = active_.find(voiceId);
  return it != active_.end() && it->second.paused;
}

}  // namespace engine
