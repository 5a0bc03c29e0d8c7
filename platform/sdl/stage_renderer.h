#pragma once
// Submits the engine's draw list on an SDL renderer: pictures, text fields and bitmaps, with full
// 2D transforms and alpha. The window, the `shot` snapshot and the bitmap snapshots all draw
// through this one path, so they look alike.
//
// Vector drawings are rasterised at the size they are drawn (in quarter-octave scale steps, so a
// tween does not rasterise every frame); text once per text, style and scale step. Every quad is
// then put down as a copy of its raster at exactly its drawn transform, in the target's format,
// made once and kept while it is drawn, by one straight copy (without blending where it is
// opaque); so a frame drawn from kept copies and a fresh renderer's first frame are the same
// pixels. Items wholly off the target or under an opaque copy cost nothing. Textures are kept
// within a memory budget, least recently drawn first to go.

#include <SDL.h>
#include <SDL_ttf.h>

#include <compare>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/drawables.h"
#include "engine/stage.h"
#include "platform/sdl/fonts.h"

namespace platform {

class StageRenderer {
 public:
  // What all kept textures may take together, in bytes (4 per pixel).
  static constexpr size_t kTextureBudget = size_t(48) << 20;
  // The textures' pixel format; the target should be in it too, so copies need no conversion.
  static constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

  // Textures are made on `renderer`, which must outlive this object.
  StageRenderer(SDL_Renderer* renderer, FontFiles fonts);
  ~StageRenderer();
  StageRenderer(const StageRenderer&) = delete;
  StageRenderer& operator=(const StageRenderer&) = delete;

  // Clears the current target to white and draws the stage over it. Redrawing only what changed
  // (see setRedrawChanges), it draws just the places where this frame's list differs from the
  // last one's, over the target's pixels from that frame.
  void drawStage(const engine::Stage& stage);
  // Whether drawStage may keep what the target holds from the previous drawStage. Only for a
  // target that keeps its pixels and that nothing else draws on.
  void setRedrawChanges(bool on) { redrawChanges_ = on; }
  // The next drawStage draws everything (the target was made anew or lost its pixels).
  void invalidate() { lastValid_ = false; }
  // The parts of the target the last drawStage drew (none when nothing changed).
  const std::vector<SDL_Rect>& changed() const { return changed_; }
  // Draws `root` and its subtree; `parent` maps root's parent's coordinates to the target.
  void draw(const engine::Node& root, const engine::Matrix& parent, double alpha = 1);
  // Draws a draw list on the current target.
  void submit(const engine::DrawList& list);
  // Draws `subtree` in its own coordinates into the bitmap's pixels, over its fill, through a
  // render target. False with a message when the renderer cannot do it.
  bool drawInto(engine::Bitmap& bitmap, const engine::Node& subtree, std::string& error);

  // Marks the end of a frame; keeps the textures within the budget.
  void endFrame();
  // Drops the textures that were not drawn in the last frame.
  void dropUnused();
  // Drops every texture (the renderer lost them).
  void dropAll();
  // Rasters of drawings, texts and bitmaps kept (not counting the copies at drawn transforms).
  size_t textureCount() const;
  size_t copyCount() const { return copies_.size(); }
  size_t textureBytes() const { return bytes_; }

