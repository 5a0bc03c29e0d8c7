#pragma once
// The stage: root of the display tree, the tick, and the dispatch of pointer, key and
// lifecycle events.
//
// One tick, in this order:
//   1. the tick event goes to the listeners of nodes on the stage, from a snapshot of the list
//      taken as the tick starts (removed listeners are skipped, new ones wait for the next tick);
//   2. advance: every playing clip on the stage moves one frame, parents before children, in
//      child order, except clips built or moved by a goto in step 1; children whose span ends are
//      removed, those whose span starts are built (and do not advance in this step);
//   3. the scripts of the frames entered in step 2 run, parent before children; a queued script
//      is dropped when its clip has left the stage or an earlier script moved it elsewhere;
//   4. tweens advance by the elapsed time and fire their completions;
//   5. render (the platform, after tick() returns).
// Pointer, key and lifecycle events come between ticks, each handled to completion.

#include <memory>
#include <vector>

#include "clip.h"
#include "node.h"

namespace engine {

class Stage : public Container {
 public:
  Stage(double width = 800, double height = 480);
  ~Stage() override;
  NodeType type() const override { return NodeType::Stage; }
  std::string className() const override { return "Stage"; }

  double width() const { return width_; }
  double height() const { return height_; }
  void setSize(double w, double h) { width_ = w, height_ = h; }

  // Time: the platform feeds ticks; the engine never reads a clock.
  void tick(double seconds = 0.04);
  uint64_t ticks() const { return ticks_; }

  // Pointer. Each returns the node that took the event (the stage when nothing else did); the
  // pointer is first put at `p` and a dragged node moved with it, with no move event made up.
  std::shared_ptr<Node> press(Point p);
  std::shared_ptr<Node> release(Point p);
  std::shared_ptr<Node> move(Point p);
  Point pointer() const { return pointer_; }
  // The node a press at `p` would go to (the stage when nothing takes it).
  Node* pressTarget(Point p);

  // Keys go to the focus node and up to the stage. Returns true when a handler prevented the
  // default action.
  bool key(int code);
  // Whether the stage keeps track of `n` (pointer, press, drag or focus), so that it must stay
  // the node it is.
  bool tracks(const Node* n) const;
  void setFocus(Node* n) { focus_ = n ? n->weak_from_this() : std::weak_ptr<Node>(); }
  Node* focus() const { return focus_.lock().get(); }

  void activate();
  void deactivate();

  // Dragging: one node at a time; its origin follows the pointer in its parent's coordinates.
  void startDrag(Node& node);
  void stopDrag();
  Node* dragged() const { return dragged_.lock().get(); }

  // The system pointer (no nesting count) and the hand cursor over hand-cursor targets.
  void showPointer() { pointerShown_ = true; }
  void hidePointer() { pointerShown_ = false; }
  bool pointerShown() const { return pointerShown_; }
  bool wantsHandCursor() const;

  // Tick listeners of every node, in registration order (kept by Node).
  static void registerTick(Node* node, const std::shared_ptr<Listener>& l);
  static void unregisterTick(const Listener* l);

  static Stage* current();  // the one stage of the process, if any

 private:
  void followPointer(Point p);
  void updateHover(const std::shared_ptr<Node>& target);
  void dispatchPointer(EventKind kind, Node& target);
  std::shared_ptr<Node> holdTarget(Point p);

  double width_, height_;
  uint64_t ticks_ = 0;
  Point pointer_;
  bool pointerShown_ = true;
  std::weak_ptr<Node> focus_;
  std::weak_ptr<Node> dragged_;
  std::weak_ptr<Node> pressed_;
  std::weak_ptr<Node> hover_;
  struct TickEntry {
    Node* node;
    std::shared_ptr<Listener> listener;
  };
  static std::vector<TickEntry>& tickListeners();
  std::vector<TickEntry> tickSnapshot_;
  ScriptQueue tickScripts_;
};

}  // namespace engine
