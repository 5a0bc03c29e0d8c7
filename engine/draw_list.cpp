/*
 * Flattens the node tree depth first, multiplying matrices and alphas on the way down, so a node
 * that is hidden or fully transparent drops its whole subtree.
 */
#include "draw_list.h"

#include <algorithm>

#include "drawables.h"

namespace engine {

namespace {

// m already includes n's own transform, so the recursion multiplies in just the child's.
void visit(const Node& n, const Matrix& m, double alpha, DrawList& out) {
  if (!n.shown()) return;
  // Clamped at each level: a parent whose product is 2 passes on 1, and its child at 0.5 draws at
  // 0.5.
  alpha = std::clamp(alpha * n.alpha(), 0.0, 1.0);
  if (alpha <= 0) return;
  switch (n.type()) {
    case NodeType::Picture: {
      const Drawing* d = static_cast<const Picture&>(n).drawing();
      if (!d || (d->kind == DrawingKind::Box && (d->colour & 0xFF) == 0)) return;
      out.push_back({&n, m, alpha});
      break;
    }
    case NodeType::Text:
    case NodeType::BitmapView:
      out.push_back({&n, m, alpha});
      break;
    case NodeType::Container:
    case NodeType::Clip:
    case NodeType::Stage:
      for (auto& c : static_cast<const Container&>(n).children())
        visit(*c, m * c->localMatrix(), alpha, out);
      break;
    case NodeType::Node:
      break;
  }
}

}  // namespace

void collectDrawList(const Node& root, const Matrix& parent, double alpha, DrawList& out) {
  collectDrawListAt(root, parent * root.localMatrix(), alpha, out);
}

void collectDrawListAt(const Node& root, const Matrix& rootMatrix, double alpha, DrawList& out) {
  out.clear();
  visit(root, rootMatrix, alpha, out);
}

}  // namespace engine
