#pragma once
// The win and lose screens: the total score, a smiley rating, and the way back to the welcome
// screen. The win screen acts on presses, the lose screen on clicks.

#include "engine/clip.h"

namespace velmora {

class ResultScreen : public engine::Clip {
 public:
  void init();
  void remove();
  void updateScore();
  virtual void updateStar() = 0;

 protected:
  virtual engine::EventKind actsOn() const = 0;
  void onPointer(engine::Event& e);
  void onTick(engine::Event& e);
};

class YouWin_Velmora : public ResultScreen {
 public:
  void updateStar() override;

 protected:
  engine::EventKind actsOn() const override { return engine::EventKind::Press; }
};

class YouLose_Velmora : public ResultScreen {
 public:
  void updateStar() override;

 protected:
  engine::EventKind actsOn() const override { return engine::EventKind::Click; }
};

}  // namespace velmora
