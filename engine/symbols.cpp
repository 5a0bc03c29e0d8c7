/*
 * Gives drawings their numbers, works out a placement's transform at a given frame, and hands
 * bitmap drawing to a renderer plugged in from outside.
 */
#include "symbols.h"

#include <atomic>

#include "drawables.h"

namespace engine {

// Counting starts at 1, so 0 is free to mean no drawing. Relaxed order is enough because only
// uniqueness matters.
uint64_t newDrawingId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

const std::string& SymbolRef::name() const {
  static const std::string none;
  switch (kind) {
    case SymbolKind::Clip:
      return clip ? clip->name : none;
    case SymbolKind::Drawing:
      return drawing ? drawing->name : none;
    case SymbolKind::Text:
      return text ? text->name : none;
  }
  return none;
}

KeyFrame Placement::at(int frame) const {
  if (keys.empty()) return KeyFrame{frame};
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].frame <= frame) ++i;
  const KeyFrame& k = keys[i];
  if (!k.tweenToNext || i + 1 >= keys.size() || frame <= k.frame) return k;
  const KeyFrame& n = keys[i + 1];
  // Keys at frames 1 and 11 with x 0 and 100 give t = 0.5 and x = 50 at frame 6.
  double t = double(frame - k.frame) / double(n.frame - k.frame);
  auto mix = [t](double a, double b) { return a + (b - a) * t; };
  KeyFrame out = k;
  out.frame = frame;
  out.x = mix(k.x, n.x);
  out.y = mix(k.y, n.y);
  out.scaleX = mix(k.scaleX, n.scaleX);
  out.scaleY = mix(k.scaleY, n.scaleY);
  out.rotation = mix(k.rotation, n.rotation);
  out.alpha = mix(k.alpha, n.alpha);
  return out;
}

namespace {
Bitmap::Renderer& renderer() {
  static Bitmap::Renderer r;
  return r;
}
}  // namespace

void Bitmap::setRenderer(Renderer r) {
  renderer() = std::move(r);
}

void Bitmap::draw(const Node& subtree) {
  // With no renderer set nothing is drawn, yet the bitmap is still marked as touched.
  if (renderer()) renderer()(*this, subtree);
  touched();
}

}  // namespace engine
