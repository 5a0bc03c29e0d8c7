/*
 * Stores art definitions by name and turns them into live nodes. The indexes hold pointers into
 * deques, so a definition keeps its address while more are added. To build a clip, its definition
 * is handed over through pending_, the objects of frame 1 are made, and their scripts gather in a
 * queue. build() runs that queue before it returns, while instantiate() leaves it to the caller.
 */
#include "library.h"

namespace engine {

Library& Library::get() {
  static Library lib;
  return lib;
}

ClipDef& Library::addClip(const std::string& name) {
  // A known name returns the definition already there, so a second call never replaces the first.
  if (auto it = clipIndex_.find(name); it != clipIndex_.end()) return *it->second;
  ClipDef& d = clipStore_.emplace_back();
  d.name = name;
  clipIndex_.emplace(name, &d);
  return d;
}

Drawing& Library::addDrawing(const std::string& name) {
  if (auto it = drawingIndex_.find(name); it != drawingIndex_.end()) return *it->second;
  Drawing& d = drawingStore_.emplace_back();
  d.name = name;
  drawingIndex_.emplace(name, &d);
  return d;
}

TextStyle& Library::addText(const std::string& name) {
  if (auto it = textIndex_.find(name); it != textIndex_.end()) return *it->second;
  TextStyle& d = textStore_.emplace_back();
  d.name = name;
  textIndex_.emplace(name, &d);
  return d;
}

const ClipDef* Library::clip(std::string_view name) const {
  auto it = clipIndex_.find(name);
  return it == clipIndex_.end() ? nullptr : it->second;
}

const Drawing* Library::drawing(std::string_view name) const {
  auto it = drawingIndex_.find(name);
  return it == drawingIndex_.end() ? nullptr : it->second;
}

const TextStyle* Library::text(std::string_view name) const {
  auto it = textIndex_.find(name);
  return it == textIndex_.end() ? nullptr : it->second;
}

// Kinds are tried in a fixed order: a name held by both a clip and a drawing yields the clip.
std::optional<SymbolRef> Library::symbol(std::string_view name) const {
  if (auto* c = clip(name)) return SymbolRef{SymbolKind::Clip, c, nullptr, nullptr};
  if (auto* d = drawing(name)) return SymbolRef{SymbolKind::Drawing, nullptr, d, nullptr};
  if (auto* t = text(name)) return SymbolRef{SymbolKind::Text, nullptr, nullptr, t};
  return std::nullopt;
}

void Library::clear() {
  // The indexes go first because they point into the stores. Definition pointers taken earlier
  // dangle after this.
  clipIndex_.clear();
  drawingIndex_.clear();
  textIndex_.clear();
  clipStore_.clear();
  drawingStore_.clear();
  textStore_.clear();
}

void Library::bind(const std::string& symbol, Factory f) {
  factories_[symbol] = std::move(f);
}

bool Library::isBound(std::string_view symbol) const {
  return factories_.find(symbol) != factories_.end();
}

const ClipDef* Library::requireClip(std::string_view symbol) const {
  if (auto* c = clip(symbol)) return c;
  throw ArtError("the art library has no clip '" + std::string(symbol) + "'");
}

std::shared_ptr<Clip> Library::buildClipObject(const ClipDef* def) {
  std::shared_ptr<Clip> obj;
  pending_ = def;
  if (auto it = factories_.find(def->name); it != factories_.end())
    obj = it->second();
  else
    obj = pool::make<Clip>();
  // Covers a factory that constructed no clip: a definition left here would be taken by the next
  // clip constructed.
  pending_ = nullptr;
  if (obj->def() != def) obj->attachDef(def);
  if (Clip::inTickEvents) obj->skipTick_ = Clip::currentTick;
  return obj;
}

// make() gets here without buildClipObject(), so the tick stamp is set here too. The queue is
// local and runs only once the whole tree of objects exists.
void Library::finish(Clip& clip) {
  if (Clip::inTickEvents) clip.skipTick_ = Clip::currentTick;
  ScriptQueue q;
  clip.buildFirstFrame(q);
  q.run(clip);
}

std::shared_ptr<Node> Library::build(std::string_view name) {
  auto sym = symbol(name);
  if (!sym) throw ArtError("the art library has no symbol '" + std::string(name) + "'");
  switch (sym->kind) {
    case SymbolKind::Clip: {
      auto obj = buildClipObject(sym->clip);
      finish(*obj);
      return obj;
    }
    case SymbolKind::Drawing:
      return pool::make<Picture>(sym->drawing);
    case SymbolKind::Text:
      return pool::make<Text>(sym->text);
  }
  return nullptr;
}

std::shared_ptr<Node> Library::instantiate(const Placement& p, ScriptQueue& q) {
  std::shared_ptr<Node> node;
  switch (p.symbol.kind) {
    case SymbolKind::Clip: {
      auto c = buildClipObject(p.symbol.clip);
      c->buildFirstFrame(q);
      node = c;
      break;
    }
    case SymbolKind::Drawing:
      node = pool::make<Picture>(p.symbol.drawing);
      break;
    case SymbolKind::Text: {
      auto t = pool::make<Text>(p.symbol.text);
      if (p.hasText) t->setText(p.text);
      node = t;
      break;
    }
  }
  // The scripts still wait in q, so they run with this name in place. An unnamed placement leaves
  // the node's name alone.
  if (!p.name.empty()) node->setName(p.name);
  node->setShown(p.shown);
  return node;
}

}  // namespace engine
