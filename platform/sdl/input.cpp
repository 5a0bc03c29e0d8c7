/*
 * Turns each SDL event into at most one action and hands actions to the stage. The translator
 * remembers whether the pointer is down, which finger holds it and whether the program is active;
 * events that do not fit that state come out as the empty action, which delivery ignores. Events
 * must therefore pass through one translator in the order they arrived.
 */
#include "platform/sdl/input.h"

namespace platform {

using Kind = InputAction::Kind;

// Press and release must alternate, so a second press or a stray release gives no action. Moves
// pass whether or not the pointer is down.
InputAction InputTranslator::pointer(Kind kind, engine::Point at) {
  if (kind == Kind::Press) {
    if (pressed_) return {};
    pressed_ = true;
  } else if (kind == Kind::Release) {
    if (!pressed_) return {};
    pressed_ = false;
  }
  return {kind, at};
}

InputAction InputTranslator::lifecycle(bool active) {
  // Minimising can bring both a focus loss and a minimise event; the first flips the state and the
  // second finds nothing to change.
  if (active == active_) return {};
  active_ = active;
  return {active ? Kind::Activate : Kind::Deactivate, {}};
}

InputAction InputTranslator::translate(const SDL_Event& e, const Stretch& stretch) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
      if (finger_) return {};
      return pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
                     stretch.toStage(e.button.x, e.button.y));
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) return {};
      return pointer(Kind::Move, stretch.toStage(e.motion.x, e.motion.y));

    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_) return {};
      // This finger is not remembered, so its later motion and lift are dropped as well, even if
      // the mouse lets go first.
      if (pressed_) return {};  // the mouse holds the pointer
      finger_ = e.tfinger.fingerId;
      return pointer(Kind::Press, stretch.fromNormalised(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERMOTION:
      // An empty finger_ differs from every id, so this also drops motion when no finger holds the
      // pointer.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_ != e.tfinger.fingerId) return {};
      return pointer(Kind::Move, stretch.fromNormalised(e.tfinger.x, e.tfinger.y));
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_ != e.tfinger.fingerId) return {};
      // Frees the pointer for the mouse or the next finger; pressed_ is cleared by the release
      // below.
      finger_.reset();
      return pointer(Kind::Release, stretch.fromNormalised(e.tfinger.x, e.tfinger.y));

    case SDL_KEYDOWN:
      if (e.key.repeat) return {};
      if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
          e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
        return {Kind::Back, {}};
      return {};

    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          return lifecycle(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          return lifecycle(true);
        default:
          return {};
      }
    case SDL_APP_WILLENTERBACKGROUND:
      return lifecycle(false);
    case SDL_APP_DIDENTERFOREGROUND:
      return lifecycle(true);

    case SDL_QUIT:
      return {Kind::Quit, {}};
    default:
      return {};
  }
}

void deliver(engine::Stage& stage, const InputAction& a) {
  switch (a.kind) {
    case Kind::Press:
      stage.press(a.at);
      break;
    case Kind::Release:
      stage.release(a.at);
      break;
    case Kind::Move:
      stage.move(a.at);
      break;
    case Kind::Back:
      stage.key(engine::KeyBack);
      break;
    case Kind::Activate:
      stage.activate();
      break;
    case Kind::Deactivate:
      stage.deactivate();
      break;
    case Kind::None:
    case Kind::Quit:
      break;
  }
}

}  // namespace platform
