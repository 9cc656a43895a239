#pragma once

#include <memory>
#include <string>

#include "platform/render/Bitmap.h"

namespace engine {

// Decodes the video stream of a local file (FFmpeg: libavformat, libavcodec, libswscale) into
// RGBA frames at most `maxSide` pixels a side, looping at the end. Audio is ignored. Only
// local files are opened: the network is never reached from here.
class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // False with `error` when the file is not a video this decoder can play.
  bool Open(const std::string& path, int maxSide, std::string& error);
  bool isOpen() const;
  // The next frame and its time in seconds from the start of the loop; false with `error`
  // when decoding fails.
  bool Next(Bitmap& frame, double& seconds, std::string& error);
  // Seconds of one loop (0 when unknown).
  double duration() const;
  // Seconds between frames (1/30 when the file does not say).
  double frameInterval() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
