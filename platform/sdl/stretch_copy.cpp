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

}  // namespace

StretchCopy::~StretchCopy() {
  if (scratch_) SDL_DestroyTexture(scratch_);
}

void StretchCopy::whole(SDL_Texture* stage) {
  SDL_RenderCopy(renderer_, stage, nullptr, nullptr);
}

bool StretchCopy::changed(SDL_Texture* stage, const std::vector<SDL_Rect>& changed) {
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

}  // namespace platform
