#pragma once
// The platform with no window and no sound device: deterministic services that record what the
// game asked of them. The headless driver runs on it, and tests use it in-process.
//
// Time is simulated: each tick is 40 ms of stage time and 40 ms of sound time, and work queued
// with engine::later() (module loading, for instance) completes between ticks.

#include <memory>
#include <string>
#include <vector>

#include "engine/services.h"
#include "engine/stage.h"
#include "platform/app.h"

namespace platform {

class HeadlessPlatform {
 public:
  // Installs its services (engine::setServices) and makes the one stage. An empty artDir or
  // moduleDir means beside the executable.
  explicit HeadlessPlatform(Options options = {});
  ~HeadlessPlatform();  // uninstalls the services
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  engine::Stage& stage();
  const Options& options() const;

  // Per tick: the stage's tick (40 ms), the sound clock 40 ms on, then the deferred work.
  void tick(int n = 1);

  // What was asked of the platform, in order.
  struct Channel {
    std::string asset;
    double volume;
    bool playing;
    double positionMs;
  };
  std::vector<Channel> playingChannels() const;  // channels still playing, in start order
  const std::vector<std::string>& urls() const;
  const std::vector<std::string>& screenViews() const;  // analytics, when supported
  int keepAwakeCalls() const;
  int collectMemoryCalls() const;
  bool exitRequested() const;
  engine::ScreenSize viewport() const;  // 800x480 until the game sets it

  // Where the game module is loaded from; set it before the game asks for its module.
  void setModuleDir(std::string dir);
  void setAnalyticsSupported(bool supported);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
