#include "clip.h"

#include <algorithm>

#include "drawables.h"
#include "library.h"
#include "stage.h"

namespace engine {

uint64_t Clip::currentTick = 0;
bool Clip::inTickEvents = false;

namespace {
// Gotos nest (a script may jump another clip, whose script jumps a third ...): one queue per depth,
// kept between uses so that steady running allocates nothing.
std::vector<std::unique_ptr<ScriptQueue>> queuePool;
size_t queueDepth = 0;

struct PooledQueue {
  ScriptQueue* q;
  PooledQueue() {
    if (queueDepth == queuePool.size()) queuePool.push_back(std::make_unique<ScriptQueue>());
    q = queuePool[queueDepth++].get();
  }
  ~PooledQueue() {
    q->clear();
    --queueDepth;
  }
};

const Node& treeRoot(const Node& n) {
  const Node* r = &n;
  while (r->parent()) r = r->parent();
  return *r;
}
}  // namespace

void ScriptQueue::push(Clip& clip) {
  entries_.push_back({std::static_pointer_cast<Clip>(clip.shared_from_this()), clip.serial()});
}

void ScriptQueue::run(const Node& root) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Clip& c = *entries_[i].clip;
    // Moved since it was queued (that goto ran the right script itself), or taken out of the tree.
    if (c.serial() != entries_[i].serial || !c.isWithin(&root)) continue;
    c.runScript();
  }
  entries_.clear();
}

Clip::Clip() : def_(Library::get().takePending()) {
  if (def_) {
    setChildrenTakePresses(def_->childrenTakePresses);
    setTakesPresses(def_->takesPresses);
    playing_ = def_->plays;
  }
}

std::string Clip::className() const {
  return def_ ? def_->name : "Clip";
}

const std::string& Clip::label() const {
  static const std::string none;
  if (!def_) return none;
  const std::string* found = &none;
  for (auto& l : def_->labels) {
    if (l.frame > frame_) break;
    found = &l.name;
  }
  return *found;
}

bool Clip::hasLabel(std::string_view label) const {
  if (!def_) return false;
  return std::any_of(def_->labels.begin(), def_->labels.end(),
                     [&](auto& l) { return l.name == label; });
}

int Clip::frameOf(std::string_view label) const {
  if (def_)
    for (auto& l : def_->labels)
      if (l.name == label) return l.frame;
  throw ArtError(className() + " '" + name() + "' has no label '" + std::string(label) + "'");
}

void Clip::playFrom(int frame) {
  goTo(frame, true);
}
void Clip::stopAt(int frame) {
  goTo(frame, false);
}

void Clip::nextFrame() {
  if (frame_ < frames())
    goTo(frame_ + 1, false);
  else
    stop();
}

void Clip::prevFrame() {
  if (frame_ > 1)
    goTo(frame_ - 1, false);
  else
    stop();
}

void Clip::onFrame(int frame, std::function<void()> fn) {
  scripts_.push_back({frame, pool::make<std::function<void()>>(std::move(fn))});
}

void Clip::goTo(int frame, bool play) {
  if (frame < 1 || frame > frames())
    throw ArtError(className() + " '" + name() + "' has no frame " + std::to_string(frame) +
                   " (it has " + std::to_string(frames()) + ")");
  playing_ = play;
  if (frame == frame_) return;  // only the play state changes
  if (inTickEvents) skipTick_ = currentTick;
  auto self = shared_from_this();  // a script may drop us
  PooledQueue pq;
  changeFrame(frame, *pq.q);
  pq.q->run(treeRoot(*this));
}

void Clip::changeFrame(int to, ScriptQueue& q) {
  int from = frame_;
  frame_ = to;
  ++serial_;
  for (auto& s : scripts_) {
    if (s.frame == to) {
      q.push(*this);
      break;
    }
  }
  rebuildChildren(from, to, q);
}

void Clip::buildFirstFrame(ScriptQueue& q) {
  frame_ = 0;
  changeFrame(1, q);
}

namespace {
// A picture of the timeline that nothing but its parent holds, listens to or tracks.
bool isSpare(const std::shared_ptr<Node>& n, const Stage* stage) {
  return n->type() == NodeType::Picture && n.use_count() == 1 && !n->transformLocked() &&
         !n->hasAnyListener() && !(stage && stage->tracks(n.get()));
}
}  // namespace

