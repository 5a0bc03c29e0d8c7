#include "platform/sdl/sdl_services.h"

#include <SDL.h>

namespace platform {

void SdlLinks::open(const std::string& url) {
  // The opener takes its argument as an option if it starts with a dash.
  if (url.empty() || url.front() == '-') return;
  SDL_OpenURL(url.c_str());  // the result cannot be trusted, and a failure changes nothing
}

engine::ScreenSize SdlDevice::screen() const {
  if (options_.screen) return *options_.screen;
  SDL_DisplayMode mode;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0)
    return {mode.w, mode.h};
  return {800, 480};
}

std::string SdlDevice::buildArchitecture() {
#if defined(__x86_64__) || defined(_M_X64)
  return "x86_64";
#elif defined(__i386__) || defined(_M_IX86)
  return "x86";
#elif defined(__aarch64__) || defined(__arm__) || defined(_M_ARM) || defined(_M_ARM64)
  return "ARM";
#else
  return "unknown";
#endif
}

std::string SdlDevice::architecture() const {
  return options_.arch ? *options_.arch : buildArchitecture();
}

void SdlDevice::keepAwake() {
  SDL_DisableScreenSaver();
}

void SdlDevice::setViewport(int width, int height) {
  if (width <= 0 || height <= 0) return;
  viewport_ = {width, height};
  if (stage_) stage_->setSize(width, height);
}

}  // namespace platform
