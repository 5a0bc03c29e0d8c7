#pragma once
// The smaller services of the SDL platform: URLs, analytics (none here) and device facts.

#include <functional>
#include <string>

#include "engine/services.h"
#include "platform/app.h"

namespace platform {

// Opens URLs with SDL_OpenURL, which starts the desktop's opener directly (no shell). Its result
// says nothing reliable on Linux, and a refused open is not the game's business, so it is
// swallowed.
class SdlLinks : public engine::Links {
 public:
  void open(const std::string& url) override;
};

// No analytics service exists on this platform: nothing is ever sent.
class NoAnalytics : public engine::Analytics {
 public:
  bool supported() const override { return false; }
  void screenView(const std::string&, const std::string&) override {}
};

class SdlDevice : public engine::Device {
 public:
  explicit SdlDevice(const Options& options) : options_(options) {}

  // The desktop's display mode, unless the command line gives one.
  engine::ScreenSize screen() const override;
  // The processor the program was built for, unless the command line gives one.
  std::string architecture() const override;
  void keepAwake() override;
  void exit() override { exitRequested_ = true; }
  void collectMemory() override {
    if (collector_) collector_();
  }
  // The part of the stage's coordinate space that fills the window.
  void setViewport(int width, int height) override;

  bool exitRequested() const { return exitRequested_; }
  engine::ScreenSize viewport() const { return viewport_; }
  void setStage(engine::Stage* stage) { stage_ = stage; }
  void setCollector(std::function<void()> fn) { collector_ = std::move(fn); }

  // "x86_64", "x86", "ARM" (32 or 64 bit) or "unknown", from the build.
  static std::string buildArchitecture();

 private:
  Options options_;
  engine::ScreenSize viewport_{800, 480};
  engine::Stage* stage_ = nullptr;
  std::function<void()> collector_;
  bool exitRequested_ = false;
};

}  // namespace platform
