/*
 * Produces mono placeholder sounds and writes them through libsndfile. SoundMaker::make
 * synthesises clicks and tones directly; a narration goes to the narration method, which has speak
 * run espeak-ng into a temporary file and reads the samples back. When speech is not available or
 * fails at some step, narration falls back to a wavering tone of similar length. The sample rate
 * travels with the samples, because speech keeps the rate of its file while synthesised sound uses
 * kRate.
 */
#include "SoundMaker.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace artgen {

namespace {

constexpr int kRate = 22050;

// Tries the PATH folders in order and returns the first hit, or an empty path, which the class
// reads as "no speech".
std::filesystem::path findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    // An empty PATH entry would leave a bare relative name to be looked up in the working
    // directory; `end > start` skips it.
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// A soft tone with short fades; `syllables` > 0 adds a speech-like rise and fall at that rate.
std::vector<float> tone(double seconds, double hz, double gain, double syllables) {
  size_t n = static_cast<size_t>(seconds * kRate);
  std::vector<float> out(n);
  // The fade lasts 10 ms, or a quarter of a very short sound. At one second that is 220.5 of 22050
  // samples, so sample 110 plays at about half strength. The fades keep the ends from clicking,
  // and the max with 1.0 below avoids dividing by zero.
  double fade = std::min(0.01 * kRate, n / 4.0);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = std::min({1.0, static_cast<double>(i) / std::max(fade, 1.0),
                           static_cast<double>(n - i) / std::max(fade, 1.0)});
    // The factor swings between 0.1 and 1.0, so the tone dips but does not fall silent or change
    // sign.
    if (syllables > 0) env *= 0.55 + 0.45 * std::sin(2 * M_PI * syllables * t);
    out[i] = static_cast<float>(gain * env * std::sin(2 * M_PI * hz * t));
  }
  return out;
}

std::vector<float> click(double hz) {
  // 40 ms is about 882 samples. By then exp(-120 * t) has fallen to about 0.008, so the click
  // needs no fade at its end.
  size_t n = static_cast<size_t>(0.04 * kRate);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    out[i] = static_cast<float>(0.6 * std::exp(-t * 120) * std::sin(2 * M_PI * hz * t));
  }
  return out;
}

// Case-blind, as the listing's check.
bool endsWith(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
  }
  return true;
}

bool hasHangul(const std::string& utf8) {
  // Writing the bound as `i + 2` avoids an unsigned wrap on short texts and asks for room for a
  // whole three-byte character.
  for (size_t i = 0; i + 2 < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xEA && c <= 0xED) return true;  // U+AC00..U+D7A3 start with EA..ED
  }
  return false;
}

}  // namespace

void writeSound(const std::filesystem::path& out, const std::vector<float>& samples, int rate) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  // The extension alone picks the format, whatever its case; anything but ".mp3" is written as
  // WAV.
  bool mp3 = endsWith(out.string(), ".mp3");
  info.format = mp3 ? (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  std::filesystem::create_directories(out.parent_path());
  SNDFILE* f = sf_open(out.c_str(), SFM_WRITE, &info);
  if (!f) throw std::runtime_error(std::string("sound not written: ") + sf_strerror(nullptr));
  sf_count_t written = sf_write_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  // The file is closed before the count is checked, so the handle is released even when the write
  // fell short. With one channel, the item count equals the number of samples.
  sf_close(f);
  if (written != static_cast<sf_count_t>(samples.size()))
    throw std::runtime_error("sound not written in full");
}

SoundMaker::SoundMaker(bool allowSpeech) {
  // The search runs once, here; an empty `espeak_` sends every narration to the tone.
  if (allowSpeech) espeak_ = findProgram("espeak-ng");
}