  // The scale step used for rasterising at scale `s`: 2^(k/4) for the smallest k that reaches s.
  static double scaleStep(double s, int* exponent = nullptr);

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
    uint64_t serial = 0;  // names this raster in the copies made from it
    bool opaque = false;
  };
  struct PictureKey {
    uint64_t drawing;
    int step;           // scale step (vector drawings only)
    int width, height;  // raster size
    auto operator<=>(const PictureKey&) const = default;
  };
  struct TextKey {
    std::string text;
    uint32_t colour;
    int points;
    bool bold;
    int align;
    int wrap;
    auto tie() const {
      return std::tuple(std::string_view(text), colour, points, bold, align, wrap);
    }
  };
  struct TextKeyView {
    std::string_view text;
    uint32_t colour;
    int points;
    bool bold;
    int align;
    int wrap;
    auto tie() const { return std::tuple(text, colour, points, bold, align, wrap); }
  };
  struct TextLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.tie() < b.tie();
    }
  };
  struct BitmapTexture {
    Texture tex;
    std::weak_ptr<engine::Bitmap> owner;
    uint64_t version = 0;
  };
  // A raster put down at one transform: the quad's matrix less its whole-pixel offset, its
  // place in local coordinates and the part of the raster it shows.
  struct CopyKey {
    uint64_t source;
    float a, b, c, d, tx, ty;
    float left, top, right, bottom;
    float u, v, uw, vh;
    bool operator==(const CopyKey&) const = default;
  };
  struct CopyHash {
    size_t operator()(const CopyKey& k) const;
  };
  struct Copy {
    Texture tex;
    int frames = 0;  // how many frames drew it
  };
  // One thing to put down this frame.
  struct Op {
    enum Kind : uint8_t { Straight, Fill, Quad } kind;
    SDL_Texture* texture;
    uint64_t serial;  // the texture's; 0 for none
    SDL_Rect rect;    // Straight and Fill: where; Quad: the pixels it may touch
    SDL_Color colour;
    bool opaque;
    int vertex;      // Quad: its first vertex in quadVertices_
    uint64_t shape;  // Quad: a hash of its vertices
    bool sameAs(const Op& o) const {
      return kind == o.kind && serial == o.serial && SDL_RectEquals(&rect, &o.rect) &&
             colour.r == o.colour.r && colour.g == o.colour.g && colour.b == o.colour.b &&
             colour.a == o.colour.a && opaque == o.opaque && shape == o.shape;
    }
  };

  void prepare();  // the target's size, an empty frame
  void add(const engine::DrawItem& item);
  bool offTarget(const engine::Matrix& m, const engine::Box& box) const;
  void addPicture(const engine::Picture& p, const engine::Matrix& m, double alpha);
  void addText(const engine::Text& t, const engine::Matrix& m, double alpha);
  void addBitmap(const engine::BitmapView& v, const engine::Matrix& m, double alpha);
  // One quad: `dest` (local coordinates) mapped by `m`, showing the part `uv` of `tex`; no
  // texture: a box of `colour`.
  void quad(Texture* tex, const engine::Matrix& m, const engine::Box& dest, const SDL_FRect& uv,
            SDL_Color colour);
  // Leaves out what an opaque copy later in the frame covers, then sends the rest in order.
  void run(bool stageFrame);
  // Where this frame's shown ops differ from the last frame's, as a few rectangles.
  void findChanges();
  void send(const Op& op);
  void sendQuads();
  Copy* makeCopy(const CopyKey& key, Texture& source, const engine::Matrix& shifted,
                 const engine::Box& dest, const SDL_FRect& uv, const SDL_Rect& at);

  Texture* picture(const engine::Drawing& d, const engine::Matrix& m);
  Texture* text(const engine::Text& t, double step);
  Texture* bitmap(const std::shared_ptr<engine::Bitmap>& b);
  Texture make(SDL_Surface* surface);  // takes the surface
  TTF_Font* font(bool bold, int points);
  TTF_Font* emojiFont();
  void warnOnce(const std::string& what);
  void dropBefore(uint64_t frame);  // textures last drawn before `frame`
  void keepWithinBudget();

  SDL_Renderer* renderer_;
  FontFiles fonts_;
  uint64_t frame_ = 1;
  uint64_t serials_ = 0;
  size_t bytes_ = 0;
  SDL_Rect target_{0, 0, 0, 0};
  std::map<PictureKey, Texture> pictures_;
  std::map<TextKey, Texture, TextLess> texts_;
  std::map<const engine::Bitmap*, BitmapTexture> bitmaps_;
  std::unordered_map<CopyKey, Copy, CopyHash> copies_;
  std::map<std::pair<bool, int>, TTF_Font*> fontCache_;
  TTF_Font* emoji_ = nullptr;
  bool emojiTried_ = false;
  std::vector<std::string> warned_;

  engine::DrawList list_;
  std::vector<Op> ops_;
  std::vector<Op> shown_, last_;  // what was put down this frame and the last
  std::vector<SDL_Rect> changed_;
  bool redrawChanges_ = false, lastValid_ = false;
  SDL_Rect lastTarget_{0, 0, 0, 0};
  std::vector<SDL_Vertex> quadVertices_;
  std::vector<SDL_Vertex> batch_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
};

// Installs `renderer` as the engine's bitmap renderer (engine::Bitmap::setRenderer); a failure is
// reported on standard error and leaves the bitmap at its fill.
void installBitmapRenderer(StageRenderer& renderer);

}  // namespace platform
