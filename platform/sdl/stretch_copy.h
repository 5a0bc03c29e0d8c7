#pragma once
// The stage target stretched over the window (linear filtering, no aspect kept): all of it, or
// only around the rectangles of the target that changed, to the same pixels.

#include <SDL.h>

#include <vector>

namespace platform {

class StretchCopy {
 public:
  explicit StretchCopy(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~StretchCopy();
  StretchCopy(const StretchCopy&) = delete;
  StretchCopy& operator=(const StretchCopy&) = delete;

  // Stretches `stage` over the renderer's output (the window), whole.
  void whole(SDL_Texture* stage);
  // Stretches the parts of `stage` around `changed` (target pixels) over the output, which holds
  // the stretch of the previous frame. Falls back to whole() where parts would not be cheaper or
  // the sizes do not allow an exact part. True when it stretched parts only.
  bool changed(SDL_Texture* stage, const std::vector<SDL_Rect>& changed);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* scratch_ = nullptr;
  int scratchWidth_ = 0, scratchHeight_ = 0;
  Uint32 scratchFormat_ = 0;
};

}  // namespace platform
