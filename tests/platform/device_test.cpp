// Device facts: from the build and the desktop unless the command line says otherwise, and the
// viewport that sets the stage's size.

#include <gtest/gtest.h>

#include "engine/stage.h"
#include "platform/sdl/sdl_services.h"

namespace platform {
namespace {

TEST(Device, ArchitectureComesFromTheBuildUnlessGiven) {
  Options o;
  SdlDevice device(o);
#if defined(__x86_64__)
  EXPECT_EQ(device.architecture(), "x86_64");
#elif defined(__aarch64__) || defined(__arm__)
  EXPECT_EQ(device.architecture(), "ARM");
#endif
  o.arch = "ARM";
  EXPECT_EQ(SdlDevice(o).architecture(), "ARM");
}

TEST(Device, ScreenComesFromTheCommandLineWhenGiven) {
  Options o;
  o.screen = engine::ScreenSize{1024, 768};
  auto s = SdlDevice(o).screen();
  EXPECT_EQ(s.width, 1024);
  EXPECT_EQ(s.height, 768);
}

TEST(Device, TheViewportSizesTheStage) {
  SdlDevice device(Options{});
  auto stage = std::make_shared<engine::Stage>();
  device.setStage(stage.get());
  device.setViewport(800, 600);
  EXPECT_EQ(stage->height(), 600);
  EXPECT_EQ(device.viewport().height, 600);
  device.setViewport(800, 480);
  EXPECT_EQ(stage->height(), 480);
  device.exit();
  EXPECT_TRUE(device.exitRequested());
}

}  // namespace
}  // namespace platform
