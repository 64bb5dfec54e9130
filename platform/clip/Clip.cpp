#include "platform/clip/Clip.h"

#include <algorithm>
#include <exception>

#include "platform/clip/ClipScheduler.h"
#include "platform/log/Log.h"
#include "platform/time/Loop.h"

namespace platform {
namespace {

constexpr int kMaxChain = 1000;
uint64_t gInstanceCount = 0;

const std::string& emptyText() {
  static const std::string empty;
  return empty;
}

void applyState(DisplayObject& obj, const PlacementState& s) {
  obj.setX(s.x);
  obj.setY(s.y);
  obj.setScaleX(s.scaleX);
  obj.setScaleY(s.scaleY);
  obj.setRotation(s.rotation);
  obj.setAlpha(s.alpha);
  obj.setVisible(s.visible);
}

}  // namespace

Clip::Clip() {
  ClipScheduler::instance().add(this);
  ClipScheduler::instance().hook();
}

Clip::Clip(const ClipInit& init) : library_(init.library()), symbol_(&init.symbol()) {
  ClipScheduler::instance().add(this);
  ClipScheduler::instance().hook();
  // A constructor that throws runs no destructor: what the destructor undoes is undone here.
  try {
    if (const auto* defs = library_->symbolScripts(symbol_->name)) {
      for (const auto& def : *defs) {
        auto script = def.script;
        addFrameScript(def.frame, [this, script] { script(*this); });
      }
    }
    enter(1, false);
  } catch (...) {
    stopRangeSounds();
    ClipScheduler::instance().remove(this);
    throw;
  }
}

Clip::~Clip() {
  stopRangeSounds();
  ClipScheduler::instance().remove(this);
}

int Clip::totalFrames() const {
  return symbol_ ? symbol_->timeline.frames : 1;
}

const std::string& Clip::symbolName() const {
  return symbol_ ? symbol_->name : emptyText();
}

const std::string& Clip::currentFrameLabel() const {
  return symbol_ ? symbol_->timeline.labelAt[frame_] : emptyText();
}

const std::string& Clip::latestLabel() const {
  if (!symbol_) return emptyText();
  for (int f = frame_; f >= 1; --f) {
    if (!symbol_->timeline.labelAt[f].empty()) return symbol_->timeline.labelAt[f];
  }
  return emptyText();
}

int Clip::frameOfLabel(const std::string& label) const {
  if (!symbol_) return 0;
  auto it = symbol_->timeline.labelFrames.find(label);
  return it == symbol_->timeline.labelFrames.end() ? 0 : it->second;
}

void Clip::play() {
  ClipScheduler::instance().hook();
  playing_ = true;
}

void Clip::stop() {
  playing_ = false;
  stopRangeSounds();
}

void Clip::gotoAndPlay(int frame) {
  goTo(frame, true);
}
void Clip::gotoAndStop(int frame) {
  goTo(frame, false);
}

void Clip::gotoAndPlay(const std::string& label) {
  if (int f = frameOfLabel(label)) return goTo(f, true);
  log::warn("clip", symbolName(), " (", name(), "): no label \"", label, "\"");
}

void Clip::gotoAndStop(const std::string& label) {
  if (int f = frameOfLabel(label)) return goTo(f, false);
  log::warn("clip", symbolName(), " (", name(), "): no label \"", label, "\"");
}

void Clip::goTo(int frame, bool play) {
  ClipScheduler::instance().hook();
  int total = totalFrames();
  if (frame < 1 || frame > total) {
    log::warn("clip", symbolName(), " (", name(), "): frame ", frame, " lies outside 1..", total);
    frame = std::clamp(frame, 1, total);
  }
  if (play) {
    playing_ = true;
  } else {
    stop();
  }
  if (frame != frame_) enter(frame, false);
  runPending();
}

void Clip::addFrameScript(int frame, FrameScript script) {
  if (frame < 1 || frame > totalFrames()) {
    log::warn("clip", symbolName(), " (", name(), "): no frame ", frame, " for a script");
    return;
  }
  if (!script) return;
  if (scripts_.size() <= static_cast<size_t>(frame)) scripts_.resize(totalFrames() + 1);
  scripts_[frame].push_back(std::move(script));
}

void Clip::clearFrameScripts(int frame) {
  if (frame >= 1 && static_cast<size_t>(frame) < scripts_.size()) scripts_[frame].clear();
}

void Clip::runPendingScripts() {
  runPending();
}

void Clip::enter(int frame, bool byPlaying) {
  frame_ = frame;
  pending_ = true;
  byPlaying_ = byPlaying;
  placeChildren(frame);
  changed();
}

void Clip::placeChildren(int frame) {
  if (!symbol_) return;
  const Timeline& tl = symbol_->timeline;
  const std::vector<int>& active = tl.activeAt[frame];
  if (active.empty() && placed_.empty()) return;

  std::vector<Placed> next;
  next.reserve(active.size());
  std::vector<DisplayObjectPtr> gone;
  std::vector<std::pair<DisplayObjectPtr, int>> added;
  auto leave = [&](const Placed& p) {
    if (auto obj = p.object.lock()) gone.push_back(std::move(obj));
  };

  // Both lists are ordered by depth.
  size_t i = 0;
  for (int index : active) {
    const Placement& pl = tl.placements[index];
    while (i < placed_.size() && placed_[i].depth < pl.depth) leave(placed_[i++]);
    if (i < placed_.size() && placed_[i].depth == pl.depth) {
      Placed& old = placed_[i++];
      if (old.placement == index) {
        // The same instance goes on; it takes the timeline's state only where a key says so.
        int key = pl.keyIndexAt(frame);
        if (key != old.key || pl.tweensAfter(key)) {
          if (auto obj = old.object.lock()) applyState(*obj, pl.stateAt(frame));
          old.key = key;
        }
        next.push_back(old);
        continue;
      }
      leave(old);
    }
    DisplayObjectPtr obj = library_->create(pl.symbol);
    if (!obj) continue;
    obj->setName(pl.name.empty() ? "instance" + std::to_string(++gInstanceCount) : pl.name);
    applyState(*obj, pl.stateAt(frame));
    next.push_back(Placed{obj, obj.get(), index, pl.depth, pl.keyIndexAt(frame)});
    if (auto clip = std::dynamic_pointer_cast<Clip>(obj)) fresh_.push_back(clip);
    added.emplace_back(std::move(obj), pl.depth);
  }
  while (i < placed_.size()) leave(placed_[i++]);
  placed_ = std::move(next);

  // Removal and addition send events; listeners may move this clip meanwhile.
  for (auto& obj : gone) {
    if (obj->parent() == this) removeChild(obj.get());
  }
  for (auto& [obj, depth] : added) {
    bool stillPlaced = std::any_of(placed_.begin(), placed_.end(),
                                   [raw = obj.get()](const Placed& p) { return p.raw == raw; });
    if (stillPlaced && !obj->parent()) insertAtDepth(obj, depth);
  }
  if (tl.hasMasks) applyMasks();
}

void Clip::insertAtDepth(const DisplayObjectPtr& child, int depth) {
  const auto& kids = children();
  int index = -1, lastBelow = -1;
  for (int k = 0; k < static_cast<int>(kids.size()); ++k) {
    auto pos =
        std::find_if(placed_.begin(), placed_.end(), [&](const Placed& p) { return p.raw == kids[k].get(); });
    if (pos == placed_.end()) continue;  // added by code
    if (pos->depth > depth) {
      index = k;
      break;
    }
    lastBelow = k;
  }
  if (index < 0) index = lastBelow >= 0 ? lastBelow + 1 : numChildren();
  addChildAt(child, index);
}

void Clip::applyMasks() {
  const Timeline& tl = symbol_->timeline;
  for (const Placed& p : placed_) {
    int maskDepth = tl.placements[p.placement].maskDepth;
    if (maskDepth == 0) continue;
    auto target = p.object.lock();
    if (!target) continue;
    for (const Placed& m : placed_) {
      if (m.depth != maskDepth) continue;
      auto masker = m.object.lock();
      if (masker && target->mask() != masker) target->setMask(masker);
    }
  }
}

void Clip::advance() {
  int total = totalFrames();
  if (!playing_ || pending_ || total <= 1) return;
  int next = frame_ >= total ? 1 : frame_ + 1;
  enter(next, next == frame_ + 1);
}

void Clip::runPending() {
  if (running_ || !pending_) return;
  auto keep = weak_from_this().lock();
  running_ = true;
  int chain = 0;
  while (pending_) {
    if (++chain > kMaxChain) {
      log::error("clip", symbolName(), " (", name(), "): go-tos from frame scripts did not settle after ",
                 kMaxChain, " frames; the rest is dropped at frame ", frame_);
      pending_ = false;
      break;
    }
    pending_ = false;
    int frame = frame_;
    if (!fresh_.empty()) {
      auto fresh = std::move(fresh_);
      fresh_.clear();
      for (auto& weak : fresh) {
        if (auto child = weak.lock()) child->runPending();
      }
      if (pending_) continue;  // a child's script moved this clip
    }
    runScriptsOf(frame);
    if (pending_) continue;
    updateSounds(frame);
  }
  running_ = false;
}

void Clip::runScriptsOf(int frame) {
  if (static_cast<size_t>(frame) >= scripts_.size() || scripts_[frame].empty()) return;
  auto scripts = scripts_[frame];  // scripts may add scripts
  for (auto& script : scripts) {
    try {
      script();
    } catch (const std::exception& e) {
      log::error("clip", symbolName(), " (", name(), "): the script of frame ", frame, " failed: ", e.what());
    } catch (...) {
      log::error("clip", symbolName(), " (", name(), "): the script of frame ", frame, " failed");
    }
    if (pending_ || frame_ != frame) return;  // it went elsewhere
  }
}

ClipSoundHost* Clip::soundHost() {
  if (!host_ && library_) host_ = library_->soundHost();
  return host_.get();
}

void Clip::updateSounds(int frame) {
  if (!symbol_) return;
  const auto& sounds = symbol_->timeline.sounds;
  if (sounds.empty()) return;
  ClipSoundHost* host = soundHost();
  for (auto it = channels_.begin(); it != channels_.end();) {
    const FrameSound& fs = sounds[it->sound];
    bool goesOn = playing_ && byPlaying_ && frame >= fs.from && frame <= fs.to && it->lastFrame == frame - 1;
    if (goesOn) {
      it->lastFrame = frame;
      ++it;
    } else {
      auto handle = it->handle;
      it = channels_.erase(it);
      if (host) host->stop(handle);
    }
  }
  if (!host) return;
  Loop* loop = Loop::currentOrNull();
  double frameMs = loop ? loop->frameInterval() : 1000.0 / 30;
  for (int i = 0; i < static_cast<int>(sounds.size()); ++i) {
    const FrameSound& fs = sounds[i];
    if (!fs.isRange()) {
      if (frame == fs.from) host->play(library_->sound(fs.sound), 0, fs.loops);
      continue;
    }
    if (!playing_ || frame < fs.from || frame > fs.to) continue;
    bool on =
        std::any_of(channels_.begin(), channels_.end(), [&](const RangeChannel& c) { return c.sound == i; });
    if (on) continue;
    auto handle = host->play(library_->sound(fs.sound), (frame - fs.from) * frameMs, fs.loops);
    if (handle) channels_.push_back(RangeChannel{i, handle, frame});
  }
}

void Clip::stopRangeSounds() {
  if (channels_.empty()) return;
  auto channels = std::move(channels_);
  channels_.clear();
  if (host_) {
    for (auto& c : channels) host_->stop(c.handle);
  }
}

std::string Clip::typeName() const {
  return symbol_ ? "Clip:" + symbol_->name : "Clip";
}

std::string Clip::debugState() const {
  std::string s = "frame " + std::to_string(frame_) + "/" + std::to_string(totalFrames());
  const std::string& label = latestLabel();
  if (!label.empty()) s += " \"" + label + "\"";
  s += playing_ ? " playing" : " stopped";
  return s;
}

}  // namespace platform