bool SoundMaker::speak(const SoundItem& item, const std::filesystem::path& wav) {
  std::string voice = !item.voice.empty() ? item.voice : hasHangul(item.text) ? "ko" : "en";
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  pid_t pid = fork();
  if (pid < 0) {
    close(pipeFds[0]), close(pipeFds[1]);
    return false;
  }
  if (pid == 0) {
    dup2(pipeFds[0], STDIN_FILENO);
    // The child must drop its own copy of the write end, or its standard input would never reach
    // the end of the text.
    close(pipeFds[0]), close(pipeFds[1]);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, STDOUT_FILENO), dup2(devnull, STDERR_FILENO);
    // The text comes on standard input, so that nothing in it is read as an option.
    const char* argv[] = {"espeak-ng", "-v",      voice.c_str(), "-s",        "150",  "-b",
                          "1",         "--stdin", "-w",          wav.c_str(), nullptr};
    execv(espeak_.c_str(), const_cast<char* const*>(argv));
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the parent, and the non-zero status makes speak return false.
    _exit(127);
  }
  close(pipeFds[0]);
  const char* p = item.text.data();
  size_t left = item.text.size();
  while (left > 0) {
    // A pipe may take only part of the text at once, so the loop moves on by what was accepted.
    ssize_t n = write(pipeFds[1], p, left);
    if (n <= 0) break;
    p += n, left -= static_cast<size_t>(n);
  }
  // Closing the write end marks the end of the text. It must come before waitpid, or the child
  // would wait for more input while the parent waits for the child.
  close(pipeFds[1]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  std::error_code ec;
  // A plain WAV header takes 44 bytes, so a larger file holds samples. On failure file_size
  // returns the largest value, which would pass the comparison; `ec` is therefore tested after it.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::file_size(wav, ec) > 44 && !ec;
}

std::string SoundMaker::make(const SoundItem& item, const std::filesystem::path& out) {
  switch (item.kind) {
    case SoundItem::Kind::Click:
      // A frequency of zero or less selects the default of the kind.
      writeSound(out, click(item.frequency > 0 ? item.frequency : 1500), kRate);
      return "click";
    case SoundItem::Kind::Tone:
      writeSound(
          out,
          tone(item.duration > 0 ? item.duration : 1.0, item.frequency > 0 ? item.frequency : 440, 0.4, 0),
          kRate);
      return "tone";
    case SoundItem::Kind::Narration:
      break;
  }
  std::string how;
  // narration overwrites this with the rate of the samples it returns; writing speech at another
  // rate would change its pitch and length.
  int rate = kRate;
  std::vector<float> samples = narration(item, &rate, &how);
  writeSound(out, samples, rate);
  return how;
}

std::vector<float> SoundMaker::narration(const SoundItem& item, int* rate, std::string* how) {
  if (!espeak_.empty()) {
    char tmpl[] = "/tmp/moa-speech-XXXXXX";
    // mkstemp creates the file and fills in the X's, so `tmpl` has to be a writable array. The
    // descriptor is closed at once, since espeak-ng writes by path.
    int fd = mkstemp(tmpl);
    if (fd >= 0) {
      ::close(fd);
      std::filesystem::path tmp = tmpl;
      bool spoken = speak(item, tmp);
      SF_INFO info{};
      SNDFILE* f = spoken ? sf_open(tmp.c_str(), SFM_READ, &info) : nullptr;
      std::vector<float> samples;
      if (f && info.channels == 1 && info.frames > 0) {
        samples.resize(static_cast<size_t>(info.frames));
        sf_count_t got = sf_readf_float(f, samples.data(), info.frames);
        // Trims the buffer to the frames really read; an error count becomes zero and leads to the
        // tone.
        samples.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0)));
      }
      if (f) sf_close(f);
      std::error_code ec;
      // The temporary file goes whether or not speech worked, and a failed removal does not throw.
      std::filesystem::remove(tmp, ec);
      if (!samples.empty()) {
        *rate = info.samplerate;
        if (how) *how = "spoken";
        return samples;
      }
    }
  }
  // The listed duration counts only here; real speech keeps its own length. Ten Hangul syllables
  // without a duration give 0.4 + 10 * 0.22 = 2.6 s.
  double seconds = item.duration > 0 ? item.duration : estimateSpeechSeconds(item.text);
  *rate = kRate;
  if (how) *how = "tone in place of speech";
  return tone(seconds, item.frequency > 0 ? item.frequency : 330, 0.3, 4);
}

}  // namespace artgen
