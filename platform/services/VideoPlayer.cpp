/*
 * Plays a video by publishing its frames as a live texture under a name unique to the player.
 * Prepare opens the file and shows the first frame, Play starts the timing, and each Update adds
 * the elapsed unscaled time to `clock_` and shows frames until it catches up with `nextFrame_`.
 * Play does nothing until Prepare has succeeded.
 */
#include "platform/services/VideoPlayer.h"

#include "platform/core/Time.h"
#include "platform/render/LiveTextures.h"
#include "platform/services/VideoDecoder.h"

namespace engine {

namespace {
uint64_t NextPlayerId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

VideoPlayer::VideoPlayer() : texture_("live:video/" + std::to_string(NextPlayerId())) {}

VideoPlayer::~VideoPlayer() { LiveTextures::Remove(texture_); }

void VideoPlayer::AddPrepareCompleted(std::function<void(VideoPlayer&)> listener) {
  prepared_listeners_.push_back(std::move(listener));
}

void VideoPlayer::AddErrorReceived(std::function<void(VideoPlayer&, const std::string&)> listener) {
  error_listeners_.push_back(std::move(listener));
}

void VideoPlayer::Prepare() {
  Stop();
  prepared_ = false;
  error_.clear();
  std::string path = url;
  if (path.rfind("file://", 0) == 0) path = path.substr(7);
  auto decoder = std::make_unique<VideoDecoder>();
  Bitmap first;
  double at = 0.0;
  if (!decoder->Open(path, maxSide, error_) || !decoder->Next(first, at, error_)) {
    // Walks a copy, so a listener may add another without invalidating the loop.
    for (auto& l : std::vector(error_listeners_)) l(*this, error_);
    return;
  }
  decoder_ = std::move(decoder);
  LiveTextures::Set(texture_, std::move(first));
  ++framesShown_;
  lastPts_ = at;
  nextFrame_ = at + decoder_->frameInterval();
  clock_ = at;
  prepared_ = true;
  for (auto& l : std::vector(prepared_listeners_)) l(*this);
}

void VideoPlayer::Play() {
  if (!prepared_) return;
  playing_ = true;
  // Restarts the measurement, so time spent stopped is not counted as playing time.
  lastTime_ = Time::unscaledTimeAsDouble();
}

void VideoPlayer::Stop() {
  playing_ = false;
  clock_ = 0.0;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake && prepared_) Play();
}

bool VideoPlayer::ShowNext() {
  Bitmap frame;
  double at = 0.0;
  std::string error;
  if (!decoder_->Next(frame, at, error)) {
    playing_ = false;
    error_ = error;
    return false;
  }
  // Without this the clock would stay ahead after a loop: going from 9.96 to 0.0 would leave every
  // following frame overdue, and Update would rush through them.
  if (at < lastPts_) clock_ = at;  // looped back to the start
  lastPts_ = at;
  nextFrame_ = at + decoder_->frameInterval();
  LiveTextures::Set(texture_, std::move(frame));
  ++framesShown_;
  return true;
}

void VideoPlayer::Update() {
  if (!playing_ || !decoder_) return;
  const double now = Time::unscaledTimeAsDouble();
  clock_ += now - lastTime_;
  lastTime_ = now;
  // At most a few frames a tick, so a long hitch does not turn into a decoding burst.
  for (int i = 0; i < 4 && clock_ >= nextFrame_; ++i)
    if (!ShowNext()) return;
}

void VideoPlayer::OnDestroy() { LiveTextures::Remove(texture_); }

}  // namespace engine
