#pragma once
// Leaves of the display tree: pictures, text fields and bitmaps.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "node.h"
#include "symbols.h"

namespace engine {

// A drawing from the art library (SVG, PNG, emoji glyph or a plain box).
class Picture : public Node {
 public:
  explicit Picture(const Drawing* drawing) : drawing_(drawing) {}
  NodeType type() const override { return NodeType::Picture; }
  std::string className() const override { return drawing_ ? drawing_->name : "Picture"; }
  const Drawing* drawing() const { return drawing_; }
  std::optional<Box> contentBox() const override {
    if (!drawing_) return std::nullopt;
    return drawing_->hit;
  }
  // The timeline re-points a picture it keeps across a swap of drawings.
  void setDrawing(const Drawing* drawing) { drawing_ = drawing; }

 private:
  const Drawing* drawing_;
};

// A text field whose text the code sets; its font and box come from the art. Text fields take
// presses themselves unless told not to.
class Text : public Node {
 public:
  explicit Text(const TextStyle* style) : style_(style) {}
  NodeType type() const override { return NodeType::Text; }
  std::string className() const override { return "Text"; }
  const TextStyle* style() const { return style_; }
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  std::optional<Box> contentBox() const override {
    if (!style_) return std::nullopt;
    return style_->box;
  }

 private:
  const TextStyle* style_;
  std::string text_;
};

// Pixels that a subtree can be drawn into. The platform fills `draw` in; without one the bitmap
// keeps its fill colour (headless runs that take no pictures).
class Bitmap {
 public:
  Bitmap(int width, int height, bool transparent, uint32_t fill)
      : width_(width),
        height_(height),
        transparent_(transparent),
        fill_(fill),
        pixels_(static_cast<size_t>(width) * height, transparent ? 0u : fill) {}
  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  uint32_t fill() const { return fill_; }
  // RGBA8888, row-major.
  std::vector<uint32_t>& pixels() { return pixels_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  uint64_t version() const { return version_; }
  void touched() { ++version_; }

  // Draws `subtree` in its own coordinates, honouring shown and alpha, over the fill.
  void draw(const Node& subtree);
  using Renderer = std::function<void(Bitmap&, const Node&)>;
  static void setRenderer(Renderer r);

 private:
  int width_, height_;
  bool transparent_;
  uint32_t fill_;
  std::vector<uint32_t> pixels_;
  uint64_t version_ = 0;
};

class BitmapView : public Node {
 public:
  explicit BitmapView(std::shared_ptr<Bitmap> bitmap) : bitmap_(std::move(bitmap)) {}
  NodeType type() const override { return NodeType::BitmapView; }
  std::string className() const override { return "Bitmap"; }
  const std::shared_ptr<Bitmap>& bitmap() const { return bitmap_; }
  std::optional<Box> contentBox() const override {
    if (!bitmap_) return std::nullopt;
    return Box{0, 0, double(bitmap_->width()), double(bitmap_->height())};
  }

 private:
  std::shared_ptr<Bitmap> bitmap_;
};

}  // namespace engine
