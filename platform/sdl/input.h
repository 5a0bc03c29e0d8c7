#pragma once
// SDL events turned into what the stage understands. Kept apart from the window so that tests
// can feed it synthesized events.
//
// Mouse and touch make one pointer stream: the synthetic copies SDL makes of each (mouse events
// from touches, touches from the mouse) are dropped, a second finger is ignored while the first
// is down, and a press or release that does not change the pointer's state is dropped. The back
// key is the Android back button or Escape; auto-repeat is ignored. Activation and deactivation
// come once per change, whatever mix of focus, minimise and background events announces it.

#include <SDL.h>

#include <optional>

#include "engine/geometry.h"
#include "engine/stage.h"
#include "platform/sdl/stretch.h"

namespace platform {

struct InputAction {
  enum class Kind : uint8_t { None, Press, Release, Move, Back, Activate, Deactivate, Quit };
  Kind kind = Kind::None;
  engine::Point at;  // stage position of pointer actions
};

class InputTranslator {
 public:
  InputAction translate(const SDL_Event& e, const Stretch& stretch);
  bool active() const { return active_; }

 private:
  InputAction pointer(InputAction::Kind kind, engine::Point at);
  InputAction lifecycle(bool active);

  bool active_ = true;  // the program starts in the foreground
  bool pressed_ = false;
  std::optional<SDL_FingerID> finger_;  // the finger that drives the pointer
};

// Hands an action to the stage. Quit and None do nothing here: the loop owns them.
void deliver(engine::Stage& stage, const InputAction& action);

}  // namespace platform
