/*
 * Walks the display tree depth first, multiplying matrices and alphas on the way down, and turns
 * what it finds into textured or flat-coloured quads. Quads wait in a batch that holds one texture
 * at a time; a change of texture, an upload of pixels or a switch of target inside this code
 * flushes it first, which keeps the drawing order. Textures come from three caches that stamp an
 * entry with the current frame number on use, and endFrame moves that number on and from time to
 * time evicts stale entries. Because draw merely queues, its caller must flush before reading or
 * switching the target.
 */
#include "platform/sdl/stage_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace platform {

namespace {

// Textures not drawn for this many frames (5 s at 25 a second) are let go.
constexpr uint64_t kKeepFrames = 125;
// Longest side, in pixels, of a rasterised vector drawing. Beyond it picture() lowers the scale
// and the quad stretches the smaller texture.
constexpr int kMaxRaster = 4096;
// Text fields keep a small margin inside their box, as authored text boxes do.
constexpr double kGutter = 2;

// The lengths of the two axis vectors, so turning or mirroring does not change the result: a=0,
// b=2, c=-3, d=0 gives 3. Taking the larger one keeps the raster fine enough along both axes.
double largestAxisScale(const engine::Matrix& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// Unpacks 0xRRGGBBAA and multiplies its own alpha by the node's: 0x2E3A6780 at alpha 0.5 gives 46,
// 58, 103 and 64.
SDL_Color rgba(uint32_t colour, double alpha) {
  double a = ((colour & 0xFF) / 255.0) * alpha;
  return {Uint8(colour >> 24), Uint8(colour >> 16), Uint8(colour >> 8),
          Uint8(std::lround(std::clamp(a, 0.0, 1.0) * 255))};
}

// SDL multiplies the texture by the vertex colour, so white keeps the texture's colours and lets
// the alpha alone act.
SDL_Color white(double alpha) {
  return {255, 255, 255, Uint8(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
}

const SDL_FRect kWholeTexture{0, 0, 1, 1};

// Erases entries last used before frame `before`; one used in that very frame stays. `texture`
// finds the Texture inside the map's value, as the maps hold different types. An entry whose
// texture could not be made goes too, so its next use tries again.
template <class Map, class Get>
void dropWhere(Map& map, uint64_t before, Get texture) {
  for (auto it = map.begin(); it != map.end();) {
    auto& t = texture(it->second);
    if (t.lastUsed < before) {
      if (t.texture) SDL_DestroyTexture(t.texture);
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

// Nothing is opened here: fonts and textures are made on first use.
StageRenderer::StageRenderer(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {}

// dropAll flushes the queue and frees textures, so the renderer must still be alive here, and the
// fonts have to be closed before TTF_Quit.
StageRenderer::~StageRenderer() {
  dropAll();
  for (auto& [key, f] : fontCache_) TTF_CloseFont(f);
  if (emoji_) TTF_CloseFont(emoji_);
}

double StageRenderer::scaleStep(double s, int* exponent) {
  // For s = 1.5, log2(s) * 4 is 2.34, so k is 3 and the step 1.68. The 1e-6 keeps rounding noise
  // from pushing an exact step such as 2 up to the next one. The limits are 1/64 and 8; past 8 the
  // quad enlarges the texture.
  int k = s > 0 ? int(std::ceil(std::log2(s) * 4 - 1e-6)) : -24;
  k = std::clamp(k, -24, 12);
  if (exponent) *exponent = k;
  return std::exp2(k / 4.0);
}

void StageRenderer::drawStage(const engine::Stage& stage) {
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  SDL_RenderClear(renderer_);
  draw(stage, engine::Matrix{});
  // The last batch would otherwise stay queued and land on whatever target is set next.
  flush();
}

void StageRenderer::draw(const engine::Node& root, const engine::Matrix& parent, double alpha) {
  visit(root, parent * root.localMatrix(), alpha);
}

// `m` already includes the node's own matrix, while `alpha` is still the parent's. A hidden or
// fully transparent node ends the walk for its whole subtree.
void StageRenderer::visit(const engine::Node& n, const engine::Matrix& m, double alpha) {
  if (!n.shown()) return;
  alpha = std::clamp(alpha * n.alpha(), 0.0, 1.0);
  if (alpha <= 0) return;
  switch (n.type()) {
    case engine::NodeType::Picture:
      drawPicture(static_cast<const engine::Picture&>(n), m, alpha);
      break;
    case engine::NodeType::Text:
      drawText(static_cast<const engine::Text&>(n), m, alpha);
      break;
    case engine::NodeType::BitmapView:
      drawBitmap(static_cast<const engine::BitmapView&>(n), m, alpha);
      break;
    case engine::NodeType::Container:
    case engine::NodeType::Clip:
    case engine::NodeType::Stage:
      for (auto& c : static_cast<const engine::Container&>(n).children())
        visit(*c, m * c->localMatrix(), alpha);
      break;
    case engine::NodeType::Node:
      break;
  }
}

void StageRenderer::quad(SDL_Texture* texture, const engine::Matrix& m, const engine::Box& dest,
                         const SDL_FRect& uv, SDL_Color colour) {
  // A null texture, used for flat colour, is a batch of its own. The flush resets batchTexture_,
  // so the new value is set after it.
  if (texture != batchTexture_) {
    flush();
    batchTexture_ = texture;
  }
  const engine::Point corners[4] = {{dest.left, dest.top},
                                    {dest.right, dest.top},
                                    {dest.right, dest.bottom},
                                    {dest.left, dest.bottom}};
  const SDL_FPoint tex[4] = {
      {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  // Indices count from the start of the batch: the second quad has base 4 and adds 4, 5, 6, 4, 6,
  // 7.
  int base = int(vertices_.size());
  for (int i = 0; i < 4; ++i) {
    engine::Point p = m.apply(corners[i]);
    vertices_.push_back({{float(p.x), float(p.y)}, colour, tex[i]});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void StageRenderer::flush() {
  if (!vertices_.empty()) {
    // Untextured geometry blends only with the draw blend mode set.
    if (!batchTexture_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()),
                       indices_.data(), int(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
}

void StageRenderer::drawPicture(const engine::Picture& p, const engine::Matrix& m, double alpha) {
  const engine::Drawing* d = p.drawing();
  if (!d) return;
  // picture() makes the same choice of box, so raster and quad have the same proportions; change
  // both together.
  engine::Box box = d->image.width() > 0 && d->image.height() > 0 ? d->image : d->hit;
  if (box.width() <= 0 || box.height() <= 0) return;
  if (d->kind == engine::DrawingKind::Box) {
    if ((d->colour & 0xFF) == 0) return;  // an invisible hit zone
    quad(nullptr, m, box, kWholeTexture, rgba(d->colour, alpha));
    return;
  }
  Texture* t = picture(*d, m);
  if (t && t->texture) quad(t->texture, m, box, kWholeTexture, white(alpha));
}

void StageRenderer::drawText(const engine::Text& t, const engine::Matrix& m, double alpha) {
  const engine::TextStyle* style = t.style();
  if (!style || t.text().empty()) return;
  double s = largestAxisScale(m);
  if (s <= 0) return;
  double step = scaleStep(s);
  Texture* tex = text(t, step);
  if (!tex || !tex->texture) return;

  // Where the rendered text lies in the field's own coordinates, then cut to the field's box.
  const engine::Box& box = style->box;
  // Back from texture pixels to field units: 200 pixels at step 2 are 100 units.
  double w = tex->width / step, h = tex->height / step;
  // In a box from -60 to 60 with text 80 wide, left starts at -58, centre at -40 and right at -22.
  double left = box.left + kGutter;
  if (style->align == engine::Align::Centre) left = box.left + (box.width() - w) / 2;
  if (style->align == engine::Align::Right) left = box.right - kGutter - w;
  engine::Box dest{left, box.top + kGutter, left + w, box.top + kGutter + h};
  engine::Box cut{std::max(dest.left, box.left), std::max(dest.top, box.top),
                  std::min(dest.right, box.right), std::min(dest.bottom, box.bottom)};
  if (cut.width() <= 0 || cut.height() <= 0) return;
  // Overflow is cut by shrinking quad and texture part together, which also works when the field
  // is rotated. Text 40 high starting 2 below the top of a box 36 high shows 34 units, so the
  // part's height is 0.85.
  SDL_FRect uv{float((cut.left - dest.left) / w), float((cut.top - dest.top) / h),
               float(cut.width() / w), float(cut.height() / h)};
  // The colour is in the texture; the vertices carry only the alpha.
  quad(tex->texture, m, cut, uv, white(alpha * ((style->colour & 0xFF) / 255.0)));
}

void StageRenderer::drawBitmap(const engine::BitmapView& v, const engine::Matrix& m, double alpha) {
  const auto& b = v.bitmap();
  if (!b || b->width() <= 0 || b->height() <= 0) return;
  Texture* t = bitmap(b);
  if (t && t->texture)
    quad(t->texture, m, {0, 0, double(b->width()), double(b->height())}, kWholeTexture,
         white(alpha));
}

// Frees the surface whether or not the texture could be made. A null surface gives an empty
// Texture, which the callers store as a failure.
StageRenderer::Texture StageRenderer::make(SDL_Surface* surface) {
  Texture t;
  if (!surface) return t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  t.width = surface->w;
  t.height = surface->h;
  SDL_FreeSurface(surface);
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  }
  return t;
}

// Evicted failures are tried again later, so the same message would otherwise keep coming back.
void StageRenderer::warnOnce(const std::string& what) {
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  warned_.push_back(what);
  std::cerr << "velmora: " << what << "\n";
}

StageRenderer::Texture* StageRenderer::picture(const engine::Drawing& d, const engine::Matrix& m) {
  engine::Box box = d.image.width() > 0 && d.image.height() > 0 ? d.image : d.hit;
  // PNG and emoji leave the last three fields at 0, so one texture serves them at any scale.
  PictureKey key{int(d.kind), d.kind == engine::DrawingKind::Emoji ? d.glyph : d.path, 0, 0, 0};
  double step = 1;
  if (d.kind == engine::DrawingKind::Svg) {
    double s = largestAxisScale(m);
    if (s <= 0) return nullptr;
    step = scaleStep(s, &key.step);
    // A box 1000 wide at step 8 would need 8000 pixels; fit is 0.512 and the width becomes 4096.
    double fit = std::min(kMaxRaster / (box.width() * step), kMaxRaster / (box.height() * step));
    if (fit < 1) step *= fit;
    key.width = std::max(1, int(std::lround(box.width() * step)));
    key.height = std::max(1, int(std::lround(box.height() * step)));
  }
  auto it = pictures_.find(key);
  if (it == pictures_.end()) {
    SDL_Surface* surface = nullptr;
    switch (d.kind) {
      case engine::DrawingKind::Svg:
        if (SDL_RWops* rw = SDL_RWFromFile(d.path.c_str(), "rb")) {
          surface = IMG_LoadSizedSVG_RW(rw, key.width, key.height);
          // IMG_LoadSizedSVG_RW does not close the stream it reads.
          SDL_RWclose(rw);
        }
        break;
      case engine::DrawingKind::Png:
        surface = IMG_Load(d.path.c_str());
        break;
      case engine::DrawingKind::Emoji:
        if (TTF_Font* f = emojiFont())
          surface = TTF_RenderUTF8_Blended(f, d.glyph.c_str(), SDL_Color{255, 255, 255, 255});
        break;
      case engine::DrawingKind::Box:
        break;
    }
    Texture t = make(surface);
    if (!t.texture)
      warnOnce("cannot draw '" + d.name + "' (" + key.source + "): " + SDL_GetError());
    // A failure is stored as well, with a null texture, so the file is not loaded again on each
    // frame.
    it = pictures_.emplace(key, t).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

// A failed open is cached as null and not repeated. Fonts stay open until the destructor.
TTF_Font* StageRenderer::font(bool bold, int points) {
  auto key = std::make_pair(bold, points);
  if (auto it = fontCache_.find(key); it != fontCache_.end()) return it->second;
  const std::string& file = bold ? fonts_.bold : fonts_.regular;
  TTF_Font* f = TTF_OpenFont(file.c_str(), points);
  if (!f) warnOnce("cannot open the font " + file + ": " + TTF_GetError());
  fontCache_.emplace(key, f);
  return f;
}

TTF_Font* StageRenderer::emojiFont() {
  if (!emojiTried_) {
    emojiTried_ = true;
    // The colour emoji font has one bitmap strike (136x128), which this size selects.
    emoji_ = TTF_OpenFont(fonts_.emoji.c_str(), 109);
    if (!emoji_) warnOnce("cannot open the font " + fonts_.emoji + ": " + TTF_GetError());
  }
  return emoji_;
}

// The caller must have checked that the field has a style.
StageRenderer::Texture* StageRenderer::text(const engine::Text& t, double step) {
  const engine::TextStyle& style = *t.style();
  int align = style.align == engine::Align::Centre  ? TTF_WRAPPED_ALIGN_CENTER
              : style.align == engine::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_LEFT;
  // Alpha is forced to opaque so that fields differing in alpha alone share a texture. Size 28 at
  // step 1.68 gives 47 points. The wrap width is at least 1 because SDL_ttf takes 0 as no
  // wrapping.
  TextKey key{t.text(),
              style.colour | 0xFF,
              std::max(1, int(std::lround(style.size * step))),
              style.bold,
              align,
              std::max(1, int(std::lround((style.box.width() - 2 * kGutter) * step)))};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    SDL_Surface* surface = nullptr;
    if (TTF_Font* f = font(key.bold, key.points)) {
      // Alignment is state of the shared font object, so it is set before each rendering.
      TTF_SetFontWrappedAlign(f, align);
      SDL_Color c = rgba(key.colour, 1);
      surface = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), c, Uint32(key.wrap));
    }
    Texture tex = make(surface);
    if (!tex.texture) warnOnce("cannot render the text '" + key.text + "': " + TTF_GetError());
    it = texts_.emplace(std::move(key), tex).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

StageRenderer::Texture* StageRenderer::bitmap(const std::shared_ptr<engine::Bitmap>& b) {
  BitmapTexture& e = bitmaps_[b.get()];
  // The map is keyed by address, which a new bitmap may reuse after the old one dies; the weak
  // owner tells the two apart.
  bool same = e.owner.lock() == b && e.tex.width == b->width() && e.tex.height == b->height();
  if (!same) {
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    e.tex = {};
    e.tex.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                      b->width(), b->height());
    // Size and owner are recorded even after a failure, so `same` holds next time and the creation
    // is not repeated each frame.
    e.tex.width = b->width();
    e.tex.height = b->height();
    e.owner = b;
    e.version = ~b->version();  // forces the upload below
    if (e.tex.texture) {
      SDL_SetTextureBlendMode(e.tex.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.tex.texture, SDL_ScaleModeLinear);
    } else {
      warnOnce(std::string("cannot make a bitmap texture: ") + SDL_GetError());
    }
  }
  if (e.tex.texture && e.version != b->version()) {
    flush();  // quads queued with this texture show its old pixels
    SDL_UpdateTexture(e.tex.texture, nullptr, b->pixels().data(), b->width() * 4);
    e.version = b->version();
  }
  e.tex.lastUsed = frame_;
  return &e.tex;
}

bool StageRenderer::drawInto(engine::Bitmap& bitmap, const engine::Node& subtree,
                             std::string& error) {
  int w = bitmap.width(), h = bitmap.height();
  if (w <= 0 || h <= 0) return true;
  // Quads already queued belong to the target that is current now.
  flush();
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
    error = std::string("cannot draw into a bitmap: ") + SDL_GetError();
    if (target) SDL_DestroyTexture(target);
    return false;
  }
  uint32_t fill = bitmap.transparent() ? 0 : bitmap.fill();
  SDL_SetRenderDrawColor(renderer_, Uint8(fill >> 24), Uint8(fill >> 16), Uint8(fill >> 8),
                         Uint8(fill));
  SDL_RenderClear(renderer_);
  // visit with an identity matrix skips the subtree's own placement, which draw would apply. Its
  // own alpha and visibility still count.
  visit(subtree, engine::Matrix{}, 1);
  flush();
  bitmap.pixels().resize(size_t(w) * h);
  int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888,
                                  bitmap.pixels().data(), w * 4);
  if (read != 0) error = std::string("cannot read a bitmap back: ") + SDL_GetError();
  // Restored even when reading failed, so a caller in the middle of drawing goes on where it was.
  SDL_SetRenderTarget(renderer_, previous);
  SDL_DestroyTexture(target);
  return read == 0;
}

void StageRenderer::dropBefore(uint64_t frame) {
  // Queued quads may name textures that are about to be destroyed.
  flush();
  auto plain = [](Texture& t) -> Texture& { return t; };
  dropWhere(pictures_, frame, plain);
  dropWhere(texts_, frame, plain);
  dropWhere(bitmaps_, frame, [](BitmapTexture& b) -> Texture& { return b.tex; });
}

void StageRenderer::endFrame() {
  ++frame_;
  // At frame 250 whatever was last used before frame 125 goes; an entry stamped 125 stays until
  // frame 375.
  if (frame_ % kKeepFrames == 0) dropBefore(frame_ - kKeepFrames);
}

void StageRenderer::dropUnused() {
  // endFrame has already moved frame_ on, so the last finished frame is frame_ - 1, and its
  // textures stay.
  dropBefore(frame_ - 1);
}

void StageRenderer::dropAll() {
  dropBefore(UINT64_MAX);
}

// Counts cache entries, including those whose texture could not be made.
size_t StageRenderer::textureCount() const {
  return pictures_.size() + texts_.size() + bitmaps_.size();
}

void installBitmapRenderer(StageRenderer& renderer) {
  // The lambda holds a reference, so the hook must be replaced or cleared before `renderer` is
  // destroyed.
  engine::Bitmap::setRenderer([&renderer](engine::Bitmap& b, const engine::Node& subtree) {
    std::string error;
    if (!renderer.drawInto(b, subtree, error)) std::cerr << "velmora: " << error << "\n";
  });
}

}  // namespace platform
