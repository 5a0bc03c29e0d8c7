/*
 * Draws a stage by turning its draw list into simple ops (fills, straight copies and quads) and
 * sending them to an SDL renderer. add() hands each item to a picture, text or bitmap method,
 * which finds or makes a cached texture and passes it to quad(); quad() chooses the op, and run()
 * leaves out what is hidden and sends the rest, for the whole target or just for the rectangles
 * that changed. A texture's serial changes with its pixels, so ops and copies can be matched
 * without reading pixels. lastUsed, set from frame_, decides which textures are freed, and
 * endFrame() moves frame_ on.
 */
#include "platform/sdl/stage_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>

namespace platform {

namespace {

constexpr int kMaxRaster = 4096;
// Text fields keep a small margin inside their box, as authored text boxes do.
constexpr double kGutter = 2;

// The lengths of the two transformed unit axes, so rotation does not matter: a doubling turned by
// 90 degrees has a = 0 and b = 2 and still gives 2.
double largestAxisScale(const engine::Matrix& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// Colours are packed with red in the top byte and alpha in the lowest: 0xFF000080 at alpha 0.5 is
// red with alpha 64.
SDL_Color rgba(uint32_t colour, double alpha) {
  double a = ((colour & 0xFF) / 255.0) * alpha;
  return {Uint8(colour >> 24), Uint8(colour >> 16), Uint8(colour >> 8),
          Uint8(std::lround(std::clamp(a, 0.0, 1.0) * 255))};
}

// White leaves a texture's own colours as they are, so only the alpha has an effect.
SDL_Color white(double alpha) {
  return {255, 255, 255, Uint8(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
}

const SDL_FRect kWholeTexture{0, 0, 1, 1};

}  // namespace

StageRenderer::StageRenderer(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {}

StageRenderer::~StageRenderer() {
  dropAll();
  for (auto& [key, f] : fontCache_) TTF_CloseFont(f);
  if (emoji_) TTF_CloseFont(emoji_);
}

// Rounds a scale up to the next quarter power of two, so a smooth zoom needs few rasters and each
// is at least as large as drawn, within the limits. 1.5 gives k = 3 and a step of about 1.68. The
// 1e-6 keeps exact steps from slipping up one through rounding, and the clamp holds the result
// between 1/64 and 8.
double StageRenderer::scaleStep(double s, int* exponent) {
  int k = s > 0 ? int(std::ceil(std::log2(s) * 4 - 1e-6)) : -24;
  k = std::clamp(k, -24, 12);
  if (exponent) *exponent = k;
  return std::exp2(k / 4.0);
}

size_t StageRenderer::CopyHash::operator()(const CopyKey& k) const {
  // FNV-1a over the fields, which are all plain numbers.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, size_t n) {
    auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  };
  // Taken field by field, since padding in the struct would have no fixed value and could give
  // equal keys different hashes.
  mix(&k.source, sizeof k.source);
  const float f[] = {k.a,   k.b,     k.c,      k.d, k.tx, k.ty, k.left,
                     k.top, k.right, k.bottom, k.u, k.v,  k.uw, k.vh};
  mix(f, sizeof f);
  return size_t(h);
}

void StageRenderer::drawStage(const engine::Stage& stage) {
  engine::collectDrawList(stage, engine::Matrix{}, 1, list_);
  prepare();
  for (const auto& item : list_) add(item);
  // true marks the window's own frame: run() may then redraw just what differs from the frame
  // before.
  run(true);
}

void StageRenderer::draw(const engine::Node& root, const engine::Matrix& parent, double alpha) {
  engine::DrawList list;
  engine::collectDrawList(root, parent, alpha, list);
  submit(list);
}

// Has to run after the render target is set and before the first add(), because quad() cuts
// against target_. Ops hold indices into quadVertices_, so the two are emptied together.
void StageRenderer::prepare() {
  int w = 0, h = 0;
  if (SDL_Texture* t = SDL_GetRenderTarget(renderer_))
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  else
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  target_ = {0, 0, w, h};
  ops_.clear();
  quadVertices_.clear();
}

// Draws over what the target already holds, without clearing it and without touching the record of
// the last stage frame.
void StageRenderer::submit(const engine::DrawList& list) {
  prepare();
  for (const auto& item : list) add(item);
  run(false);
}

void StageRenderer::add(const engine::DrawItem& item) {
  switch (item.node->type()) {
    case engine::NodeType::Picture:
      addPicture(static_cast<const engine::Picture&>(*item.node), item.matrix, item.alpha);
      break;
    case engine::NodeType::Text:
      addText(static_cast<const engine::Text&>(*item.node), item.matrix, item.alpha);
      break;
    case engine::NodeType::BitmapView:
      addBitmap(static_cast<const engine::BitmapView&>(*item.node), item.matrix, item.alpha);
      break;
    // Other node types add nothing themselves.
    default:
      break;
  }
}

namespace {

// The tolerance lets edges that miss a pixel boundary through rounding alone still take the faster
// ops.
bool whole(double v) {
  return std::abs(v - std::round(v)) < 1e-6;
}

// Shared edges count as inside, so a rectangle contains itself.
bool inside(const SDL_Rect& in, const SDL_Rect& out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
         in.y + in.h <= out.y + out.h;
}

}  // namespace

// Picks the cheapest op that gives the right pixels: a fill for a plain box on whole pixels, a
// straight copy of an unscaled raster, a straight copy of a cached transformed one, and a textured
// or plain quad for the rest. dest is in the item's own coordinates and m takes it to the target.
void StageRenderer::quad(Texture* tex, const engine::Matrix& m, const engine::Box& dest,
                         const SDL_FRect& uv, SDL_Color colour) {
  if (colour.a == 0) return;
  engine::Box on = m.apply(dest);
  // Rounded outwards, so partly covered pixels belong to the bounds: 10.3 to 20.1 becomes x = 10
  // with width 11.
  SDL_Rect bounds{int(std::floor(on.left)), int(std::floor(on.top)), 0, 0};
  bounds.w = int(std::ceil(on.right)) - bounds.x;
  bounds.h = int(std::ceil(on.bottom)) - bounds.y;
  SDL_Rect visible;
  if (bounds.w <= 0 || bounds.h <= 0 || !SDL_IntersectRect(&bounds, &target_, &visible)) return;

  bool upright = std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
  bool onPixels = upright && whole(on.left) && whole(on.top) && whole(on.right) && whole(on.bottom);
  if (!tex) {
    if (onPixels) {
      SDL_Rect r{int(std::lround(on.left)), int(std::lround(on.top)), 0, 0};
      r.w = int(std::lround(on.right)) - r.x;
      r.h = int(std::lround(on.bottom)) - r.y;
      ops_.push_back({Op::Fill, nullptr, 0, r, colour, colour.a == 255, 0, 0});
      return;
    }
  } else if (onPixels && m.a == 1 && m.d == 1 && uv.x == 0 && uv.y == 0 && uv.w == 1 && uv.h == 1 &&
             bounds.w == tex->width && bounds.h == tex->height) {
    // The raster at its own size on whole pixels: it is its own copy.
    ops_.push_back({Op::Straight, tex->texture, tex->serial, bounds, colour, tex->opaque, 0, 0});
    return;
  } else {
    // A pixel of margin all round: SDL rounds a quad's edges outwards at times, and a copy that
    // clipped them would sample its raster differently from the quad.
    bounds = {bounds.x - 1, bounds.y - 1, bounds.w + 2, bounds.h + 2};
    // Taking off the whole-pixel position leaves the fraction, so an item that moves by whole
    // pixels keeps its copy. At scale 1, a left edge at 10.25 has bounds.x 9 and one at 50.25 has
    // 49; both are shifted to 1.25.
    engine::Matrix shifted = m;
    shifted.tx -= bounds.x;
    shifted.ty -= bounds.y;
    // The serial stands for the raster's pixels: once they change, the old copies no longer match.
    CopyKey key{tex->serial,
                float(shifted.a),
                float(shifted.b),
                float(shifted.c),
                float(shifted.d),
                float(shifted.tx),
                float(shifted.ty),
                float(dest.left),
                float(dest.top),
                float(dest.right),
                float(dest.bottom),
                uv.x,
                uv.y,
                uv.w,
                uv.h};
    // Stays null when the copy would be over kMaxRaster on a side or cannot be made; the raster is
    // then drawn as a quad below.
    Copy* copy = nullptr;
    if (auto it = copies_.find(key); it != copies_.end())
      copy = &it->second;
    else if (bounds.w <= kMaxRaster && bounds.h <= kMaxRaster)
      copy = makeCopy(key, *tex, shifted, dest, uv, bounds);
    if (copy) {
      // Counts frames and not draws, so an item shown twice in one frame still counts once.
      // endFrame() uses this to tell resting items from moving ones.
      if (copy->tex.lastUsed != frame_) ++copy->frames;
      copy->tex.lastUsed = frame_;
      tex->lastUsed = frame_;
      // The key holds the transform less its whole-pixel offset: the copy goes where the
      // quad is now.
      ops_.push_back({Op::Straight,
                      copy->tex.texture,
                      copy->tex.serial,
                      {bounds.x, bounds.y, copy->tex.width, copy->tex.height},
                      colour,
                      copy->tex.opaque,
                      0,
                      0});
      return;
    }
  }
  // Drawn as a quad from the raster this frame.
  const engine::Point corners[4] = {{dest.left, dest.top},
                                    {dest.right, dest.top},
                                    {dest.right, dest.bottom},
                                    {dest.left, dest.bottom}};
  const SDL_FPoint t[4] = {
      {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  int first = int(quadVertices_.size());
  for (int i = 0; i < 4; ++i) {
    engine::Point p = m.apply(corners[i]);
    quadVertices_.push_back({{float(p.x), float(p.y)}, colour, t[i]});
  }
  // A hash of the corners' positions and texture coordinates. The vertices are thrown away at the
  // next prepare(), and this is what remains for comparing a quad with last frame's.
  uint64_t shape = 1469598103934665603ull;
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& v = quadVertices_[size_t(first + i)];
    const float f[] = {v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y};
    auto* bytes = reinterpret_cast<const unsigned char*>(f);
    for (size_t b = 0; b < sizeof f; ++b) shape = (shape ^ bytes[b]) * 1099511628211ull;
  }
  // A quad is not marked opaque, so run() does not hide anything behind it.
  ops_.push_back({Op::Quad, tex ? tex->texture : nullptr, tex ? tex->serial : 0, bounds, colour,
                  false, first, shape});
}

// Draws the transformed raster once into a texture of its own, the size of `at`, so that later
// frames can copy it straight. Returns null with the render target as it was when the texture
// cannot be made or drawn to.
StageRenderer::Copy* StageRenderer::makeCopy(const CopyKey& key, Texture& source,
                                             const engine::Matrix& shifted, const engine::Box& dest,
                                             const SDL_FRect& uv, const SDL_Rect& at) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, at.w, at.h);
  if (!t) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, t) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  // Cleared to transparent, so that pixels the quad does not reach, such as the margin, show
  // nothing when the copy is blended.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The raster's own pixels, alpha and all, sampled as the quad would sample them on the target;
  // the copy then blends them as the quad would have.
  const engine::Point corners[4] = {{dest.left, dest.top},
                                    {dest.right, dest.top},
                                    {dest.right, dest.bottom},
                                    {dest.left, dest.bottom}};
  const SDL_FPoint tc[4] = {
      {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    engine::Point p = shifted.apply(corners[i]);
    v[i] = {{float(p.x), float(p.y)}, {255, 255, 255, 255}, tc[i]};
  }
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  // Blending here would multiply the alpha into the colours, and the later blend of the copy would
  // do it again. The source goes back to blending afterwards because it is also drawn directly.
  SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, source.texture, v, 4, idx, 6);
  SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_BLEND);
  Copy copy;
  copy.tex.texture = t;
  copy.tex.width = at.w;
  copy.tex.height = at.h;
  copy.tex.serial = ++serials_;
  // Only an upright copy of an opaque raster can be opaque; the pixels say whether it is.
  if (source.opaque && key.b == 0 && key.c == 0) {
    std::vector<uint32_t> pixels(size_t(at.w) * at.h);
    if (SDL_RenderReadPixels(renderer_, nullptr, kFormat, pixels.data(), at.w * 4) == 0)
      copy.tex.opaque =
          std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
  }
  // Only after the read above, which takes its pixels from the current target.
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Counted as four bytes a pixel, the same sum that is taken off when the copy is freed.
  bytes_ += size_t(at.w) * at.h * 4;
  return &copies_.emplace(key, copy).first->second;
}

// Has three steps: find the ops that are hidden, gather the others in shown_, then send those for
// the whole target or for each changed rectangle.
void StageRenderer::run(bool stageFrame) {
  // Back to front: an item wholly under an opaque copy drawn later is never seen. A few of the
  // largest opaque rectangles are enough (the room over the host's background, panels).
  constexpr int kCovers = 4;
  SDL_Rect covers[kCovers];
  int coverCount = 0;
  for (size_t i = ops_.size(); i-- > 0;) {
    Op& op = ops_[i];
    bool hidden = false;
    for (int c = 0; c < coverCount && !hidden; ++c) hidden = inside(op.rect, covers[c]);
    if (hidden) {
      // Alpha 0 is the mark for hidden; quad() makes no op with it, so the filter below removes
      // exactly these.
      op.colour.a = 0;
      continue;
    }
    if (op.opaque && op.colour.a == 255 && op.kind != Op::Quad) {
      SDL_Rect r;
      // Cut to the target first, so that area off the target does not make a cover look larger
      // than it is.
      if (!SDL_IntersectRect(&op.rect, &target_, &r)) continue;
      long area = long(r.w) * r.h;
      if (coverCount < kCovers) {
        covers[coverCount++] = r;
      } else {
        // With all places taken, the new rectangle replaces the smallest if it is larger.
        int smallest = 0;
        for (int c = 1; c < kCovers; ++c)
          if (long(covers[c].w) * covers[c].h < long(covers[smallest].w) * covers[smallest].h)
            smallest = c;
        if (long(covers[smallest].w) * covers[smallest].h < area) covers[smallest] = r;
      }
    }
  }
  shown_.clear();
  for (const Op& op : ops_)
    if (op.colour.a != 0) shown_.push_back(op);
  // A partial redraw relies on the target still holding the last stage frame, so it needs a
  // recorded frame of the same target size. Drawing that is not a stage frame is sent whole.
  bool whole =
      !(stageFrame && redrawChanges_ && lastValid_ && SDL_RectEquals(&target_, &lastTarget_));
  if (whole) {
    if (stageFrame) {
      changed_.assign(1, target_);
      SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
      SDL_RenderClear(renderer_);
    }
    for (const Op& op : shown_) send(op);
    sendQuads();
  } else {
    findChanges();
    for (const SDL_Rect& r : changed_) {
      // Ops reach beyond the changed rectangle, and without the clip translucent ones would be
      // blended a second time over pixels that are kept.
      SDL_RenderSetClipRect(renderer_, &r);
      // The white has to replace the old pixels and not mix with them, as the blend mode may be
      // left over from an earlier op.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
      SDL_RenderFillRect(renderer_, &r);
      for (const Op& op : shown_)
        if (SDL_HasIntersection(&op.rect, &r)) send(op);
      // Sent before the next rectangle changes the clip, since batched quads are drawn at this
      // call and not at send().
      sendQuads();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  if (stageFrame && redrawChanges_) {
    // The vertices of quads are looked at again only through their shape.
    last_.swap(shown_);
    lastValid_ = true;
    lastTarget_ = target_;
  }
}

void StageRenderer::findChanges() {
  // Whatever lies outside the ops that differ is made of the same ops in the same order, so its
  // pixels are what the target holds: the ops before the first difference and after the last
  // one (from the end) are the same in both frames, and the rest is redrawn.
  size_t a = last_.size(), b = shown_.size();
  size_t head = 0;
  while (head < a && head < b && last_[head].sameAs(shown_[head])) ++head;
  size_t tail = 0;
  // Stops short of the head, so an op is not counted at both ends. With A B C D before and A X C D
  // now, head is 1 and tail is 2, which leaves B and X.
  while (tail < a - head && tail < b - head && last_[a - 1 - tail].sameAs(shown_[b - 1 - tail]))
    ++tail;
  changed_.clear();
  constexpr size_t kRects = 12;
  auto area = [](const SDL_Rect& r) { return long(r.w) * r.h; };
  auto take = [&](SDL_Rect r) {
    if (!SDL_IntersectRect(&r, &target_, &r)) return;
    // Into a rectangle it overlaps or nearly fills with, else a new one; with too many, into
    // the one it grows least.
    size_t best = changed_.size();
    long growth = 0;
    for (size_t i = 0; i < changed_.size(); ++i) {
      SDL_Rect u;
      SDL_UnionRect(&changed_[i], &r, &u);
      // The area the union would add beyond both rectangles. Two 10 by 10 squares side by side
      // give 200 - 200 = 0 and merge; with a gap of 10 between them the union is 300 and the
      // growth 100.
      long g = area(u) - area(changed_[i]) - area(r);
      if (SDL_HasIntersection(&changed_[i], &r) || g <= 0) {
        // LONG_MIN marks a merge to be made whatever the number of rectangles.
        best = i, growth = LONG_MIN;
        break;
      }
      if (best == changed_.size() || g < growth) best = i, growth = g;
    }
    if (growth != LONG_MIN && changed_.size() < kRects) {
      changed_.push_back(r);
      return;
    }
    SDL_UnionRect(&changed_[best], &r, &changed_[best]);
  };
  // Both frames count: the old places have to be repainted where something left, and the new ones
  // where something arrived.
  for (size_t i = head; i < a - tail; ++i) take(last_[i].rect);
  for (size_t i = head; i < b - tail; ++i) take(shown_[i].rect);
  // Merging may have made rectangles overlap: those are drawn once, as one.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < changed_.size() && !merged; ++i)
      for (size_t j = i + 1; j < changed_.size() && !merged; ++j)
        if (SDL_HasIntersection(&changed_[i], &changed_[j])) {
          SDL_UnionRect(&changed_[i], &changed_[j], &changed_[i]);
          changed_.erase(changed_.begin() + long(j));
          merged = true;
        }
  }
}

void StageRenderer::send(const Op& op) {
  if (op.kind == Op::Quad) {
    // Neighbouring quads with the same texture go out in one call; a change of texture ends the
    // batch.
    if (op.texture != batchTexture_) sendQuads();
    batchTexture_ = op.texture;
    int base = int(batch_.size());
    for (int k = 0; k < 4; ++k) batch_.push_back(quadVertices_[size_t(op.vertex + k)]);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    return;
  }
  // Waiting quads lie behind this op, so they have to be drawn first to keep the back-to-front
  // order.
  sendQuads();
  bool blend = !(op.opaque && op.colour.a == 255);
  if (op.kind == Op::Fill) {
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
    SDL_RenderFillRect(renderer_, &op.rect);
  } else {
    SDL_SetTextureBlendMode(op.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // The alpha stays set on the texture, so it is given for every copy, full alpha included.
    SDL_SetTextureAlphaMod(op.texture, op.colour.a);
    SDL_RenderCopy(renderer_, op.texture, nullptr, &op.rect);
  }
}

void StageRenderer::sendQuads() {
  if (!batch_.empty()) {
    // Untextured geometry blends only with the draw blend mode set.
    if (!batchTexture_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), int(batch_.size()), indices_.data(),
                       int(indices_.size()));
  }
  batch_.clear();
  indices_.clear();
  // Null also stands for untextured quads; send() can start with either kind because the batch is
  // now empty.
  batchTexture_ = nullptr;
}

void StageRenderer::addPicture(const engine::Picture& p, const engine::Matrix& m, double alpha) {
  const engine::Drawing* d = p.drawing();
  if (!d) return;
  // A drawing without an image box falls back to its hit box, as picture() does; both have to
  // choose the same one for the raster to fit.
  engine::Box box = d->image.width() > 0 && d->image.height() > 0 ? d->image : d->hit;
  if (box.width() <= 0 || box.height() <= 0) return;
  if (d->kind == engine::DrawingKind::Box) {
    if ((d->colour & 0xFF) == 0) return;  // an invisible hit zone
    quad(nullptr, m, box, kWholeTexture, rgba(d->colour, alpha));
    return;
  }
  if (offTarget(m, box)) return;  // not even rasterised
  // The raster may have been made at a larger step than the item is drawn at; quad() scales it to
  // the box.
  Texture* t = picture(*d, m);
  if (t && t->texture) quad(t, m, box, kWholeTexture, white(alpha));
}

// A box that only touches an edge of the target covers no pixel and counts as off.
bool StageRenderer::offTarget(const engine::Matrix& m, const engine::Box& box) const {
  engine::Box on = m.apply(box);
  return on.right <= target_.x || on.bottom <= target_.y || on.left >= target_.x + target_.w ||
         on.top >= target_.y + target_.h;
}

void StageRenderer::addText(const engine::Text& t, const engine::Matrix& m, double alpha) {
  const engine::TextStyle* style = t.style();
  if (!style || t.text().empty() || offTarget(m, style->box)) return;
  double s = largestAxisScale(m);
  if (s <= 0) return;
  double step = scaleStep(s);
  Texture* tex = text(t, step);
  if (!tex || !tex->texture) return;

  // Where the rendered text lies in the field's own coordinates, then cut to the field's box.
  const engine::Box& box = style->box;
  // The texture was rendered step times larger, so dividing gives its size in field units: 168
  // pixels at step 1.68 are 100 units.
  double w = tex->width / step, h = tex->height / step;
  double left = box.left + kGutter;
  if (style->align == engine::Align::Centre) left = box.left + (box.width() - w) / 2;
  if (style->align == engine::Align::Right) left = box.right - kGutter - w;
  engine::Box dest{left, box.top + kGutter, left + w, box.top + kGutter + h};
  // Text larger than its field is cut and not shrunk. Text 120 wide, aligned left in a box from 0
  // to 100, lies from 2 to 122 and is cut at 100, so uv.w is 98 / 120.
  engine::Box cut{std::max(dest.left, box.left), std::max(dest.top, box.top),
                  std::min(dest.right, box.right), std::min(dest.bottom, box.bottom)};
  if (cut.width() <= 0 || cut.height() <= 0) return;
  SDL_FRect uv{float((cut.left - dest.left) / w), float((cut.top - dest.top) / h),
               float(cut.width() / w), float(cut.height() / h)};
  // The colour is in the texture; the vertices carry only the alpha.
  quad(tex, m, cut, uv, white(alpha * ((style->colour & 0xFF) / 255.0)));
}

void StageRenderer::addBitmap(const engine::BitmapView& v, const engine::Matrix& m, double alpha) {
  const auto& b = v.bitmap();
  if (!b || b->width() <= 0 || b->height() <= 0) return;
  Texture* t = bitmap(b);
  if (t && t->texture)
    quad(t, m, {0, 0, double(b->width()), double(b->height())}, kWholeTexture, white(alpha));
}

// Takes over the surface and frees it on every path. A null surface, or one that cannot be
// converted, gives a Texture without an SDL texture, which callers test for.
StageRenderer::Texture StageRenderer::make(SDL_Surface* surface) {
  Texture t;
  if (!surface) return t;
  // In the target's format, so that copies are plain blits.
  SDL_Surface* converted =
      surface->format->format == kFormat ? surface : SDL_ConvertSurfaceFormat(surface, kFormat, 0);
  if (converted != surface) SDL_FreeSurface(surface);
  if (!converted) return t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, converted);
  t.width = converted->w;
  t.height = converted->h;
  t.serial = ++serials_;
  t.opaque = true;
  if (SDL_MUSTLOCK(converted)) SDL_LockSurface(converted);
  // The alpha is the top byte of a pixel here. The scan ends at the first pixel that is not full.
  for (int y = 0; y < converted->h && t.opaque; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(converted->pixels) +
                                                  size_t(y) * converted->pitch);
    for (int x = 0; x < converted->w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        t.opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(converted)) SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  // Memory is counted only for a texture that exists; the places that free one subtract under the
  // same condition.
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    bytes_ += size_t(t.width) * t.height * 4;
  }
  return t;
}

