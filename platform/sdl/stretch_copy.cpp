#include "platform/sdl/stretch_copy.h"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// One axis of the stretch: `out` output pixels for `in` target pixels, as the fraction p/q.
struct Axis {
  int in, out, p, q;
  Axis(int in_, int out_) : in(in_), out(out_) {
    int g = std::gcd(in, out);
    p = out / g;
    q = in / g;
  }
  // A linear stretch of a part samples its pixels exactly as the whole stretch does when the
  // part starts and ends on whole multiples of q target pixels (p output pixels).
  // SDL's linear stretch steps through the target in 16.16 fixed point: a part lands on the
  // whole stretch's samples only when that step is exact.
  bool exact() const { return q <= in / 8 && (long(q) << 15) % p == 0; }
  int down(int v) const { return std::clamp(v / q * q, 0, in); }
  int up(int v) const { return std::clamp((v + q - 1) / q * q, 0, in); }
  int map(int v) const { return int(long(v) * p / q); }
};

// Holds the surface's pixels where SDL needs them locked.
struct Locked {
  SDL_Surface* surface;
  bool ok;
  explicit Locked(SDL_Surface* s) : surface(s), ok(!SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0) {}
  ~Locked() {
    if (ok && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
};

// Makes `stage` the renderer's target for reading back, and puts the previous one back.
struct Reading {
  SDL_Renderer* renderer;
  SDL_Texture* previous;
  bool ok;
  Reading(SDL_Renderer* r, SDL_Texture* stage)
      : renderer(r), previous(SDL_GetRenderTarget(r)), ok(SDL_SetRenderTarget(r, stage) == 0) {}
  ~Reading() { SDL_SetRenderTarget(renderer, previous); }
};

}  // namespace

StretchCopy::~StretchCopy() {
  if (scratch_) SDL_DestroyTexture(scratch_);
}

void StretchCopy::whole(SDL_Texture* stage) {
  if (!window_) {
    SDL_RenderCopy(renderer_, stage, nullptr, nullptr);
    return;
  }
  failed_ = !wholeOnSurface(stage);
  if (failed_) shown_ = nullptr;  // the next frame starts afresh
}

bool StretchCopy::readBack(const SDL_Rect& part) {
  uint32_t* at = stagePixels_.data() + size_t(part.y) * stageWidth_ + part.x;
  return SDL_RenderReadPixels(renderer_, &part, stageFormat_, at, stageWidth_ * 4) == 0;
}

bool StretchCopy::wholeOnSurface(SDL_Texture* stage) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  if (surface->format->BytesPerPixel != 4) {
    SDL_SetError("the window's surface is not 32 bits a pixel");
    return false;
  }
  int tw = 0, th = 0;
  if (SDL_QueryTexture(stage, nullptr, nullptr, &tw, &th) != 0) return false;
  stageWidth_ = tw, stageHeight_ = th;
  // Read in the window's format (the target is made in it, so this converts nothing).
  stageFormat_ = surface->format->format;
  stagePixels_.resize(size_t(tw) * th);
  {
    Reading reading(renderer_, stage);
    if (!reading.ok || !readBack({0, 0, tw, th})) return false;
  }
  Locked locked(surface);
  if (!locked.ok) return false;
  stretch_.setSizes(tw, th, surface->w, surface->h);
  SDL_Rect all{0, 0, surface->w, surface->h};
  stretch_.run(stagePixels_.data(), tw * 4, surface->pixels, surface->pitch, all);
  shown_ = surface;
  shownWidth_ = surface->w, shownHeight_ = surface->h;
  written_.assign(1, all);
  return true;
}

