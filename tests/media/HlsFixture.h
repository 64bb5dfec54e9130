// An HLS stream made by ffmpeg at test time (2-second segments, with audio), shared by a test program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace moa::test {

// Handed out as a pointer into storage that lasts as long as the program, so callers must not free
// it.
struct HlsStream {
  std::string dir;     // holds playlist.m3u8 and seg*.ts
  double seconds = 0;  // length asked of ffmpeg
};

namespace detail {

// What one maker made, kept for the program's life.
struct MadeStream {
  // Keeping the TempDir here keeps its files. Were it local to makeOnce, the folder would be gone
  // before a test could open the playlist.
  std::unique_ptr<TempDir> dir;
  std::unique_ptr<HlsStream> stream;
  // After the first attempt either this or `stream` is set, not both, and that is how makeOnce
  // knows it has already run.
  std::string failure;
};

// Runs ffmpeg once with `argv(folder)` into a fresh folder and keeps what it made (or why it could not).
inline const HlsStream* makeOnce(MadeStream& made, std::string& why, double seconds, const std::string& what,
                                 const std::function<std::vector<std::string>(const std::string&)>& argv) {
  // Failures are remembered like successes, so ffmpeg is not started again for each test that
  // needs the stream. On a repeated success `why` is overwritten with the empty failure text.
  if (made.stream || !made.failure.empty()) {
    why = made.failure;
    return made.stream.get();
  }
  if (findProgram("ffmpeg").empty()) {
    made.failure = why = "ffmpeg is not installed";
    return nullptr;
  }
  made.dir = std::make_unique<TempDir>();
  const std::string& dir = made.dir->path();
  int rc = runProgram(argv(dir), 60000, dir + "/ffmpeg.log");
  if (rc != 0) {
    // The message can point at the log because made.dir still holds the folder.
    made.failure = why =
        "ffmpeg could not make " + what + " (exit " + std::to_string(rc) + ", see " + dir + "/ffmpeg.log)";
    return nullptr;
  }
  // Set only after ffmpeg ended with 0, so a half-written stream is never handed out.
  made.stream = std::make_unique<HlsStream>(HlsStream{dir, seconds});
  return made.stream.get();
}

}  // namespace detail

// Makes (once per program) a stream of `seconds` at `width` x `height`; null when ffmpeg or its
// libx264/aac encoders are missing (the message says why).
inline const HlsStream* hlsStream(std::string& why, double seconds = 6, int width = 320, int height = 240) {
  // A static in an inline function is one object for the whole program, even when several source
  // files include this header. The first call therefore fixes length and size: after
  // hlsStream(why, 6), a call asking for 10 seconds gets the 6-second stream, and its `seconds`
  // says 6.
  static detail::MadeStream made;
  std::string size = std::to_string(width) + "x" + std::to_string(height);
  std::string t = std::to_string(seconds);
  // The captures are by reference, which holds because makeOnce calls this before it returns and
  // does not keep it.
  return detail::makeOnce(made, why, seconds, "the HLS stream", [&](const std::string& dir) {
    // Segments can begin only at key frames, so the encoder is set to match the 2-second cut: 50
    // frames at 25 a second is one key frame every 2 seconds, and a scene threshold of 0 adds none
    // in between. Six seconds thus give seg0.ts to seg2.ts. Both sources are endless, so -t,
    // placed after the inputs, is what ends the run.
    return std::vector<std::string>{"ffmpeg",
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
                                    dir + "/seg%d.ts",
                                    dir + "/playlist.m3u8"};
  });
}

// A master playlist (master.m3u8) of two variants, 320 x 240 and 160 x 120, `seconds` long.
inline const HlsStream* hlsVariants(std::string& why, double seconds = 4) {
  // Separate from the one in hlsStream, so either stream can be made, or fail, without affecting
  // the other. Here too the first call decides the length.
  static detail::MadeStream made;
  return detail::makeOnce(made, why, seconds, "the variant streams", [&](const std::string& dir) {
    // The picture is split in two: [a] keeps 320x240 and [b] is scaled to 160x120, at 400k and
    // 150k. The one sound source is mapped twice because the stream map pairs each video with an
    // audio track of its own. "%v" becomes the variant's number, giving v0/playlist.m3u8 and
    // v1/playlist.m3u8 with their segments beside them, so players should be given master.m3u8 and
    // there is no playlist.m3u8 directly in `dir`.
    return std::vector<std::string>{"ffmpeg",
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
                                    dir + "/v%v/seg%d.ts",
                                    dir + "/v%v/playlist.m3u8"};
  });
}

}  // namespace moa::test
