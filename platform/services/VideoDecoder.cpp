/*
 * Opens a video file with FFmpeg and turns its frames into RGBA bitmaps one call at a time. Open
 * builds a complete Impl and installs it only once every step has passed; Next then pulls a frame
 * through Decode, rewinds once at the end of the stream, and scales the result to the size Open
 * chose. The demuxer, decoder, scaler, packet and frame live in Impl and are reused from call to
 * call.
 */
#include "platform/services/VideoDecoder.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

// Owns the FFmpeg objects. The pointers start null and the free functions accept null, so an Impl
// abandoned halfway through Open still cleans up properly.
struct VideoDecoder::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  int outWidth = 0;
  int outHeight = 0;
  double timeBase = 0.0;
  bool draining = false;

  ~Impl() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  bool Rewind() {
    if (av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // A drained decoder takes no more packets until it is flushed; the flush also discards frames
    // from before the seek.
    avcodec_flush_buffers(codec);
    draining = false;
    return true;
  }

  // The next decoded frame in `frame`: 1, end of stream: 0, error: < 0.
  int Decode() {
    // Asks for a frame before feeding a packet, since one packet may yield no frame or several.
    // EAGAIN means the decoder needs more input.
    while (true) {
      int rc = avcodec_receive_frame(codec, frame);
      if (rc == 0) return 1;
      if (rc == AVERROR_EOF) return 0;
      if (rc != AVERROR(EAGAIN)) return rc;
      if (draining) return 0;
      rc = av_read_frame(format, packet);
      if (rc == AVERROR_EOF) {
        draining = true;
        // A null packet tells the decoder that input has ended, so it releases the frames it was
        // holding back for reordering.
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (rc < 0) return rc;
      // Packets of other streams, such as audio, are read and dropped; the unref is needed for
      // both kinds.
      if (packet->stream_index == stream) rc = avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
      if (rc < 0 && rc != AVERROR(EAGAIN)) return rc;
    }
  }
};

VideoDecoder::VideoDecoder() = default;
// Defined here because unique_ptr can only delete Impl where the type is complete.
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::isOpen() const { return impl_ != nullptr; }

double VideoDecoder::duration() const {
  if (!impl_ || impl_->format->duration <= 0) return 0.0;
  // FFmpeg counts the duration in microseconds: 2500000 becomes 2.5 s.
  return static_cast<double>(impl_->format->duration) / AV_TIME_BASE;
}

double VideoDecoder::frameInterval() const {
  if (!impl_) return 1.0 / 30.0;
  const AVRational rate = impl_->format->streams[impl_->stream]->avg_frame_rate;
  const double fps = rate.den > 0 ? av_q2d(rate) : 0.0;
  // An unknown rate, or one outside 1 to 240 frames a second, falls back to 1/30; 25 frames a
  // second gives 0.04.
  return fps >= 1.0 && fps <= 240.0 ? 1.0 / fps : 1.0 / 30.0;
}

bool VideoDecoder::Open(const std::string& path, int maxSide, std::string& error) {
  // The previous video is closed first, so a failed Open leaves nothing open.
  impl_.reset();
  av_log_set_level(AV_LOG_QUIET);  // failures come back as `error`
  auto impl = std::make_unique<Impl>();
  // Only local files: "file:" keeps FFmpeg from reading the name as another protocol.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  int rc = avformat_open_input(&impl->format, ("file:" + path).c_str(), nullptr, &options);
  // avformat_open_input leaves the options it did not use in the dictionary, which stays the
  // caller's to free on success or failure.
  av_dict_free(&options);
  if (rc < 0) {
    error = "cannot open the video: " + AvError(rc);
    return false;
  }
  if ((rc = avformat_find_stream_info(impl->format, nullptr)) < 0) {
    error = "no stream information: " + AvError(rc);
    return false;
  }
  const AVCodec* decoder = nullptr;
  impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (impl->stream < 0 || !decoder) {
    error = "no video stream";
    return false;
  }
  AVStream* st = impl->format->streams[impl->stream];
  const int w = st->codecpar->width, h = st->codecpar->height;
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
    error = "video of " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
    return false;
  }
  impl->codec = avcodec_alloc_context3(decoder);
  if (!impl->codec || avcodec_parameters_to_context(impl->codec, st->codecpar) < 0 ||
      (rc = avcodec_open2(impl->codec, decoder, nullptr)) < 0) {
    error = "cannot start the decoder";
    return false;
  }
  // Shrinks but never enlarges, keeping the proportions: 1920x1080 with maxSide 960 scales by 0.5
  // to 960x540. The floor of 1 keeps a very thin video from losing a side.
  const double scale = std::min(1.0, static_cast<double>(maxSide) / std::max(w, h));
  impl->outWidth = std::max(1, static_cast<int>(w * scale));
  impl->outHeight = std::max(1, static_cast<int>(h * scale));
  impl->timeBase = av_q2d(st->time_base);
  impl->packet = av_packet_alloc();
  impl->frame = av_frame_alloc();
  impl_ = std::move(impl);
  return true;
}

bool VideoDecoder::Next(Bitmap& out, double& seconds, std::string& error) {
  if (!impl_) {
    error = "no video open";
    return false;
  }
  Impl& d = *impl_;
  int rc = d.Decode();
  if (rc == 0) {  // the end: loop
    if (!d.Rewind()) {
      error = "cannot loop the video";
      return false;
    }
    // Tried only once after the rewind, so a stream with no frames ends in an error instead of
    // looping forever.
    rc = d.Decode();
  }
  if (rc <= 0) {
    error = rc == 0 ? "the video has no frames" : "decoding failed: " + AvError(rc);
    return false;
  }
  AVFrame* f = d.frame;
  // Reuses the scaler while its parameters stay the same and rebuilds it if the frame size or
  // pixel format changes mid-stream; the output size stays fixed.
  d.scaler = sws_getCachedContext(d.scaler, f->width, f->height,
                                  static_cast<AVPixelFormat>(f->format), d.outWidth, d.outHeight,
                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!d.scaler) {
    error = "cannot convert the video's pixels";
    return false;
  }
  out.width = d.outWidth;
  out.height = d.outHeight;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
  int strides[4] = {out.width * 4, 0, 0, 0};
  sws_scale(d.scaler, f->data, f->linesize, 0, f->height, planes, strides);
  const int64_t pts = f->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : f->best_effort_timestamp;
  // Timestamps count in the stream's time base: 180000 ticks of 1/90000 s are 2.0 s. A frame
  // without one counts as 0.
  seconds = pts * d.timeBase;
  av_frame_unref(f);
  return true;
}

}  // namespace engine
