// An HLS stream made by ffmpeg at test time (2-second segments, with audio), shared by a test program.
#pragma once

#include <memory>
#include <string>

#include "tests/support/Process.h"

namespace moa::test {

struct HlsStream {
  std::string dir;       // holds playlist.m3u8 and seg*.ts
  double seconds = 0;    // length asked of ffmpeg
};

// Makes (once per program) a stream of `seconds` at `width` x `height`; null when ffmpeg or its
// libx264/aac encoders are missing (the message says why).
inline const HlsStream* hlsStream(std::string& why, double seconds = 6, int width = 320, int height = 240) {
  static std::unique_ptr<TempDir> dir;
  static std::unique_ptr<HlsStream> stream;
  static std::string failure;
  if (stream || !failure.empty()) {
    why = failure;
    return stream.get();
  }
  if (findProgram("ffmpeg").empty()) {
    failure = why = "ffmpeg is not installed";
    return nullptr;
  }
  dir = std::make_unique<TempDir>();
  std::string size = std::to_string(width) + "x" + std::to_string(height);
  std::string t = std::to_string(seconds);
  int rc = runProgram({"ffmpeg", "-y", "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                       "testsrc2=size=" + size + ":rate=25", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100",
                       "-t", t, "-c:v", "libx264", "-preset", "ultrafast", "-g", "50", "-keyint_min", "50",
                       "-sc_threshold", "0", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "64k", "-f", "hls",
                       "-hls_time", "2", "-hls_playlist_type", "vod", "-hls_segment_filename",
                       dir->path() + "/seg%d.ts", dir->path() + "/playlist.m3u8"},
                      60000, dir->path() + "/ffmpeg.log");
  if (rc != 0) {
    failure = why = "ffmpeg could not make the HLS stream (exit " + std::to_string(rc) + ", see " + dir->path() +
                    "/ffmpeg.log)";
    return nullptr;
  }
  stream = std::make_unique<HlsStream>(HlsStream{dir->path(), seconds});
  return stream.get();
}

}  // namespace moa::test
