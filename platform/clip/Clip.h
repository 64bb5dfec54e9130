// A timeline clip: a container that runs its symbol's frames, labels, placed children and sounds.
//
// Frames count from 1. A playing clip advances one frame on every frame turn of the loop (all clips
// alive, on the display or not) and wraps from its last frame to frame 1; a clip of one frame stays.
//
// Entering a frame (by playing or by a go-to) first puts the frame's children in place: instances whose
// placement ends are removed, new ones are created (named by their instance name) and inserted at their
// depth, and a kept instance takes the timeline's state only where its placement has a key (so code may
// move, hide or fade a placed child and the timeline leaves it so until the next key). Then the frame
// runs: the first-frame scripts of the child clips created by this entry (children before parents),
// then this frame's scripts in the order they were added, then its sounds.
//
// Scripts run:
// - on a frame turn, for every clip that entered a frame by playing on that turn;
// - inside gotoAndPlay / gotoAndStop, synchronously, before the call returns;
// - for a new clip (made by Library::create or by code), its first frame's scripts wait for the next
//   frame turn (a clip made by a script during a frame turn: the turn after), or for
//   runPendingScripts(); such a clip starts advancing on the turn after its first frame ran.
// A go-to to the frame the clip is already on moves nothing and runs nothing (it only plays or stops).
//
// Go-tos inside scripts: a go-to asked for while this clip is running one of its own scripts moves the
// playhead at once (children in place when it returns), and the target frame's scripts run as soon as
// the running script returns; only the frame the playhead rests on runs, so two go-tos in a row run the
// second target only. A chain of go-tos is cut after 1000 frames in one call (logged) instead of
// recursing without end. A go-to on another clip from inside a script runs that clip's scripts at once.
//
// Sounds: an event sound starts when its frame runs; a range sound plays while the clip plays through
// its frames and stops when the clip stops, leaves the range (also by a go-to or a wrap) or is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clip/Library.h"
#include "platform/display/Container.h"

namespace platform {

class Clip : public Container {
 public:
  using FrameScript = std::function<void()>;

  // An empty clip of one frame, for code-made clips.
  Clip();
  // A clip of the symbol; frame 1's children are in place when the constructor body of a subclass runs.
  explicit Clip(const ClipInit& init);
  ~Clip() override;

  void play();
  void stop();
  // Frames outside 1..totalFrames are clamped (logged); an unknown label does nothing (logged).
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void nextFrame() { gotoAndStop(currentFrame() < totalFrames() ? currentFrame() + 1 : currentFrame()); }
  void prevFrame() { gotoAndStop(currentFrame() > 1 ? currentFrame() - 1 : 1); }

  int currentFrame() const { return frame_; }
  int totalFrames() const;
  bool isPlaying() const { return playing_; }
  // The label of exactly the current frame, or empty.
  const std::string& currentFrameLabel() const;
  // The label of the current frame or else of the nearest labelled frame before it, or empty.
  const std::string& latestLabel() const;
  // The frame of a label, or 0.
  int frameOfLabel(const std::string& label) const;
  bool hasLabel(const std::string& label) const { return frameOfLabel(label) != 0; }

  // Adds a script to a frame (several run in the order added). Frames outside 1..totalFrames are ignored
  // (logged).
  void addFrameScript(int frame, FrameScript script);
  void clearFrameScripts(int frame);
  // Runs the current frame's scripts now if they have not run yet (a new clip's first frame).
  void runPendingScripts();

  // The symbol this clip shows (empty for a code-made clip) and its library (null then).
  const std::string& symbolName() const;
  const std::shared_ptr<Library>& library() const { return library_; }

  std::string typeName() const override;
  std::string debugState() const override;

 private:
  friend class ClipScheduler;
  struct Placed {
    std::weak_ptr<DisplayObject> object;
    DisplayObject* raw;
    int placement;  // index in the timeline's placements
    int depth;
    int key;  // the key last applied
  };
  struct RangeChannel {
    int sound;  // index in the timeline's sounds
    ClipSoundHost::Handle handle;
    int lastFrame;
  };

  // Moves the playhead and puts the frame's children in place; scripts wait until runPending.
  void enter(int frame, bool byPlaying);
  void placeChildren(int frame);
  void applyMasks();
  void insertAtDepth(const DisplayObjectPtr& child, int depth);
  void goTo(int frame, bool play);
  // Runs what waits on the current frame, then on every frame a script moves to.
  void runPending();
  void runScriptsOf(int frame);
  void updateSounds(int frame);
  void stopRangeSounds();
  // One frame turn, first half: the playhead of a playing clip moves on.
  void advance();
  ClipSoundHost* soundHost();

  std::shared_ptr<Library> library_;
  const Symbol* symbol_ = nullptr;
  int frame_ = 1;
  bool playing_ = true;
  bool pending_ = true;                     // the current frame has not run yet
  bool byPlaying_ = false;                  // the current frame was reached by playing on from the one before
  bool running_ = false;                    // inside runPending
  std::vector<Placed> placed_;              // by depth
  std::vector<std::weak_ptr<Clip>> fresh_;  // child clips created by the last entry
  std::vector<std::vector<FrameScript>> scripts_;  // [frame]
  std::vector<RangeChannel> channels_;
  std::shared_ptr<ClipSoundHost> host_;
  size_t slot_ = 0;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace platform
