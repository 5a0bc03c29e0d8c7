/*
 * Keeps the display tree linked, converts coordinates through it and delivers events along it.
 * Stage lookup, matrices and bubbling all climb the parent_ pointers, which insertRaw() sets and
 * detach() clears together with the child list. Listeners are shared objects with a removed flag,
 * so a delivery working from a snapshot can tell which ones were dropped meanwhile.
 */
#include "node.h"

#include <algorithm>

#include "clip.h"
#include "stage.h"

namespace engine {

namespace {
int nextInstanceNumber = 1;
}

Node::Node() : name_("instance" + std::to_string(nextInstanceNumber++)) {}

// Listeners, parent and placement_ stay as they are. Clearing locked_ puts the node back under its
// timeline's key frames.
void Node::renewForTimeline() {
  name_ = "instance" + std::to_string(nextInstanceNumber++);
  x_ = y_ = rotation_ = 0;
  scaleX_ = scaleY_ = alpha_ = 1;
  locked_ = false;
  shown_ = true;
  takesPresses_ = true;
  handCursor_ = false;
}

Node::~Node() {
  for (auto& l : listeners_) {
    // The stage's tick snapshot may still hold this listener after the node is gone; it tests this
    // flag before it touches the node pointer.
    l->removed = true;
    if (l->kind == EventKind::Tick) Stage::unregisterTick(l.get());
  }
}

bool Node::isContainer() const {
  auto t = type();
  return t == NodeType::Container || t == NodeType::Clip || t == NodeType::Stage;
}

Stage* Node::stage() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->type() == NodeType::Stage ? static_cast<Stage*>(const_cast<Node*>(n)) : nullptr;
}

bool Node::isWithin(const Node* other) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == other) return true;
  return false;
}

void Node::placeFromTimeline(double x, double y, double sx, double sy, double rot, double alpha) {
  x_ = x, y_ = y, scaleX_ = sx, scaleY_ = sy, rotation_ = rot, alpha_ = alpha;
}

Matrix Node::stageMatrix() const {
  Matrix m = localMatrix();
  // Each ancestor multiplies on the left, so the node's own transform applies first. A child at x
  // 10 in a parent at x 100 with scaleX 2 has its origin at 100 + 2 * 10 = 120.
  for (const Node* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Point Node::stageToLocal(Point p) const {
  auto inv = stageMatrix().inverted();
  // A matrix without an inverse, as with a scale of 0 on the node or an ancestor, gives the
  // origin.
  return inv ? inv->apply(p) : Point{0, 0};
}

Point Node::pointerHere() const {
  Stage* st = stage();
  // A node off the stage falls back on the current stage's pointer, mapped through its detached
  // tree.
  Stage* any = st ? st : Stage::current();
  return stageToLocal(any ? any->pointer() : Point{});
}

namespace {
void unite(std::optional<Box>& acc, const Box& b) {
  acc = acc ? acc->united(b) : b;
}

// `m` already maps n's coordinates to the target space. Hidden nodes count too, since shown() is
// not consulted.
void collectBounds(const Node& n, const Matrix& m, std::optional<Box>& acc) {
  if (auto box = n.contentBox()) unite(acc, m.apply(*box));
  if (n.isContainer()) {
    for (auto& c : static_cast<const Container&>(n).children())
      collectBounds(*c, m * c->localMatrix(), acc);
  }
}
}  // namespace

std::optional<Box> Node::stageBounds() const {
  return boundsIn(nullptr);
}

std::optional<Box> Node::boundsIn(const Node* space) const {
  Matrix m = stageMatrix();
  if (space) {
    auto inv = space->stageMatrix().inverted();
    if (!inv) return std::nullopt;
    m = *inv * m;
  }
  std::optional<Box> acc;
  collectBounds(*this, m, acc);
  return acc;
}

void Node::addListener(EventKind kind, ListenerKey key, Handler fn) {
  if (hasListener(kind, key)) return;
  auto l = pool::make<Listener>(Listener{kind, key, std::move(fn)});
  listeners_.push_back(l);
  if (kind == EventKind::Tick) Stage::registerTick(this, l);
}

void Node::removeListener(EventKind kind, ListenerKey key) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if ((*it)->kind == kind && (*it)->key == key) {
      (*it)->removed = true;
      // This must come before the erase, which invalidates `it`.
      if (kind == EventKind::Tick) Stage::unregisterTick(it->get());
      listeners_.erase(it);
      return;
    }
  }
}

