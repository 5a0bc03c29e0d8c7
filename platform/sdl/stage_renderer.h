#pragma once
// Draws the display tree on an SDL renderer: pictures, text fields and bitmaps, with full 2D
// transforms and alpha, as textured quads through SDL_RenderGeometry. The window, the `shot`
// snapshot and the bitmap snapshots all draw through this one path, so they look alike.
//
// Vector drawings are rasterised at the size they are drawn (in quarter-octave scale steps, so a
// tween does not rasterise every frame) and kept as textures; text is rendered once per text,
// style and scale step. Textures nobody drew for a while are dropped.

#include <SDL.h>
#include <SDL_ttf.h>

#include <compare>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/drawables.h"
#include "engine/stage.h"
#include "platform/sdl/fonts.h"

namespace platform {

class StageRenderer {
 public:
  // Textures are made on `renderer`, which must outlive this object.
  StageRenderer(SDL_Renderer* renderer, FontFiles fonts);
  ~StageRenderer();
  StageRenderer(const StageRenderer&) = delete;
  StageRenderer& operator=(const StageRenderer&) = delete;

  // Clears the current target to white and draws the stage over it.
  void drawStage(const engine::Stage& stage);
  // Draws `root` and its subtree; `parent` maps root's parent's coordinates to the target.
  void draw(const engine::Node& root, const engine::Matrix& parent, double alpha = 1);
  // Draws `subtree` in its own coordinates into the bitmap's pixels, over its fill, through a
  // render target. False with a message when the renderer cannot do it.
  bool drawInto(engine::Bitmap& bitmap, const engine::Node& subtree, std::string& error);
  // Sends the queued quads to the renderer (call before reading the target or switching it).
  void flush();

  // Marks the end of a frame; every few seconds drops what has not been drawn for a while.
  void endFrame();
  // Drops the textures that were not drawn in the last frame.
  void dropUnused();
  // Drops every texture (the renderer lost them).
  void dropAll();
  size_t textureCount() const;

  // The scale step used for rasterising at scale `s`: 2^(k/4) for the smallest k that reaches s.
  static double scaleStep(double s, int* exponent = nullptr);

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  struct PictureKey {
    int kind;
    std::string source;  // file path or glyph
    int step;            // scale step (vector drawings only)
    int width, height;   // raster size
    auto operator<=>(const PictureKey&) const = default;
  };
  struct TextKey {
    std::string text;
    uint32_t colour;
    int points;
    bool bold;
    int align;
    int wrap;
    auto operator<=>(const TextKey&) const = default;
  };
  struct BitmapTexture {
    Texture tex;
    std::weak_ptr<engine::Bitmap> owner;
    uint64_t version = 0;
  };

  void visit(const engine::Node& n, const engine::Matrix& m, double alpha);
  void drawPicture(const engine::Picture& p, const engine::Matrix& m, double alpha);
  void drawText(const engine::Text& t, const engine::Matrix& m, double alpha);
  void drawBitmap(const engine::BitmapView& v, const engine::Matrix& m, double alpha);
  // One quad: `dest` (local coordinates) mapped by `m`, showing the part `uv` of `texture`.
  void quad(SDL_Texture* texture, const engine::Matrix& m, const engine::Box& dest,
            const SDL_FRect& uv, SDL_Color colour);

  Texture* picture(const engine::Drawing& d, const engine::Matrix& m);
  Texture* text(const engine::Text& t, double step);
  Texture* bitmap(const std::shared_ptr<engine::Bitmap>& b);
  Texture make(SDL_Surface* surface);  // takes the surface
  TTF_Font* font(bool bold, int points);
  TTF_Font* emojiFont();
  void warnOnce(const std::string& what);
  void dropBefore(uint64_t frame);  // textures last drawn before `frame`

  SDL_Renderer* renderer_;
  FontFiles fonts_;
  uint64_t frame_ = 1;
  std::map<PictureKey, Texture> pictures_;
  std::map<TextKey, Texture> texts_;
  std::map<const engine::Bitmap*, BitmapTexture> bitmaps_;
  std::map<std::pair<bool, int>, TTF_Font*> fontCache_;
  TTF_Font* emoji_ = nullptr;
  bool emojiTried_ = false;
  std::vector<std::string> warned_;

  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// Installs `renderer` as the engine's bitmap renderer (engine::Bitmap::setRenderer); a failure is
// reported on standard error and leaves the bitmap at its fill.
void installBitmapRenderer(StageRenderer& renderer);

}  // namespace platform
