#pragma once
// The stage's render target is stretched over the whole window, aspect ratio not kept, so a
// window point maps back to the stage with one multiply per axis.

#include "engine/geometry.h"

namespace platform {

struct Stretch {
  double toStageX = 1, toStageY = 1;  // stage pixels per window point
  double stageWidth = 800, stageHeight = 480;

  static Stretch of(int windowWidth, int windowHeight, int stageWidth, int stageHeight) {
    Stretch s;
    s.stageWidth = stageWidth;
    s.stageHeight = stageHeight;
    if (windowWidth > 0) s.toStageX = double(stageWidth) / windowWidth;
    if (windowHeight > 0) s.toStageY = double(stageHeight) / windowHeight;
    return s;
  }
  // A point in window coordinates (mouse events).
  engine::Point toStage(double windowX, double windowY) const {
    return {windowX * toStageX, windowY * toStageY};
  }
  // A point in 0..1 of the window (touch events).
  engine::Point fromNormalised(double x, double y) const {
    return {x * stageWidth, y * stageHeight};
  }
};

}  // namespace platform