bool StretchCopy::changed(SDL_Texture* stage, const std::vector<SDL_Rect>& changed) {
  if (window_) {
    // Any change of window surface or target since the last frame needs everything anew.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    int tw = 0, th = 0;
    SDL_QueryTexture(stage, nullptr, nullptr, &tw, &th);
    if (!surface || surface != shown_ || surface->w != shownWidth_ || surface->h != shownHeight_ ||
        tw != stageWidth_ || th != stageHeight_ || surface->format->format != stageFormat_) {
      whole(stage);
      return false;
    }
    // A part costs what it covers, like the whole: parts are cheaper unless they come to nearly
    // all of it (overlaps counted twice).
    size_t from = written_.size();
    long area = 0;
    for (const SDL_Rect& r : changed) {
      SDL_Rect out = stretch_.reach(r);
      if (out.w <= 0) continue;
      written_.push_back(out);
      area += long(out.w) * out.h;
    }
    if (area * 10 > long(surface->w) * surface->h * 9) {
      written_.resize(from);
      whole(stage);
      return false;
    }
    {
      Reading reading(renderer_, stage);
      bool ok = reading.ok;
      const SDL_Rect all{0, 0, tw, th};
      for (const SDL_Rect& r : changed) {
        SDL_Rect part;
        if (ok && SDL_IntersectRect(&r, &all, &part)) ok = readBack(part);
      }
      if (!ok) {
        written_.resize(from);
        whole(stage);
        return false;
      }
    }
    Locked locked(surface);
    if (!locked.ok) {
      written_.resize(from);
      whole(stage);
      return false;
    }
    for (size_t i = from; i < written_.size(); ++i)
      stretch_.run(stagePixels_.data(), tw * 4, surface->pixels, surface->pitch, written_[i]);
    return true;
  }
  int tw = 0, th = 0, ww = 0, wh = 0;
  Uint32 format = 0;
  SDL_QueryTexture(stage, &format, nullptr, &tw, &th);
  SDL_GetRendererOutputSize(renderer_, &ww, &wh);
  if (tw <= 0 || th <= 0 || ww <= 0 || wh <= 0) return false;
  Axis x(tw, ww), y(th, wh);
  long area = 0;
  for (const SDL_Rect& r : changed) area += long(r.w) * r.h;
  // A part costs a stretch into the scratch texture and a copy out of it, and it needs room
  // round it: only worth it for up to about 60% of the stage, on a fine enough exact grid.
  if (!x.exact() || !y.exact() || area * 5 > long(tw) * th * 3) {
    whole(stage);
    return false;
  }
  if (!scratch_ || scratchWidth_ < ww || scratchHeight_ < wh || scratchFormat_ != format) {
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, ww, wh);
    scratchWidth_ = ww, scratchHeight_ = wh, scratchFormat_ = format;
    if (!scratch_) {
      whole(stage);
      return false;
    }
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
  }
  SDL_Texture* output = SDL_GetRenderTarget(renderer_);
  for (const SDL_Rect& r : changed) {
    // The output pixels a changed target pixel reaches lie within one target pixel of it.
    SDL_Rect part{x.down(r.x - 1), y.down(r.y - 1), 0, 0};
    part.w = x.up(r.x + r.w + 1) - part.x;
    part.h = y.up(r.y + r.h + 1) - part.y;
    // Stretched with one grid step more all round, so that its own edges, where the filter has
    // nothing beyond to read, fall outside what is kept.
    SDL_Rect room{std::max(part.x - x.q, 0), std::max(part.y - y.q, 0), 0, 0};
    room.w = std::min(part.x + part.w + x.q, tw) - room.x;
    room.h = std::min(part.y + part.h + y.q, th) - room.y;
    SDL_Rect roomOut{0, 0, x.map(room.x + room.w) - x.map(room.x),
                     y.map(room.y + room.h) - y.map(room.y)};
    SDL_SetRenderTarget(renderer_, scratch_);
    SDL_RenderCopy(renderer_, stage, &room, &roomOut);
    SDL_Rect keep{x.map(part.x) - x.map(room.x), y.map(part.y) - y.map(room.y),
                  x.map(part.x + part.w) - x.map(part.x), y.map(part.y + part.h) - y.map(part.y)};
    SDL_Rect to{x.map(part.x), y.map(part.y), keep.w, keep.h};
    SDL_SetRenderTarget(renderer_, output);
    SDL_RenderCopy(renderer_, scratch_, &keep, &to);
  }
  return true;
}

bool StretchCopy::present() {
  if (!window_) {
    SDL_RenderPresent(renderer_);
    return true;
  }
  bool ok = !failed_;
  failed_ = false;
  if (ok && !written_.empty())
    ok = SDL_UpdateWindowSurfaceRects(window_, written_.data(), int(written_.size())) == 0;
  written_.clear();
  return ok;
}

}  // namespace platform
