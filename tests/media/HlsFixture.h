// An HLS stream made by ffmpeg at test time (2-second segments, with audio), shared by a test program.
#pragma once

#include <memory>
#include <string>

#include "tests/support/Process.h"

namespace moa::test {

struct HlsStream {
  std::string dir;     // holds playlist.m3u8 and seg*.ts
  double seconds = 0;  // length asked of ffmpeg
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
  int rc = runProgram({"ffmpeg",
                       "-y",
                       "-hide_banner",
                       "-loglevel",
                       "error",
                       "-f",
                       "lavfi",
                       "-i",
                       "testsrc2=size=" + size + ":rate=25",
                       "-f",
                       "lavfi",
                       "-i",
                       "sine=frequency=440:sample_rate=44100",
                       "-t",
                       t,
                       "-c:v",
                       "libx264",
                       "-preset",
                       "ultrafast",
                       "-g",
                       "50",
                       "-keyint_min",
                       "50",
                       "-sc_threshold",
                       "0",
                       "-pix_fmt",
                       "yuv420p",
                       "-c:a",
                       "aac",
                       "-b:a",
                       "64k",
                       "-f",
                       "hls",
                       "-hls_time",
                       "2",
                       "-hls_playlist_type",
                       "vod",
                       "-hls_segment_filename",
                       dir->path() + "/seg%d.ts",
                       dir->path() + "/playlist.m3u8"},
                      60000, dir->path() + "/ffmpeg.log");
  if (rc != 0) {
    failure = why = "ffmpeg could not make the HLS stream (exit " + std::to_string(rc) + ", see " +
                    dir->path() + "/ffmpeg.log)";
    return nullptr;
  }
  stream = std::make_unique<HlsStream>(HlsStream{dir->path(), seconds});
  return stream.get();
}

// A master playlist (master.m3u8) of two variants, 320 x 240 and 160 x 120, `seconds` long.
inline const HlsStream* hlsVariants(std::string& why, double seconds = 4) {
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
  int rc = runProgram({"ffmpeg",
                       "-y",
                       "-hide_banner",
                       "-loglevel",
                       "error",
                       "-f",
                       "lavfi",
                       "-i",
                       "testsrc2=size=320x240:rate=25",
                       "-f",
                       "lavfi",
                       "-i",
                       "sine=frequency=440:sample_rate=44100",
                       "-t",
                       std::to_string(seconds),
                       "-filter_complex",
                       "[0:v]split=2[a][b];[b]scale=160:120[b2]",
                       "-map",
                       "[a]",
                       "-map",
                       "[b2]",
                       "-map",
                       "1:a",
                       "-map",
                       "1:a",
                       "-c:v",
                       "libx264",
                       "-preset",
                       "ultrafast",
                       "-g",
                       "50",
                       "-keyint_min",
                       "50",
                       "-sc_threshold",
                       "0",
                       "-pix_fmt",
                       "yuv420p",
                       "-b:v:0",
                       "400k",
                       "-b:v:1",
                       "150k",
                       "-c:a",
                       "aac",
                       "-b:a",
                       "64k",
                       "-f",
                       "hls",
                       "-hls_time",
                       "2",
                       "-hls_playlist_type",
                       "vod",
                       "-master_pl_name",
                       "master.m3u8",
                       "-var_stream_map",
                       "v:0,a:0 v:1,a:1",
                       "-hls_segment_filename",
                       dir->path() + "/v%v/seg%d.ts",
                       dir->path() + "/v%v/playlist.m3u8"},
                      60000, dir->path() + "/ffmpeg.log");
  if (rc != 0) {
    failure = why = "ffmpeg could not make the variant streams (exit " + std::to_string(rc) + ")";
    return nullptr;
  }
  stream = std::make_unique<HlsStream>(HlsStream{dir->path(), seconds});
  return stream.get();
}

}  // namespace moa::test
