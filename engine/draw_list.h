#pragma once
// What a frame shows, in drawing order (back to front): every shown leaf of the tree with the
// transform that maps its own coordinates to the target and the alpha it is drawn at. The tree is
// walked once here; renderers (the window, the `shot` snapshot, bitmaps) only submit the list.

#include <vector>

#include "geometry.h"
#include "node.h"

namespace engine {

struct DrawItem {
  const Node* node;  // a Picture, Text or BitmapView
  Matrix matrix;     // its coordinates to the target's
  double alpha;      // its own alpha times what it inherits, in (0, 1]
};

using DrawList = std::vector<DrawItem>;

// Fills `out` (cleared first; its capacity is kept, so a steady frame allocates nothing) with
// `root` and its subtree; `parent` maps root's parent's coordinates to the target. Hidden nodes,
// nodes at alpha 0 and invisible hit zones are left out.
void collectDrawList(const Node& root, const Matrix& parent, double alpha, DrawList& out);
// The same with `rootMatrix` in place of root's own transform (a subtree drawn in its own
// coordinates: the identity).
void collectDrawListAt(const Node& root, const Matrix& rootMatrix, double alpha, DrawList& out);

}  // namespace engine
