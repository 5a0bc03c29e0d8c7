#pragma once
// Timeline clips: a container whose children come from the art's placements, frame by frame.
//
// Three things are kept apart here: jumping to a frame (goTo*, which rebuilds the children and
// runs the scripts at once), advancing one frame per tick (advance, called by the stage), and
// running queued frame scripts (ScriptQueue).

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "node.h"
#include "symbols.h"

namespace engine {

class Clip;

// Frame scripts waiting to run: each entry runs only if its clip is still on the frame it was
// queued for and still below the root the batch belongs to.
class ScriptQueue {
 public:
  struct Entry {
    std::shared_ptr<Clip> clip;
    uint64_t serial;
  };
  void push(Clip& clip);
  void run(const Node& root);
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

class Clip : public Container {
 public:
  // A clip built by the art library takes its definition from the symbol being built; a clip made
  // without one has a single empty frame.
  Clip();
  NodeType type() const override { return NodeType::Clip; }
  std::string className() const override;

  const ClipDef* def() const { return def_; }
  int frame() const { return frame_; }
  int frames() const { return def_ ? def_->frames : 1; }
  const std::string& label() const;  // the last label at or before the current frame; "" if none
  // The frame of a label; throws ArtError naming the clip and the label when there is none.
  int frameOf(std::string_view label) const;
  bool hasLabel(std::string_view label) const;
  bool playing() const { return playing_; }

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void playFrom(int frame);
  void playFrom(std::string_view label) { playFrom(frameOf(label)); }
  void stopAt(int frame);
  void stopAt(std::string_view label) { stopAt(frameOf(label)); }
  void nextFrame();  // one frame forward and stop (no wrap)
  void prevFrame();  // one frame back and stop

  // Registers code to run each time the playhead arrives on `frame` (several per frame allowed,
  // run in registration order). Normally called from a bound class's constructor.
  void onFrame(int frame, std::function<void()> fn);
  void onFrame(std::string_view label, std::function<void()> fn) { onFrame(frameOf(label), fn); }

  // Engine internals, used by the library and the stage.
  void attachDef(const ClipDef* def) { def_ = def; }
  void buildFirstFrame(ScriptQueue& q);  // phase two of a build: children of frame 1, scripts
  void runScript();
  uint64_t serial() const { return serial_; }
  // Advances this clip if it plays (one frame, wrapping), queueing the scripts entered; then its
  // children, in order. New children do not advance in the same tick.
  void advanceTree(ScriptQueue& q);
  // The same for any node: clips advance, plain containers pass it on to their children.
  static void advance(Node& n, ScriptQueue& q);

  // Tick bookkeeping shared with the stage.
  static uint64_t currentTick;
  static bool inTickEvents;  // step 1 or 2 of a tick: built or moved clips skip this tick's advance

 private:
  void goTo(int frame, bool play);
  void changeFrame(int to, ScriptQueue& q);
  void rebuildChildren(int from, int to, ScriptQueue& q);
  void queueTree(ScriptQueue& q);  // this clip's script, then its timeline children's, pre-order

  const ClipDef* def_ = nullptr;
  int frame_ = 1;
  bool playing_ = true;
  uint64_t serial_ = 0;
  uint64_t skipTick_ = UINT64_MAX;
  // Shared, so that running a script holds it without copying what its function captured.
  struct Script {
    int frame;
    std::shared_ptr<const std::function<void()>> fn;
  };
  std::vector<Script, pool::Allocator<Script>> scripts_;
  // Pictures whose span ended with none starting, kept for the next span that starts: a clip
  // that loops a picture in and out builds it once.
  static constexpr int kParked = 4;
  std::shared_ptr<Node> parked_[kParked];
  int parkedCount_ = 0;
  friend class Library;
};

}  // namespace engine