bool Node::hasListener(EventKind kind, ListenerKey key) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](auto& l) { return l->kind == kind && l->key == key; });
}

bool Node::hasListener(EventKind kind) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](auto& l) { return l->kind == kind; });
}

void Node::deliver(Event& e) {
  if (listeners_.empty()) return;
  // Handlers may add or remove listeners (or drop this node) while we run.
  auto keep = weak_from_this().lock();
  // A listener added by a handler waits for the next event; one removed by a handler is skipped
  // through its flag.
  std::vector<std::shared_ptr<Listener>> snapshot;
  for (auto& l : listeners_)
    if (l->kind == e.kind) snapshot.push_back(l);
  for (auto& l : snapshot) {
    if (l->removed) continue;
    e.current = this;
    l->fn(e);
  }
}

void Node::bubble(Node& target, Event& e) {
  // The path is fixed now and held, so handlers may take any of it apart.
  std::vector<std::pair<Node*, std::shared_ptr<Node>>> path;
  // The raw pointer is kept beside the shared one because a stage may not be owned by a
  // shared_ptr, and its lock is then null.
  for (Node* n = &target; n; n = n->parent_) path.emplace_back(n, n->weak_from_this().lock());
  e.target = &target;
  for (auto& n : path) n.first->deliver(e);
}

Point Event::localPos() const {
  return target ? target->stageToLocal(stagePos) : stagePos;
}

std::string Node::className() const {
  return "Node";
}

std::string Node::path() const {
  std::string p = name_;
  // The root's name is left out unless the node is the root: b inside a on the stage gives "a.b".
  for (const Node* n = parent_; n && n->parent_; n = n->parent_) p = n->name_ + "." + p;
  return p;
}

// Container

Container::~Container() {
  for (auto& c : children_) c->parent_ = nullptr;
}

Node* Container::childAt(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return children_[index].get();
}

int Container::indexOf(const Node* node) const {
  for (int i = 0; i < count(); ++i)
    if (children_[i].get() == node) return i;
  return -1;
}

bool Container::contains(const Node* node) const {
  return node && node->isWithin(this);
}

Node* Container::add(Ptr node) {
  return addAt(std::move(node), count());
}

Node* Container::addAt(Ptr node, int index) {
  if (!node) return nullptr;
  node->placement_ = -1;  // from now on the code owns it, not our timeline
  Node* raw = node.get();
  // A node that is already a child only changes its index, so onChildAdded() does not run again.
  if (raw->parent_ == this) {
    moveChild(raw, index);
    return raw;
  }
  insertRaw(std::move(node), index);
  return raw;
}

void Container::insertRaw(Ptr node, int index) {
  if (node->parent_) {
    Container* old = node->parent_;
    old->detach(old->indexOf(node.get()));
  }
  // Clamped only after the detach, because leaving this same container lowers count() by one.
  index = std::clamp(index, 0, count());
  node->parent_ = this;
  Node& ref = *node;
  children_.insert(children_.begin() + index, std::move(node));
  onChildAdded(ref);
}

void Container::detach(int index) {
  if (index < 0 || index >= count()) return;
  children_[index]->parent_ = nullptr;
  children_.erase(children_.begin() + index);
}

void Container::remove(Node* node) {
  int i = indexOf(node);
  if (i < 0) return;
  Ptr keep = children_[i];  // freed only after we are done with it
  detach(i);
}

void Container::removeAt(int index) {
  if (index < 0 || index >= count()) return;
  Ptr keep = children_[index];
  detach(index);
}

void Container::moveChild(Node* node, int index) {
  int from = indexOf(node);
  if (from < 0) return;
  // The index is the final position, counted with the node taken out: moving a to 2 in [a, b, c]
  // gives [b, c, a]. An index of count(), as add() passes, becomes the last one.
  index = std::clamp(index, 0, count() - 1);
  Ptr keep = children_[from];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, std::move(keep));
}

void Container::removeAllChildren() {
  while (count() > 0) removeAt(count() - 1);
}

Node* Container::find(std::string_view name) const {
  // With repeated names the lowest index wins, which is the child furthest back.
  for (auto& c : children_)
    if (c->name() == name) return c.get();
  return nullptr;
}

Node& Container::child(std::string_view name) const {
  if (Node* n = find(name)) return *n;
  std::string what = className();
  if (auto* clip = dynamic_cast<const Clip*>(this))
    what += " at frame " + std::to_string(clip->frame());
  throw ArtError(what + " '" + this->name() + "' has no child '" + std::string(name) + "'");
}

}  // namespace engine