void Clip::rebuildChildren(int from, int to, ScriptQueue& q) {
  if (!def_) return;
  auto& ps = def_->placements;
  // A picture whose span ends as another picture's starts is the clip swapping drawings: its
  // node is kept and shows the new drawing, so a clip that loops builds nothing once it runs.
  constexpr int kSpares = 8;
  std::shared_ptr<Node> spares[kSpares];
  int spareCount = 0;
  int starting = 0;
  for (const Placement& p : ps)
    if (p.symbol.kind == SymbolKind::Drawing && p.covers(to) && !(from >= 1 && p.covers(from)))
      ++starting;
  const Stage* onStage = starting > 0 ? stage() : nullptr;
  for (int i = 0; i < static_cast<int>(ps.size()) && spareCount < std::min(starting, kSpares);
       ++i) {
    const Placement& p = ps[i];
    if (p.symbol.kind != SymbolKind::Drawing || !(from >= 1 && p.covers(from)) || p.covers(to))
      continue;
    for (int j = 0; j < count(); ++j) {
      const auto& c = children()[j];
      if (c->placement_ != i) continue;
      if (isSpare(c, onStage)) {
        spares[spareCount++] = c;
        removeAt(j);
      }
      break;
    }
  }
  for (int i = 0; i < static_cast<int>(ps.size()); ++i) {
    const Placement& p = ps[i];
    bool had = from >= 1 && p.covers(from);
    bool has = p.covers(to);
    if (!had && !has) continue;
    Node* existing = nullptr;
    for (auto& c : children())
      if (c->placement_ == i) {
        existing = c.get();
        break;
      }
    if (had && has) {
      // Kept: same object, all its state. It follows its key frames until the code moves it.
      if (existing && !existing->transformLocked()) {
        KeyFrame k = p.at(to);
        existing->placeFromTimeline(k.x, k.y, k.scaleX, k.scaleY, k.rotation, k.alpha);
      }
      continue;
    }
    if (existing) {
      int j = 0;
      while (children()[j].get() != existing) ++j;
      if (!has && parkedCount_ < kParked && isSpare(children()[j], stage()))
        parked_[parkedCount_++] = children()[j];
      removeAt(j);
    }
    if (!has) continue;
    std::shared_ptr<Node> node;
    if (p.symbol.kind == SymbolKind::Drawing && spareCount == 0 && parkedCount_ > 0)
      spares[spareCount++] = std::move(parked_[--parkedCount_]);
    if (spareCount > 0 && p.symbol.kind == SymbolKind::Drawing) {
      node = std::move(spares[--spareCount]);
      node->renewForTimeline();
      static_cast<Picture&>(*node).setDrawing(p.symbol.drawing);
      if (!p.name.empty()) node->setName(p.name);
      node->setShown(p.shown);
    } else {
      node = Library::get().instantiate(p, q);
    }
    KeyFrame k = p.at(to);
    node->placeFromTimeline(k.x, k.y, k.scaleX, k.scaleY, k.rotation, k.alpha);
    node->placement_ = i;
    // Depth order: below the first timeline child that lies deeper in the art.
    int index = 0;
    for (int j = 0; j < count(); ++j) {
      int pj = children()[j]->placement_;
      if (pj > i) break;
      if (pj >= 0) index = j + 1;
    }
    insertRaw(std::move(node), index);
  }
}

void Clip::runScript() {
  uint64_t s = serial_;
  int f = frame_;
  for (size_t i = 0; i < scripts_.size(); ++i) {
    if (serial_ != s) return;  // the script sent us elsewhere; that goto ran its own script
    if (scripts_[i].frame == f) {
      auto fn = scripts_[i].fn;  // the vector may grow while it runs
      (*fn)();
    }
  }
}

void Clip::advance(Node& n, ScriptQueue& q) {
  if (n.type() == NodeType::Clip) {
    static_cast<Clip&>(n).advanceTree(q);
  } else if (n.isContainer()) {
    auto& kids = static_cast<Container&>(n).children();
    for (size_t i = 0; i < kids.size(); ++i) advance(*kids[i], q);
  }
}

void Clip::advanceTree(ScriptQueue& q) {
  if (skipTick_ == currentTick) {
    // Built or moved by a goto in this tick's events: neither it nor its new children advance;
    // its kept children still do.
  } else if (playing_ && frames() > 1) {
    changeFrame(frame_ >= frames() ? 1 : frame_ + 1, q);
  }
  auto& kids = children();
  for (size_t i = 0; i < kids.size(); ++i) advance(*kids[i], q);
}

}  // namespace engine