void StageRenderer::warnOnce(const std::string& what) {
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  warned_.push_back(what);
  std::cerr << "velmora: " << what << "\n";
}

// Finds or makes the raster for a drawing. An SVG is kept once for each size it is needed in; the
// other kinds have one raster under their id, with zeros for the sizes, which quad() scales.
StageRenderer::Texture* StageRenderer::picture(const engine::Drawing& d, const engine::Matrix& m) {
  engine::Box box = d.image.width() > 0 && d.image.height() > 0 ? d.image : d.hit;
  PictureKey key{d.id, 0, 0, 0};
  double step = 1;
  if (d.kind == engine::DrawingKind::Svg) {
    double s = largestAxisScale(m);
    if (s <= 0) return nullptr;
    step = scaleStep(s, &key.step);
    // Limits the longer side to kMaxRaster and keeps the proportions: a box 1000 wide at step 8
    // would be 8000 pixels, so fit is 0.512 and the width 4096. The divisions need a box with some
    // area, which addPicture() has checked.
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
    if (!t.texture) {
      const std::string& source = d.kind == engine::DrawingKind::Emoji ? d.glyph : d.path;
      warnOnce("cannot draw '" + d.name + "' (" + source + "): " + SDL_GetError());
    }
    // A failed raster is stored too, as an empty texture, so the file is not opened again for
    // every frame the picture is in.
    it = pictures_.emplace(key, t).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

TTF_Font* StageRenderer::font(bool bold, int points) {
  auto key = std::make_pair(bold, points);
  if (auto it = fontCache_.find(key); it != fontCache_.end()) return it->second;
  const std::string& file = bold ? fonts_.bold : fonts_.regular;
  TTF_Font* f = TTF_OpenFont(file.c_str(), points);
  if (!f) warnOnce("cannot open the font " + file + ": " + TTF_GetError());
  // A font that failed to open is kept as null, so it is not tried again for this size.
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

// Finds or renders a text at the given step. The lookup uses a view of the string, and an owning
// key is built only when the text is new.
StageRenderer::Texture* StageRenderer::text(const engine::Text& t, double step) {
  const engine::TextStyle& style = *t.style();
  int align = style.align == engine::Align::Centre  ? TTF_WRAPPED_ALIGN_CENTER
              : style.align == engine::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_LEFT;
  TextKeyView key{t.text(),
                  style.colour | 0xFF,
                  std::max(1, int(std::lround(style.size * step))),
                  style.bold,
                  align,
                  std::max(1, int(std::lround((style.box.width() - 2 * kGutter) * step)))};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    SDL_Surface* surface = nullptr;
    if (TTF_Font* f = font(key.bold, key.points)) {
      // One font object serves texts of every alignment, so this has to be set before each render.
      TTF_SetFontWrappedAlign(f, align);
      SDL_Color c = rgba(key.colour, 1);
      surface = TTF_RenderUTF8_Blended_Wrapped(f, t.text().c_str(), c, Uint32(key.wrap));
    }
    Texture tex = make(surface);
    if (!tex.texture) warnOnce("cannot render the text '" + t.text() + "': " + TTF_GetError());
    TextKey owned{t.text(), key.colour, key.points, key.bold, key.align, key.wrap};
    it = texts_.emplace(std::move(owned), tex).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

// Keeps one texture for each bitmap, found by its address, and uploads the pixels again only when
// the bitmap's version has moved.
StageRenderer::Texture* StageRenderer::bitmap(const std::shared_ptr<engine::Bitmap>& b) {
  BitmapTexture& e = bitmaps_[b.get()];
  // The address alone is not enough, since a new bitmap may get the address of one already freed.
  // The weak owner tells them apart, and a change of size needs a new texture as well.
  bool same = e.owner.lock() == b && e.tex.width == b->width() && e.tex.height == b->height();
  if (!same) {
    if (e.tex.texture) {
      SDL_DestroyTexture(e.tex.texture);
      bytes_ -= size_t(e.tex.width) * e.tex.height * 4;
    }
    e.tex = {};
    e.tex.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                      b->width(), b->height());
    e.tex.width = b->width();
    e.tex.height = b->height();
    e.owner = b;
    e.version = ~b->version();  // forces the upload below
    if (e.tex.texture) {
      SDL_SetTextureBlendMode(e.tex.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.tex.texture, SDL_ScaleModeLinear);
      bytes_ += size_t(e.tex.width) * e.tex.height * 4;
    } else {
      warnOnce(std::string("cannot make a bitmap texture: ") + SDL_GetError());
    }
  }
  if (e.tex.texture && e.version != b->version()) {
    SDL_UpdateTexture(e.tex.texture, nullptr, b->pixels().data(), b->width() * 4);
    e.version = b->version();
    e.tex.serial = ++serials_;  // copies of the old pixels are not this raster's
    // The alpha is the low byte in this format, unlike in make(), where it is the top one.
    e.tex.opaque = !b->transparent() && std::all_of(b->pixels().begin(), b->pixels().end(),
                                                    [](uint32_t p) { return (p & 0xFF) == 0xFF; });
  }
  e.tex.lastUsed = frame_;
  return &e.tex;
}

// Draws the subtree into a temporary target and reads the result back into the bitmap. It uses the
// same op lists as stage drawing and empties them, so it cannot be called between another
// drawing's prepare() and run().
bool StageRenderer::drawInto(engine::Bitmap& bitmap, const engine::Node& subtree,
                             std::string& error) {
  int w = bitmap.width(), h = bitmap.height();
  // An empty bitmap has nothing to draw and counts as success.
  if (w <= 0 || h <= 0) return true;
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
  engine::DrawList list;
  engine::collectDrawListAt(subtree, engine::Matrix{}, 1, list);
  submit(list);
  bitmap.pixels().resize(size_t(w) * h);
  int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888,
                                  bitmap.pixels().data(), w * 4);
  if (read != 0) error = std::string("cannot read a bitmap back: ") + SDL_GetError();
  // Put back after a failed read too, so the caller goes on drawing where it was. The read itself
  // needs the temporary target still set.
  SDL_SetRenderTarget(renderer_, previous);
  SDL_DestroyTexture(target);
  return read == 0;
}

// Frees every cached entry last used before the given frame and takes its size off bytes_. Failed
// entries hold no texture and are just removed, which lets them be tried again.
void StageRenderer::dropBefore(uint64_t frame) {
  auto drop = [this, frame](auto& map, auto texture) {
    for (auto it = map.begin(); it != map.end();) {
      Texture& t = texture(it->second);
      if (t.lastUsed < frame) {
        if (t.texture) {
          SDL_DestroyTexture(t.texture);
          bytes_ -= size_t(t.width) * t.height * 4;
        }
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  auto plain = [](Texture& t) -> Texture& { return t; };
  drop(pictures_, plain);
  drop(texts_, plain);
  drop(bitmaps_, [](BitmapTexture& b) -> Texture& { return b.tex; });
  drop(copies_, [](Copy& c) -> Texture& { return c.tex; });
}

void StageRenderer::keepWithinBudget() {
  // Least recently drawn first, never what the frame just drawn used.
  while (bytes_ > kTextureBudget) {
    Texture* oldest = nullptr;
    auto look = [&](Texture& t) {
      // endFrame() has already moved frame_ on, so with frame_ at 10 the frame just drawn is 9 and
      // entries last used in 8 or before may go.
      if (t.lastUsed + 1 < frame_ && (!oldest || t.lastUsed < oldest->lastUsed)) oldest = &t;
    };
    for (auto& [k, c] : copies_) look(c.tex);
    for (auto& [k, t] : pictures_) look(t);
    for (auto& [k, t] : texts_) look(t);
    // What remains belongs to the frame just drawn, so the total may stay over the budget.
    if (!oldest) return;
    // Everything last used in that frame goes together, bitmaps included. At least one entry is
    // removed each time, so the loop makes progress.
    dropBefore(oldest->lastUsed + 1);
  }
}

void StageRenderer::endFrame() {
  // A copy drawn in one frame only and not in this one belonged to something on the move; it is
  // not likely to be wanted again.
  for (auto it = copies_.begin(); it != copies_.end();) {
    Copy& c = it->second;
    // Tested before frame_ moves on, while it still names the frame just drawn.
    if (c.frames < 2 && c.tex.lastUsed < frame_) {
      SDL_DestroyTexture(c.tex.texture);
      bytes_ -= size_t(c.tex.width) * c.tex.height * 4;
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
  keepWithinBudget();
}

void StageRenderer::dropUnused() {
  // After endFrame(), frame_ - 1 is the frame just drawn, so whatever it did not use is freed.
  dropBefore(frame_ - 1);
}

void StageRenderer::dropAll() {
  dropBefore(UINT64_MAX);
}

size_t StageRenderer::textureCount() const {
  // Copies are left out: these are the source rasters, including entries whose texture could not
  // be made.
  return pictures_.size() + texts_.size() + bitmaps_.size();
}

void installBitmapRenderer(StageRenderer& renderer) {
  // The renderer is held by reference, so it has to outlive the use of this callback.
  engine::Bitmap::setRenderer([&renderer](engine::Bitmap& b, const engine::Node& subtree) {
    std::string error;
    if (!renderer.drawInto(b, subtree, error)) std::cerr << "velmora: " << error << "\n";
  });
}

}  // namespace platform
