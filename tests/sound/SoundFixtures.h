// Test media made at test time with sox and lame in a temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace soundtest {

inline bool haveTool(const std::string& tool) {
  std::string cmd = "command -v " + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// A fresh folder under the system temp dir, removed by the destructor.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "moa-sound-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) path_ = buf.data();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline bool run(const std::string& cmd) { return std::system(cmd.c_str()) == 0; }

// A sine tone WAV of `seconds` at `rate` Hz; the folder is ours, so the paths need no quoting beyond ''.
inline bool makeWav(const std::filesystem::path& out, double seconds, int rate, int channels = 1) {
  return run("sox -q -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 '" +
             out.string() + "' synth " + std::to_string(seconds) + " sine 440 vol 0.5");
}

// 96 kbit/s: at lower rates a 22 kHz frame has no room for the tag that tells decoders the padding.
inline bool makeMp3(const std::filesystem::path& wav, const std::filesystem::path& out) {
  return run("lame --quiet -b 96 '" + wav.string() + "' '" + out.string() + "'");
}

inline std::vector<uint8_t> readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace soundtest
