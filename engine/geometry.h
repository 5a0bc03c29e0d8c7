#pragma once
// Points, boxes and 2D affine transforms in stage pixels.

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// An axis-aligned box. Empty boxes (no content) are represented by std::nullopt at the call sites.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  bool contains(Point p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  bool overlaps(const Box& o) const {
    return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
  Box united(const Box& o) const {
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
  bool operator==(const Box&) const = default;
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // The local transform of a node: scale, then rotate (degrees, clockwise on screen), then move.
  static Matrix of(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    double r = rotationDeg * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
  }
  // this ∘ m: apply m first, then this.
  Matrix operator*(const Matrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double determinant() const { return a * d - b * c; }
  std::optional<Matrix> inverted() const {
    double det = determinant();
    if (std::abs(det) < 1e-12) return std::nullopt;
    return Matrix{
        d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
  // The box that holds the transformed corners of `box`.
  Box apply(const Box& box) const {
    Point p[4] = {apply(Point{box.left, box.top}), apply(Point{box.right, box.top}),
                  apply(Point{box.left, box.bottom}), apply(Point{box.right, box.bottom})};
    Box out{p[0].x, p[0].y, p[0].x, p[0].y};
    for (auto& q : p) out = out.united({q.x, q.y, q.x, q.y});
    return out;
  }
};

}  // namespace engine
