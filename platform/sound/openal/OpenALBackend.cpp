#include "platform/sound/openal/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"
#include "platform/sound/LoopLink.h"
#include "platform/sound/SoundData.h"
#include "platform/sound/SoundSystem.h"

namespace platform::sound_detail {
namespace {

ALenum formatOf(const SoundData& data) { return data.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// Fills a new AL buffer with the frames of `data` from `fromFrame` on; 0 on failure.
ALuint makeBuffer(const SoundData& data, int64_t fromFrame) {
  fromFrame = std::clamp<int64_t>(fromFrame, 0, data.frames());
  const int64_t frames = data.frames() - fromFrame;
  if (frames <= 0) return 0;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const int16_t* first = data.samples().data() + fromFrame * data.channels();
  alBufferData(buffer, formatOf(data), first, static_cast<ALsizei>(frames * data.channels() * sizeof(int16_t)),
               data.sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

class OpenALBackend;

class OpenALVoice : public SoundVoice {
 public:
  OpenALVoice(OpenALBackend& backend, std::shared_ptr<const SoundData> data, ALuint source, ALuint buffer,
              ALuint ownBuffer, double startMs, int loops, std::function<void()> onEnd);
  ~OpenALVoice() override;

  double position() override;
  void setGain(double gain) override { alSourcef(source_, AL_GAIN, static_cast<ALfloat>(gain)); }
  double outputGain() override {
    ALfloat source = 0, listener = 0;
    alGetSourcef(source_, AL_GAIN, &source);
    alGetListenerf(AL_GAIN, &listener);
    return static_cast<double>(source) * listener;
  }

  // Keeps the queue of a looping voice filled; true once the last repetition has ended.
  bool poll();
  void callEnd() { onEnd_(); }
  bool ended() const { return ended_; }

 private:
  void fill();
  double playedByDevice();

  OpenALBackend& backend_;
  std::shared_ptr<const SoundData> data_;
  ALuint source_;
  ALuint buffer_;     // what plays: the shared buffer of the sound, or ownBuffer_
  ALuint ownBuffer_;  // frames from the start position on, for repetitions that start past 0
  double length_;
  double base_;       // position in the sound where buffer_ begins
  double segment_;    // length of one repetition
  bool queued_;       // repetitions go through the source's queue
  int64_t toQueue_;   // repetitions not yet queued
  int inQueue_ = 0;
  int queueTarget_ = 2;
  int64_t doneRepetitions_ = 0;
  double startMs_;
  bool ended_ = false;
  // The offset moves once per mixing period; between moves the position follows the steady clock from
  // an anchor that is set again whenever the device's offset leaves [anchor, anchor + period].
  std::chrono::steady_clock::time_point anchorAt_;
  double anchorPlayed_ = 0;  // ms played since the voice began, at anchorAt_
  std::function<void()> onEnd_;
};

class OpenALBackend : public SoundBackend {
 public:
  OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    ALCint refresh = 0;
    alcGetIntegerv(device_, ALC_REFRESH, 1, &refresh);
    periodMs_ = refresh > 0 ? 1000.0 / refresh : 20.0;
  }

  ~OpenALBackend() override {
    if (!voices_.empty()) log::warn("sound", voices_.size(), " voices outlived the OpenAL output");
    for (auto& [key, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  sound::Backend kind() const override { return sound::Backend::OpenAL; }

  std::unique_ptr<SoundVoice> start(const std::shared_ptr<const SoundData>& data, double startMs, int loops,
                                    double gain, std::function<void()> onEnd, std::string* why) override {
    const double length = data->durationMs();
    startMs = std::clamp(startMs, 0.0, length);
    const int64_t startFrame = std::llround(startMs * data->sampleRate() / 1000.0);
    if (startFrame >= data->frames()) {
      // Nothing left to play: end on the next turn, as a sound played to its end would.
      auto link = LoopLink::current();
      if (!link) {
        if (why) *why = "no loop is running";
        return nullptr;
      }
      auto voice = std::make_unique<EmptyVoice>(length);
      link->post([alive = std::weak_ptr<char>(voice->alive), fn = std::move(onEnd)] {
        if (alive.lock()) fn();
      });
      return voice;
    }
    ALuint shared = bufferFor(data);
    if (!shared) {
      if (why) *why = "cannot make an AL buffer";
      return nullptr;
    }
    ALuint own = 0;
    if (loops > 0 && startFrame > 0) {
      own = makeBuffer(*data, startFrame);
      if (!own) {
        if (why) *why = "cannot make an AL buffer";
        return nullptr;
      }
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      if (own) alDeleteBuffers(1, &own);
      if (why) *why = "no free AL source";
      return nullptr;
    }
    alSourcef(source, AL_GAIN, static_cast<ALfloat>(gain));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    auto voice = std::make_unique<OpenALVoice>(*this, data, source, shared, own, startMs, loops, std::move(onEnd));
    voices_.push_back(voice.get());
    return voice;
  }

  void setMasterGain(double gain) override { alListenerf(AL_GAIN, static_cast<ALfloat>(gain)); }

  void poll() override {
    std::vector<OpenALVoice*> ended;
    for (OpenALVoice* v : voices_) {
      if (!v->ended() && v->poll()) ended.push_back(v);
    }
    // An end handler may stop or start other voices: call each only while its voice still exists.
    for (OpenALVoice* v : ended) {
      if (std::find(voices_.begin(), voices_.end(), v) != voices_.end()) v->callEnd();
    }
    if (++polls_ % 256 == 0) sweepBuffers();
  }

  bool busy() const override {
    return std::any_of(voices_.begin(), voices_.end(), [](const OpenALVoice* v) { return !v->ended(); });
  }

  void forget(OpenALVoice* v) { voices_.erase(std::remove(voices_.begin(), voices_.end(), v), voices_.end()); }
  double periodMs() const { return periodMs_; }

 private:
  // A voice with nothing to play; it only ends.
  struct EmptyVoice : SoundVoice {
    explicit EmptyVoice(double length) : length(length) {}
    double position() override { return length; }
    void setGain(double) override {}
    double outputGain() override { return 0; }
    double length;
    std::shared_ptr<char> alive = std::make_shared<char>(0);
  };

  struct BufferEntry {
    std::weak_ptr<const SoundData> data;
    ALuint buffer;
  };

  // One AL buffer per decoded sound, made on its first play and freed once the sound is gone.
  ALuint bufferFor(const std::shared_ptr<const SoundData>& data) {
    auto it = buffers_.find(data.get());
    if (it != buffers_.end()) {
      if (it->second.data.lock() == data) return it->second.buffer;
      alDeleteBuffers(1, &it->second.buffer);  // a new sound at the address of a freed one
      buffers_.erase(it);
    }
    ALuint buffer = makeBuffer(*data, 0);
    if (buffer) buffers_[data.get()] = BufferEntry{data, buffer};
    return buffer;
  }

  void sweepBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (it->second.data.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
  }

  ALCdevice* device_;
  ALCcontext* context_;
  double periodMs_ = 20.0;
  std::unordered_map<const SoundData*, BufferEntry> buffers_;
  std::vector<OpenALVoice*> voices_;
  uint64_t polls_ = 0;
};

OpenALVoice::OpenALVoice(OpenALBackend& backend, std::shared_ptr<const SoundData> data, ALuint source, ALuint buffer,
                         ALuint ownBuffer, double startMs, int loops, std::function<void()> onEnd)
    : backend_(backend),
      data_(std::move(data)),
      source_(source),
      buffer_(ownBuffer ? ownBuffer : buffer),
      ownBuffer_(ownBuffer),
      length_(data_->durationMs()),
      base_(ownBuffer ? startMs : 0.0),
      segment_(length_ - (ownBuffer ? startMs : 0.0)),
      queued_(loops > 0),
      toQueue_(static_cast<int64_t>(loops) + 1),
      startMs_(startMs),
      onEnd_(std::move(onEnd)) {
  if (!queued_) {
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(startMs / 1000.0));
    toQueue_ = 0;
  } else {
    // Enough repetitions queued to outlast a slow turn, so that repetitions join without a gap.
    queueTarget_ = std::clamp(static_cast<int>(std::ceil(500.0 / std::max(1.0, length_ - base_))), 2, 64);
    fill();
  }
  alSourcePlay(source_);
  anchorAt_ = std::chrono::steady_clock::now();
}

OpenALVoice::~OpenALVoice() {
  backend_.forget(this);
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteSources(1, &source_);
  if (ownBuffer_) alDeleteBuffers(1, &ownBuffer_);
}

void OpenALVoice::fill() {
  while (toQueue_ > 0 && inQueue_ < queueTarget_) {
    alSourceQueueBuffers(source_, 1, &buffer_);
    --toQueue_;
    ++inQueue_;
  }
}

bool OpenALVoice::poll() {
  if (queued_) {
    // The state first: buffers counted after it include every one played before it.
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // A stopped source reports every buffer processed; the last one stays queued so the end position holds.
    if (state == AL_STOPPED && toQueue_ == 0) {
      ended_ = true;
      return true;
    }
    for (; processed > 0; --processed) {
      ALuint done = 0;
      alSourceUnqueueBuffers(source_, 1, &done);
      --inQueue_;
      ++doneRepetitions_;
    }
    fill();
    if (state == AL_STOPPED) alSourcePlay(source_);  // the queue ran dry during a long turn
    return false;
  }
  ALint state = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) {
    ended_ = true;
    return true;
  }
  return false;
}

double OpenALVoice::playedByDevice() {
  ALfloat seconds = 0;
  alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
  double offset = seconds * 1000.0;
  if (!queued_) return offset - startMs_;
  return static_cast<double>(doneRepetitions_) * segment_ + offset;
}

double OpenALVoice::position() {
  if (ended_) return length_;
  ALint state = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED && toQueue_ == 0) return length_;
  double device = playedByDevice();
  double played = device;
  if (state == AL_PLAYING) {
    auto now = std::chrono::steady_clock::now();
    const double period = backend_.periodMs();
    played = anchorPlayed_ + std::chrono::duration<double, std::milli>(now - anchorAt_).count();
    if (played < device - 1.0 || played > device + period + 1.0) {
      anchorPlayed_ = device + period / 2;
      anchorAt_ = now;
      played = anchorPlayed_;
    }
  }
  if (!queued_) return std::min(startMs_ + played, length_);
  return std::min(base_ + std::fmod(played, std::max(1.0, segment_)), length_);
}

// No sound card and no sound server: OpenAL's probing would only fill the terminal with ALSA errors.
// A driver list chosen through ALSOFT_DRIVERS is always tried.
bool nothingToPlayOn() {
  return !std::getenv("ALSOFT_DRIVERS") && !sound::outputDeviceFound();
}

}  // namespace

std::unique_ptr<SoundBackend> createOpenALBackend(std::string* why) {
  if (nothingToPlayOn()) {
    if (why) *why = "no sound card and no sound server";
    return nullptr;
  }
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    if (why) *why = "no audio device opens";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    if (why) *why = "cannot make an OpenAL context";
    return nullptr;
  }
  const ALCchar* spec = alcGetString(device, ALC_DEVICE_SPECIFIER);
  log::info("sound", "OpenAL output on ", spec ? spec : "the default device");
  return std::make_unique<OpenALBackend>(device, context);
}

}  // namespace platform::sound_detail
