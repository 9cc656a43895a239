#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class VideoDecoder;

// Plays a local video file, muted and looping, into a live texture (see LiveTextures) that a
// RawImage can show by name. Prepare opens the file and decodes the first frame; the
// prepare-completed listeners then run. Frames follow unscaled time.
class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  // A path, or "file:///" followed by one.
  std::string url;
  bool playOnAwake = false;
  int maxSide = 512;

  void Prepare();
  void Play();
  void Stop();
  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  // The live texture's name ("live:video/…").
  const std::string& texture() const { return texture_; }
  // Why the last Prepare failed; empty otherwise.
  const std::string& error() const { return error_; }
  uint64_t framesShown() const { return framesShown_; }

  // Called once per successful Prepare.
  void AddPrepareCompleted(std::function<void(VideoPlayer&)> listener);
  void AddErrorReceived(std::function<void(VideoPlayer&, const std::string&)> listener);

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool ShowNext();

  std::unique_ptr<VideoDecoder> decoder_;
  std::vector<std::function<void(VideoPlayer&)>> prepared_listeners_;
  std::vector<std::function<void(VideoPlayer&, const std::string&)>> error_listeners_;
  std::string texture_;
  std::string error_;
  bool prepared_ = false;
  bool playing_ = false;
  double clock_ = 0.0;      // seconds into the current loop
  double nextFrame_ = 0.0;  // when the frame after the one shown is due
  double lastPts_ = 0.0;    // time of the frame shown
  double lastTime_ = 0.0;
  uint64_t framesShown_ = 0;
};

}  // namespace engine
