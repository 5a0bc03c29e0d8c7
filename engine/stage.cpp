#include "stage.h"

#include <algorithm>

#include "drawables.h"
#include "tween.h"

namespace engine {

namespace {
Stage* theStage = nullptr;

// Front to back over shown nodes; returns the node that takes a press at stage point p, or null.
// Hit boxes are per leaf. A text field takes the press itself (if it takes presses), any other
// leaf through its container; an ancestor whose children take no presses takes it instead (the
// outermost such); a candidate that takes no presses lets the press through to what lies behind.
Node* search(const Container& c, Point p, const Matrix& m) {
  auto& kids = c.children();
  for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i) {
    Node& n = *kids[i];
    if (!n.shown()) continue;
    Matrix nm = m * n.localMatrix();
    if (n.isContainer()) {
      if (Node* t = search(static_cast<const Container&>(n), p, nm)) return t;
      continue;
    }
    auto box = n.contentBox();
    if (!box) continue;
    auto inv = nm.inverted();
    if (!inv || !box->contains(inv->apply(p))) continue;
    Node* cand = (n.type() == NodeType::Text && n.takesPresses()) ? &n : n.parent();
    for (Container* a = n.parent(); a; a = a->parent())
      if (!a->childrenTakePresses()) cand = a;
    if (cand && cand->takesPresses()) return cand;
  }
  return nullptr;
}
}  // namespace

Stage::Stage(double width, double height) : width_(width), height_(height) {
  setName("stage");
  theStage = this;
}

Stage::~Stage() {
  if (theStage == this) theStage = nullptr;
}

Stage* Stage::current() {
  return theStage;
}

std::vector<Stage::TickEntry>& Stage::tickListeners() {
  static std::vector<TickEntry> list;
  return list;
}

void Stage::registerTick(Node* node, const std::shared_ptr<Listener>& l) {
  tickListeners().push_back({node, l});
}

void Stage::unregisterTick(const Listener* l) {
  auto& list = tickListeners();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [l](const TickEntry& e) { return e.listener.get() == l; }),
             list.end());
}

void Stage::tick(double seconds) {
  ++ticks_;
  Clip::currentTick = ticks_;
  Clip::inTickEvents = true;

  // 1. Tick listeners of nodes on the stage, from a snapshot.
  tickSnapshot_ = tickListeners();
  Event e;
  e.kind = EventKind::Tick;
  for (auto& t : tickSnapshot_) {
    if (t.listener->removed || t.node->stage() != this) continue;
    auto keep = t.node->weak_from_this().lock();
    e.target = e.current = t.node;
    e.stagePos = pointer_;
    t.listener->fn(e);
  }
  tickSnapshot_.clear();

  // 2. Advance the playing clips.
  auto& kids = children();
  for (size_t i = 0; i < kids.size(); ++i) Clip::advance(*kids[i], tickScripts_);
  Clip::inTickEvents = false;

  // 3. The scripts of the frames entered.
  tickScripts_.run(*this);

  // 4. Tweens.
  Tween::stepAll(seconds);
}

Node* Stage::pressTarget(Point p) {
  Node* hit = search(*this, p, localMatrix());
  return hit ? hit : this;
}

std::shared_ptr<Node> Stage::holdTarget(Point p) {
  Node* t = pressTarget(p);
  auto sp = t->weak_from_this().lock();
  if (!sp) sp = std::shared_ptr<Node>(std::shared_ptr<Node>(), t);  // a stage not held by a pointer
  return sp;
}

void Stage::followPointer(Point p) {
  pointer_ = p;
  if (Node* d = dragged()) {
    Point local = d->parent() ? d->parent()->stageToLocal(p) : p;
    d->moveTo(local.x, local.y);
  }
}

void Stage::dispatchPointer(EventKind kind, Node& target) {
  Event e;
  e.kind = kind;
  e.stagePos = pointer_;
  Node::bubble(target, e);
}

bool Stage::tracks(const Node* n) const {
  for (auto* w : {&focus_, &dragged_, &pressed_, &hover_})
    if (w->lock().get() == n) return true;
  return false;
}

void Stage::updateHover(const std::shared_ptr<Node>& target) {
  auto old = hover_.lock();
  if (old == target) return;
  hover_ = target;
  if (old) dispatchPointer(EventKind::Out, *old);
  if (!target) return;
  // Roll-over for every node that now holds the pointer and did not before, outermost first.
  std::vector<std::shared_ptr<Node>> entered;
  for (Node* n = target.get(); n; n = n->parent()) {
    if (old && old->isWithin(n)) break;
    if (auto sp = n->weak_from_this().lock()) entered.push_back(sp);
  }
  for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
    Event e;
    e.kind = EventKind::Over;
    e.stagePos = pointer_;
    e.target = it->get();
    (*it)->deliver(e);
  }
}

std::shared_ptr<Node> Stage::press(Point p) {
  followPointer(p);
  auto target = holdTarget(p);
  updateHover(target);
  pressed_ = target;
  dispatchPointer(EventKind::Press, *target);
  return target;
}

std::shared_ptr<Node> Stage::release(Point p) {
  followPointer(p);
  auto target = holdTarget(p);
  updateHover(target);
  auto pressed = pressed_.lock();
  pressed_.reset();
  dispatchPointer(EventKind::Release, *target);
  if (pressed == target && target->stage() == this) dispatchPointer(EventKind::Click, *target);
  return target;
}

std::shared_ptr<Node> Stage::move(Point p) {
  followPointer(p);
  auto target = holdTarget(p);
  updateHover(target);
  dispatchPointer(EventKind::Move, *target);
  return target;
}

bool Stage::key(int code) {
  Event e;
  e.kind = EventKind::KeyDown;
  e.key = code;
  e.stagePos = pointer_;
  Node* f = focus();
  Node::bubble(f && f->stage() == this ? *f : static_cast<Node&>(*this), e);
  return e.defaultPrevented;
}

void Stage::activate() {
  Event e;
  e.kind = EventKind::Activate;
  e.target = this;
  deliver(e);
}

void Stage::deactivate() {
  Event e;
  e.kind = EventKind::Deactivate;
  e.target = this;
  deliver(e);
}

void Stage::startDrag(Node& node) {
  dragged_ = node.weak_from_this();
  followPointer(pointer_);
}

void Stage::stopDrag() {
  dragged_.reset();
}

bool Stage::wantsHandCursor() const {
  for (Node* n = hover_.lock().get(); n; n = n->parent())
    if (n->handCursor()) return true;
  return false;
}

}  // namespace engine
