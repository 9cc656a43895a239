/*
 * Plays one main voice and a list of overlapping one-shots, and mirrors each change to the audio
 * back end by voice id. Starting a voice takes an id from the audio system, records the voice
 * here, has the system track this source and then tells the back end to play. Advance moves the
 * playback clocks and decides when voices end. Volume changes go through PushVolumes, which
 * remembers what was last sent so that unchanged values are not sent again.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
// Finds the system without creating it: during shutdown nothing new should appear.
AudioSystem* FindAudio() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<AudioSystem>() : nullptr;
}
}  // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  StopMain();
  // Only the main voice ends; one-shots hold their own clips and play on.
  pendingTime_ = 0.0f;
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool value) {
  if (loop_ == value) return;
  loop_ = value;
  // Loop applies to the main voice alone; one-shots run once whatever loop_ says.
  if (main_)
    if (AudioSystem* audio = FindAudio()) audio->backend().SetLoop(main_->id, value);
}

void AudioSource::SetVolume(float value) {
  volume_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  PushVolumes();
}

void AudioSource::SetPitch(float value) {
  float p = std::isnan(value) ? 1.0f : std::clamp(value, -3.0f, 3.0f);
  if (p == pitch_) return;
  pitch_ = p;
  if (AudioSystem* audio = FindAudio()) {
    if (main_) audio->backend().SetPitch(main_->id, p);
    for (auto& v : oneShots_) audio->backend().SetPitch(v.id, p);
  }
}

void AudioSource::SetMute(bool value) {
  mute_ = value;
  PushVolumes();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
  output_ = group;
  PushVolumes();
}

// Multiplies the factors as linear gains: volume 0.5, scale 0.5, group gain 0.5 and master 1 give
// 0.125. Mute overrides them all.
float AudioSource::EffectiveVolume(float scale) const {
  if (mute_) return 0.0f;
  float gain = volume_ * std::max(0.0f, scale);
  if (AudioMixerGroup* g = output_.get()) gain *= g->audioMixer()->Gain(g);
  if (AudioSystem* audio = FindAudio()) gain *= audio->masterVolume();
  return gain;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  if (!clip_) return;
  // An existing main voice, even a paused one, restarts from 0. Otherwise playback begins where
  // SetTime left pendingTime_, which is used once and then cleared.
  float at = main_ ? 0.0f : pendingTime_;
  pendingTime_ = 0.0f;
  StartMain(at);
}

void AudioSource::StartMain(float at) {
  StopMain();
  AudioSystem& audio = AudioSystem::Current();
  Voice v;
  v.id = audio.NewVoiceId();
  v.clip = clip_;
  v.time = at;
  v.sentVolume = EffectiveVolume();
  AudioVoice out;
  out.id = v.id;
  out.clip = clip_;
  out.sourceId = InstanceId();
  out.sourceName = gameObject()->name();
  out.volume = v.sentVolume;
  out.pitch = pitch_;
  out.loop = loop_;
  out.startTime = at;
  main_ = std::move(v);
  audio.Track(this);
  audio.backend().Play(out);
}

// Voices keep their ids across the move, so later Stop or SetVolume calls still find them. Each
// resumes at its current time with the volume last sent.
void AudioSource::MoveVoices(AudioBackend& from, AudioBackend& to) {
  auto move = [&](const Voice& v, bool oneShot) {
    from.Stop(v.id);
    AudioVoice out;
    out.id = v.id;
    out.clip = v.clip;
    out.sourceId = InstanceId();
    out.sourceName = gameObject()->name();
    out.volume = v.sentVolume;
    out.pitch = pitch_;
    out.loop = !oneShot && loop_;
    out.oneShot = oneShot;
    out.startTime = v.time;
    to.Play(out);
    // AudioVoice carries no paused flag, so the pause has to follow Play.
    if (v.paused) to.SetPaused(v.id, true);
  };
  if (main_) move(*main_, false);
  for (const Voice& v : oneShots_) move(v, true);
}

void AudioSource::StopMain() {
  if (!main_) return;
  // The id is copied out because reset destroys the voice that holds it.
  uint64_t id = main_->id;
  main_.reset();
  if (AudioSystem* audio = FindAudio()) audio->backend().Stop(id);
}

void AudioSource::Stop() {
  StopMain();
  pendingTime_ = 0.0f;
  // The list is taken out and cleared before the back end is called, so the one-shots are gone
  // here even when no audio system is found.
  auto shots = std::move(oneShots_);
  oneShots_.clear();
  if (AudioSystem* audio = FindAudio())
    for (auto& v : shots) audio->backend().Stop(v.id);
}

void AudioSource::Pause() {
  if (!main_ || main_->paused) return;
  main_->paused = true;
  if (AudioSystem* audio = FindAudio()) audio->backend().SetPaused(main_->id, true);
}

void AudioSource::UnPause() {
  if (!main_ || !main_->paused) return;
  main_->paused = false;
  if (AudioSystem* audio = FindAudio()) audio->backend().SetPaused(main_->id, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("PlayOneShot was called with a null AudioClip.");
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  AudioSystem& audio = AudioSystem::Current();
  Voice v;
  v.id = audio.NewVoiceId();
  v.clip = clip;
  v.scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
  v.sentVolume = EffectiveVolume(v.scale);
  AudioVoice out;
  out.id = v.id;
  out.clip = std::move(clip);
  out.sourceId = InstanceId();
  out.sourceName = gameObject()->name();
  out.volume = v.sentVolume;
  out.pitch = pitch_;
  out.oneShot = true;
  oneShots_.push_back(std::move(v));
  audio.Track(this);
  audio.backend().Play(out);
}

// An idle source only stores the position for the next Play. A live voice is replaced by a new
// one, with a new id, starting at t, and its pause is put back afterwards.
void AudioSource::SetTime(float seconds) {
  float len = clip_ ? clip_->length() : 0.0f;
  float t = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, len);
  if (!main_) {
    pendingTime_ = t;
    return;
  }
  bool paused = main_->paused;
  StartMain(t);
  if (paused) Pause();
}

// Returns whether a voice is left. Time moves by the size of the pitch, so at pitch -2 a 0.1 s
// frame adds 0.2 s, and at 0 nothing progresses. Pausing holds the main voice only.
bool AudioSource::Advance(float dt, AudioBackend& backend) {
  float step = dt * std::abs(pitch_);
  if (main_ && !main_->paused) {
    float len = main_->clip->length();
    main_->time += step;
    if (main_->time >= len) {
      if (loop_ && len > 0.0f) {
        // Keeps the overshoot: in a 2 s clip, 2.2 wraps to 0.2.
        main_->time = std::fmod(main_->time, len);
      } else if (!loop_) {
        uint64_t id = main_->id;
        main_.reset();
        pendingTime_ = 0.0f;
        backend.Stop(id);
      } else {
        // A looping clip of zero length stays at 0, since fmod by zero would give NaN.
        main_->time = 0.0f;
      }
    }
  }
  for (auto it = oneShots_.begin(); it != oneShots_.end();) {
    it->time += step;
    if (it->time >= it->clip->length()) {
      backend.Stop(it->id);
      it = oneShots_.erase(it);
    } else {
      ++it;
    }
  }
  return main_ || !oneShots_.empty();
}

// Compares master volume, group and mixer revision with those noted by the last PushVolumes; a
// mismatch means the sent volumes may be stale. The revision is compared only when a group is set.
bool AudioSource::VolumesCurrent(float masterVolume) const {
  if (!pushed_ || pushedMaster_ != masterVolume) return false;
  const AudioMixerGroup* g = output_.get();
  return g == pushedGroup_ && (!g || g->audioMixer()->revision() == pushedRevision_);
}

void AudioSource::PushVolumes() {
  AudioSystem* audio = FindAudio();
  if (!audio) return;
  const AudioMixerGroup* g = output_.get();
  pushed_ = true;
  pushedGroup_ = g;
  pushedRevision_ = g ? g->audioMixer()->revision() : 0;
  pushedMaster_ = audio->masterVolume();
  if (main_) {
    float v = EffectiveVolume();
    // Skips calls that change nothing, such as a new volume on a muted source, where both results
    // are 0.
    if (v != main_->sentVolume) {
      main_->sentVolume = v;
      audio->backend().SetVolume(main_->id, v);
    }
  }
  for (auto& shot : oneShots_) {
    float v = EffectiveVolume(shot.scale);
    if (v != shot.sentVolume) {
      shot.sentVolume = v;
      audio->backend().SetVolume(shot.id, v);
    }
  }
}

// Runs on each enabling, so a source with playOnAwake_ starts again after being disabled;
// OnDisable has stopped its voices and cleared pendingTime_ by then.
void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
