#pragma once
// The two overlays over a main screen: the pause overlay over a paused level, and the exit popup
// over the welcome screen.

#include <memory>

#include "engine/clip.h"
#include "engine/tween.h"

namespace velmora {

class PauseScreen_Velmora : public engine::Clip {
 public:
  PauseScreen_Velmora();
  void init();
  void remove();
  using engine::Clip::remove;

 private:
  void onPress(engine::Event& e);
  void onTick(engine::Event& e);
};

class ExitScreen_Velmora : public engine::Clip {
 public:
  ExitScreen_Velmora();
  ~ExitScreen_Velmora() override;
  void init();
  void exitComplete() { canClick = true; }
  bool canClick = false;

 private:
  void onPress(engine::Event& e);
};

}  // namespace velmora
