/*
 * Plays nothing but keeps time as if it did, using the loop clock for positions and a one-shot
 * timer for the end. Starting a voice works out its total running time at once; the timer, or the
 * constructor for a sound with nothing to play, then posts the end callback through the loop link.
 * A voice destroyed before delivery cancels its callback. Gains are just stored and multiplied
 * when asked for.
 */
#include "platform/sound/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/LoopLink.h"
#include "platform/sound/SoundData.h"
#include "platform/time/Loop.h"
#include "platform/time/Timer.h"

namespace platform::sound_detail {
namespace {

class HeadlessBackend;

class HeadlessVoice : public SoundVoice {
 public:
  HeadlessVoice(const HeadlessBackend& backend, Loop& loop, std::shared_ptr<LoopLink> link, double lengthMs,
                double startMs, int loops, double gain, std::function<void()> onEnd)
      : backend_(backend),
        loop_(loop),
        link_(std::move(link)),
        length_(lengthMs),
        start_(std::min(startMs, lengthMs)),
        gain_(gain),
        onEnd_(std::move(onEnd)),
        startedAt_(loop.now()) {
    segment_ = length_ - start_;
    // A 1000 ms sound started at 400 with 2 extra loops has a segment of 600 ms and a total of
    // 1800 ms.
    total_ = segment_ > 0 ? segment_ * (static_cast<double>(loops) + 1.0) : 0.0;
    if (total_ >= 1.0) {
      timer_ = std::make_shared<Timer>(total_, 1);
      timer_->on(events::kTimerComplete, [this](Event&) { end(); });
      timer_->start();
    } else {
      end();
    }
  }

  ~HeadlessVoice() override {
    // The timer's listener captures this voice by plain pointer, so it must be removed before the
    // voice is gone.
    if (timer_) {
      timer_->stop();
      timer_->removeAllListeners();
    }
  }

  double position() override {
    if (ended_) return length_;
    double elapsed = loop_.now() - startedAt_;
    if (elapsed >= total_) return length_;
    // With start 400 and segment 600, 700 ms elapsed gives 400 + 100 = 500. An empty segment never
    // gets here, since such a voice ended in its constructor.
    return start_ + std::fmod(std::max(0.0, elapsed), segment_);
  }

  void setGain(double gain) override { gain_ = gain; }
  double outputGain() override;

 private:
  // The end is delivered at the completions step of the turn, unless the voice is gone by then.
  void end() {
    if (ended_) return;
    ended_ = true;
    // Posting matters when the constructor ends the voice: the channel has not stored it yet, and
    // its finish() would return without completing. The callback is copied because running it can
    // destroy this voice and the stored original.
    link_->post([alive = std::weak_ptr<char>(alive_), fn = onEnd_] {
      if (alive.lock()) fn();
    });
  }

  // A plain reference, so the backend must outlive its voices.
  const HeadlessBackend& backend_;
  Loop& loop_;
  std::shared_ptr<LoopLink> link_;
  double length_;
  double start_;
  double gain_;
  std::function<void()> onEnd_;
  double startedAt_;
  double segment_ = 0;
  double total_ = 0;
  bool ended_ = false;
  std::shared_ptr<Timer> timer_;
  // A lifetime token: posted ends watch it weakly, and it expires with the voice.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

class HeadlessBackend : public SoundBackend {
 public:
  sound::Backend kind() const override { return sound::Backend::Headless; }

  std::unique_ptr<SoundVoice> start(const std::shared_ptr<const SoundData>& data, double startMs, int loops,
                                    double gain, std::function<void()> onEnd, std::string* why) override {
    Loop* loop = Loop::currentOrNull();
    auto link = LoopLink::current();
    if (!loop || !link) {
      if (why) *why = "no loop is running";
      return nullptr;
    }
    return std::make_unique<HeadlessVoice>(*this, *loop, std::move(link), data->durationMs(), startMs, loops,
                                           gain, std::move(onEnd));
  }

  void setMasterGain(double gain) override { master_ = gain; }
  double master() const { return master_; }

 private:
  double master_ = 1.0;
};

// Reads the master gain at call time, so a change also shows on voices already playing. Defined
// here because it needs the complete backend class.
double HeadlessVoice::outputGain() { return gain_ * backend_.master(); }

}  // namespace

std::unique_ptr<SoundBackend> createHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform::sound_detail
