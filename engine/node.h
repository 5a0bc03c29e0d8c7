#pragma once
// The display tree: nodes and containers.
//
// Nodes are shared (std::shared_ptr) and a parent holds its children, so a node that a handler
// drops stays valid until the last holder lets go of it. Parents are plain back pointers, cleared
// when a child is removed or its parent dies.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "event.h"
#include "geometry.h"
#include "node_pool.h"

namespace engine {

class Container;
class Stage;

enum class NodeType : uint8_t { Node, Container, Clip, Picture, Text, BitmapView, Stage };

class Node : public std::enable_shared_from_this<Node> {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  virtual NodeType type() const { return NodeType::Node; }
  bool isContainer() const;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  Container* parent() const { return parent_; }
  Stage* stage() const;  // the stage this node is on, or null
  bool onStage() const { return stage() != nullptr; }
  // Is `other` this node or one of its ancestors?
  bool isWithin(const Node* other) const;
  // The nearest ancestor (not this node) of type T, or null.
  template <class T>
  T* ancestor() const;

  // Transform. Setting any of these from code takes the node out of its timeline's key frames.
  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  void setX(double v) {
    x_ = v;
    locked_ = true;
  }
  void setY(double v) {
    y_ = v;
    locked_ = true;
  }
  void moveTo(double x, double y) {
    x_ = x;
    y_ = y;
    locked_ = true;
  }
  void setScaleX(double v) {
    scaleX_ = v;
    locked_ = true;
  }
  void setScaleY(double v) {
    scaleY_ = v;
    locked_ = true;
  }
  void setRotation(double v) {
    rotation_ = v;
    locked_ = true;
  }
  void setAlpha(double v) {
    alpha_ = v;
    locked_ = true;
  }
  bool transformLocked() const { return locked_; }
  // Used by the timeline: sets the transform without taking the node out of its key frames.
  void placeFromTimeline(double x, double y, double sx, double sy, double rot, double alpha);

  bool shown() const { return shown_; }
  void setShown(bool v) { shown_ = v; }
  bool takesPresses() const { return takesPresses_; }
  void setTakesPresses(bool v) { takesPresses_ = v; }
  bool handCursor() const { return handCursor_; }
  void setHandCursor(bool v) { handCursor_ = v; }

  Matrix localMatrix() const { return Matrix::of(x_, y_, scaleX_, scaleY_, rotation_); }
  Matrix stageMatrix() const;  // local to stage (or to the root of a detached tree)
  Point localToStage(Point p) const { return stageMatrix().apply(p); }
  Point stageToLocal(Point p) const;
  // The pointer position in this node's coordinates.
  Point pointerHere() const;

  // Own drawn content in local coordinates (leaves), or none.
  virtual std::optional<Box> contentBox() const { return std::nullopt; }
  // Bounds of the node and everything below it, in stage coordinates; none when empty.
  std::optional<Box> stageBounds() const;
  // Bounds in the coordinates of `space` (a node), or of the tree root when null.
  std::optional<Box> boundsIn(const Node* space) const;

  // Listeners. Registering the same (kind, owner, member) again does nothing.
  template <class T>
  void listen(EventKind kind, T* owner, void (T::*fn)(Event&)) {
    addListener(kind, ListenerKey::of(owner, fn), [owner, fn](Event& e) { (owner->*fn)(e); });
  }
  template <class T>
  void unlisten(EventKind kind, T* owner, void (T::*fn)(Event&)) {
    removeListener(kind, ListenerKey::of(owner, fn));
  }
  template <class T>
  bool listens(EventKind kind, T* owner, void (T::*fn)(Event&)) const {
    return hasListener(kind, ListenerKey::of(owner, fn));
  }
  void addListener(EventKind kind, ListenerKey key, Handler fn);
  void removeListener(EventKind kind, ListenerKey key);
  bool hasListener(EventKind kind, ListenerKey key) const;
  bool hasListener(EventKind kind) const;
  bool hasAnyListener() const { return !listeners_.empty(); }

  // Runs this node's listeners of the event's kind (no bubbling).
  void deliver(Event& e);
  // Delivers to the target and then each ancestor, along the path as it stands when it starts.
  static void bubble(Node& target, Event& e);

  // For drivers and tests: the class of the node (bound game class or art symbol).
  virtual std::string className() const;
  std::string path() const;  // dot-separated names from the root

 protected:
  friend class Container;
  friend class Clip;
  // Back to what a new node of the timeline is, under a new instance name; the node itself stays.
  void renewForTimeline();
  Container* parent_ = nullptr;
  int placement_ = -1;  // index of the timeline placement that made this node; -1: added by code

 private:
  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool locked_ = false;
  bool shown_ = true;
  bool takesPresses_ = true;
  bool handCursor_ = false;
  std::vector<std::shared_ptr<Listener>, pool::Allocator<std::shared_ptr<Listener>>> listeners_;
};

class Container : public Node {
 public:
  Container() = default;
  ~Container() override;
  NodeType type() const override { return NodeType::Container; }

  using Ptr = std::shared_ptr<Node>;
  using Children = std::vector<Ptr, pool::Allocator<Ptr>>;

  int count() const { return static_cast<int>(children_.size()); }
  Node* childAt(int index) const;
  const Children& children() const { return children_; }
  int indexOf(const Node* node) const;    // -1 when not a child
  bool contains(const Node* node) const;  // the node itself or any descendant

  // Adds on top; a node that is already a child moves to the top, one with another parent is
  // detached from it first. Returns the node.
  Node* add(Ptr node);
  Node* addAt(Ptr node, int index);
  void remove(Node* node);  // nothing when not a child
  void removeAt(int index);
  void moveChild(Node* node, int index);  // set a child's index
  void removeAllChildren();

  // Direct children only: names repeat at several depths.
  Node* find(std::string_view name) const;
  // Fails loudly (throws ArtError naming this clip and the child) when the art lacks the child.
  Node& child(std::string_view name) const;
  template <class T>
  T* findAs(std::string_view name) const {
    return dynamic_cast<T*>(find(name));
  }
  template <class T>
  T& childAs(std::string_view name) const;

  bool childrenTakePresses() const { return childrenTakePresses_; }
  void setChildrenTakePresses(bool v) { childrenTakePresses_ = v; }

 protected:
  // Inserts without touching the timeline identity of the child (used by the timeline).
  void insertRaw(Ptr node, int index);
  virtual void onChildAdded(Node&) {}

 private:
  void detach(int index);
  Children children_;
  bool childrenTakePresses_ = true;
};

// An error in the art or in the code's use of it: a missing child, an unknown label or symbol.
class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
T* Node::ancestor() const {
  for (Node* p = parent_; p; p = p->parent_)
    if (auto* t = dynamic_cast<T*>(p)) return t;
  return nullptr;
}

template <class T>
T& Container::childAs(std::string_view name) const {
  Node& n = child(name);
  if (auto* t = dynamic_cast<T*>(&n)) return *t;
  throw ArtError(className() + " '" + this->name() + "': child '" + std::string(name) + "' is a " +
                 n.className() + ", not the kind the code needs");
}

}  // namespace engine
