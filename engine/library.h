#pragma once
// The art library's symbols and the class registry that binds symbols to C++ classes.
//
// Building a symbol happens in two phases: first the C++ objects (the bound class for each clip,
// with its children of frame 1, all the way down), then the frame-1 scripts, parent before
// children. So a child's script may already call into the ancestors it reaches through its
// parents.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "clip.h"
#include "drawables.h"
#include "symbols.h"

namespace engine {

class Library {
 public:
  static Library& get();

  // Definitions (filled in by the art loader or by tests).
  ClipDef& addClip(const std::string& name);
  Drawing& addDrawing(const std::string& name);
  TextStyle& addText(const std::string& name);
  const ClipDef* clip(std::string_view name) const;
  const Drawing* drawing(std::string_view name) const;
  const TextStyle* text(std::string_view name) const;
  std::optional<SymbolRef> symbol(std::string_view name) const;
  const std::map<std::string, ClipDef*, std::less<>>& clips() const { return clipIndex_; }
  const std::map<std::string, Drawing*, std::less<>>& drawings() const { return drawingIndex_; }
  void clear();  // forgets every definition (tests); class bindings stay

  // Classes.
  using Factory = std::function<std::shared_ptr<Clip>()>;
  void bind(const std::string& symbol, Factory f);
  template <class T>
  void bind(const std::string& symbol) {
    bind(symbol, [] { return pool::make<T>(); });
  }
  bool isBound(std::string_view symbol) const;

  // Builds a symbol: the bound class (or a plain clip), a picture or a text field. Throws ArtError
  // for an unknown symbol.
  std::shared_ptr<Node> build(std::string_view symbol);
  // Builds a clip symbol as class T (which need not be bound to it).
  template <class T>
  std::shared_ptr<T> make(std::string_view symbol) {
    const ClipDef* def = requireClip(symbol);
    pending_ = def;
    auto obj = pool::make<T>();
    finish(*obj);
    return obj;
  }

  // Used by the timeline: phase one of a build (objects only); the scripts are queued.
  std::shared_ptr<Node> instantiate(const Placement& p, ScriptQueue& q);
  // Called by Clip's constructor: the definition of the clip being built, if any.
  const ClipDef* takePending() {
    auto d = pending_;
    pending_ = nullptr;
    return d;
  }

 private:
  Library() = default;
  const ClipDef* requireClip(std::string_view symbol) const;
  std::shared_ptr<Clip> buildClipObject(const ClipDef* def);
  void finish(Clip& clip);
  std::deque<ClipDef> clipStore_;
  std::deque<Drawing> drawingStore_;
  std::deque<TextStyle> textStore_;
  std::map<std::string, ClipDef*, std::less<>> clipIndex_;
  std::map<std::string, Drawing*, std::less<>> drawingIndex_;
  std::map<std::string, TextStyle*, std::less<>> textIndex_;
  std::map<std::string, Factory, std::less<>> factories_;
  const ClipDef* pending_ = nullptr;
};

inline Library& library() {
  return Library::get();
}

}  // namespace engine
