// Turning SDL events into stage input: the stretch back to stage coordinates, one pointer stream
// out of mouse and touch, the back key, and activation once per change.

#include "platform/sdl/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/drawables.h"
#include "engine/stage.h"
#include "platform/sdl/stretch.h"

namespace platform {
namespace {

using Kind = InputAction::Kind;

// Fields not set here stay zero. With `which` at 0 the event is from an ordinary mouse; a test
// passes SDL_TOUCH_MOUSEID to get the copy SDL makes of a touch.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Positions are fractions of the window, 0 to 1, as SDL reports touches, not pixels. The default
// touch device is an ordinary one; SDL_MOUSE_TOUCHID marks a copy SDL made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(SDL_Scancode code, bool repeat = false, bool down = true) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// One translator sees the whole list, so what it remembers (button down, finger held, in the
// foreground or not) carries from event to event, and each call starts afresh. Window and stage
// are both 800 by 480, so the stretch changes nothing.
std::vector<Kind> kinds(const std::vector<SDL_Event>& events) {
  InputTranslator t;
  auto s = Stretch::of(800, 480, 800, 480);
  std::vector<Kind> out;
  for (auto& e : events) out.push_back(t.translate(e, s).kind);
  return out;
}

// A stage with one small target at a known stage point.
struct TargetStage {
  // The picture is given this member's address, so it stands before the stage and the target and
  // is destroyed after them.
  engine::Drawing box;
  std::shared_ptr<engine::Stage> stage = std::make_shared<engine::Stage>();
  std::shared_ptr<engine::Container> target = std::make_shared<engine::Container>();
  int presses = 0;

  TargetStage(double x, double y) {
    box.kind = engine::DrawingKind::Box;
    // Six units square around the node's origin, so a press hits within 3 stage units of the
    // target's point and misses beyond.
    box.image = box.hit = {-3, -3, 3, 3};
    target->setName("target");
    target->add(std::make_shared<engine::Picture>(&box));
    target->moveTo(x, y);
    stage->add(target);
    // The listener captures `this`, so a TargetStage must stay where it was built and not be
    // copied or moved.
    target->addListener(engine::EventKind::Press, engine::ListenerKey::tag(this, 1),
                        [this](engine::Event&) { ++presses; });
  }
};

TEST(Stretch, WindowPointsLandOnTheirStagePoints) {
  struct Case {
    int windowW, windowH, stageW, stageH;
  };
  const Case cases[] = {{800, 480, 800, 480},   {1280, 768, 800, 480}, {640, 400, 800, 480},
                        {1920, 1080, 800, 480}, {1024, 768, 800, 600}, {1280, 768, 800, 600}};
  // Corner, middle, last whole point of an 800 by 480 stage, and a fractional point that would
  // show up any rounding.
  const engine::Point points[] = {{0, 0}, {400, 240}, {799, 479}, {123.5, 321.25}};
  for (const Case& c : cases) {
    auto s = Stretch::of(c.windowW, c.windowH, c.stageW, c.stageH);
    for (engine::Point p : points) {
      // The forward stretch, worked out by hand and in doubles. In a 1280 by 768 window over an
      // 800 by 480 stage, (400, 240) is at window point (640, 384), and toStage must bring it
      // back.
      double wx = p.x * c.windowW / c.stageW, wy = p.y * c.windowH / c.stageH;
      engine::Point back = s.toStage(wx, wy);
      EXPECT_NEAR(back.x, p.x, 1e-9) << c.windowW << "x" << c.windowH;
      EXPECT_NEAR(back.y, p.y, 1e-9) << c.windowW << "x" << c.windowH;
      // The same point as a touch would report it: 640 of 1280 is 0.5, which must come back as
      // stage x 400.
      engine::Point touch = s.fromNormalised(wx / c.windowW, wy / c.windowH);
      EXPECT_NEAR(touch.x, p.x, 1e-9);
      EXPECT_NEAR(touch.y, p.y, 1e-9);
    }
  }
}

TEST(Stretch, APressAtAWindowPointReachesTheNodeAtTheStagePoint) {
  struct Case {
    int windowW, windowH, stageH;
    double x, y;  // stage point of the target
  };
  // The last cases are in the band the taller viewport adds below 480.
  const Case cases[] = {{1280, 768, 480, 700, 400},
                        {800, 480, 480, 20, 20},
                        {1000, 500, 480, 400, 240},
                        {1024, 768, 600, 400, 560},
                        {800, 800, 600, 780, 590}};
  for (const Case& c : cases) {
    TargetStage ts(c.x, c.y);
    ts.stage->setSize(800, c.stageH);
    auto s = Stretch::of(c.windowW, c.windowH, 800, c.stageH);
    InputTranslator t;
    // SDL mouse positions are whole pixels, so the point is cut down. In the 800 by 800 window,
    // stage y 590 is at 786.67 and becomes 786, which maps back to 589.5, still within the
    // target's 3 units.
    int wx = int(c.x * c.windowW / 800), wy = int(c.y * c.windowH / c.stageH);
    deliver(*ts.stage, t.translate(mouseButton(true, wx, wy), s));
    EXPECT_EQ(ts.presses, 1) << c.windowW << "x" << c.windowH << " at " << c.x << "," << c.y;
    // A press just outside the target (in window points) misses it.
    deliver(*ts.stage, t.translate(mouseButton(false, wx, wy), s));
    // Eight stage units in window pixels, rounded up: 13 for a 1280 wide window, or 8.125 units
    // back on the stage, past the target's edge. The release just before matters: with the button
    // still down the translator would drop this press, and the count would stay at 1 wherever it
    // landed.
    int off = int(std::ceil(8.0 * c.windowW / 800));
    deliver(*ts.stage, t.translate(mouseButton(true, wx + off, wy), s));
    EXPECT_EQ(ts.presses, 1);
  }
}

TEST(Input, OnePointerStreamOutOfMouseAndTouch) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<Kind> expected;
  };
  const Case cases[] = {
      {"mouse press, move, release",
       {mouseButton(true, 1, 1), mouseMove(5, 5), mouseButton(false, 5, 5)},
       {Kind::Press, Kind::Move, Kind::Release}},
      {"moves with no button down still count",
       {mouseMove(1, 1), mouseMove(2, 2)},
       {Kind::Move, Kind::Move}},
      {"mouse copies of touches are dropped",
       {mouseButton(true, 1, 1, SDL_TOUCH_MOUSEID), mouseMove(2, 2, SDL_TOUCH_MOUSEID),
        mouseButton(false, 2, 2, SDL_TOUCH_MOUSEID)},
       {Kind::None, Kind::None, Kind::None}},
      {"touch copies of the mouse are dropped",
       {finger(SDL_FINGERDOWN, 1, .5f, .5f, SDL_MOUSE_TOUCHID),
        finger(SDL_FINGERMOTION, 1, .6f, .5f, SDL_MOUSE_TOUCHID),
        finger(SDL_FINGERUP, 1, .6f, .5f, SDL_MOUSE_TOUCHID)},
       {Kind::None, Kind::None, Kind::None}},
      {"a finger press, drag, lift",
       {finger(SDL_FINGERDOWN, 7, .1f, .1f), finger(SDL_FINGERMOTION, 7, .2f, .2f),
        finger(SDL_FINGERUP, 7, .2f, .2f)},
       {Kind::Press, Kind::Move, Kind::Release}},
      {"a second finger is ignored while the first is down",
       {finger(SDL_FINGERDOWN, 1, .1f, .1f), finger(SDL_FINGERDOWN, 2, .5f, .5f),
        finger(SDL_FINGERMOTION, 2, .6f, .6f), finger(SDL_FINGERUP, 2, .6f, .6f),
        finger(SDL_FINGERUP, 1, .1f, .1f)},
       {Kind::Press, Kind::None, Kind::None, Kind::None, Kind::Release}},
      {"the mouse waits while a finger holds the pointer",
       {finger(SDL_FINGERDOWN, 1, .1f, .1f), mouseMove(9, 9), mouseButton(true, 9, 9),
        finger(SDL_FINGERUP, 1, .1f, .1f), mouseMove(9, 9)},
       {Kind::Press, Kind::None, Kind::None, Kind::Release, Kind::Move}},
      {"a press or release that changes nothing is dropped",
       {mouseButton(true, 1, 1), mouseButton(true, 1, 1), mouseButton(false, 1, 1),
        mouseButton(false, 1, 1)},
       {Kind::Press, Kind::None, Kind::Release, Kind::None}},
      {"only the left button presses",
       {mouseButton(true, 1, 1, 0, SDL_BUTTON_RIGHT),
        mouseButton(false, 1, 1, 0, SDL_BUTTON_RIGHT)},
       {Kind::None, Kind::None}},
  };
  // Each case has a translator of its own, so a button or finger left down in one cannot affect
  // the next.
  for (const Case& c : cases) EXPECT_EQ(kinds(c.events), c.expected) << c.what;
}

TEST(Input, TouchPositionsUseTheStageSize) {
  InputTranslator t;
  // A touch is scaled by the stage alone: 0.25 of 800 is 200 and 0.5 of 600 is 300. The window's
  // 1280 by 768 does not enter into it.
  auto a = t.translate(finger(SDL_FINGERDOWN, 1, .25f, .5f), Stretch::of(1280, 768, 800, 600));
  EXPECT_EQ(a.kind, Kind::Press);
  EXPECT_NEAR(a.at.x, 200, 1e-4);
  EXPECT_NEAR(a.at.y, 300, 1e-4);
}

TEST(Input, BackKeyIsTheBackButtonOrEscapeWithoutRepeats) {
  // The first press counts; the held key's repeat and the key's release give nothing.
  EXPECT_EQ(kinds({key(SDL_SCANCODE_AC_BACK), key(SDL_SCANCODE_AC_BACK, true),
                   key(SDL_SCANCODE_AC_BACK, false, false)}),
            (std::vector<Kind>{Kind::Back, Kind::None, Kind::None}));
  // Escape is the back key on the desktop and never quits.
  EXPECT_EQ(kinds({key(SDL_SCANCODE_ESCAPE), key(SDL_SCANCODE_ESCAPE, true),
                   key(SDL_SCANCODE_ESCAPE, true), key(SDL_SCANCODE_A), plain(SDL_QUIT)}),
            (std::vector<Kind>{Kind::Back, Kind::None, Kind::None, Kind::None, Kind::Quit}));

  // The second half goes on to the stage: a translated Back must arrive as one KeyDown carrying
  // the engine's own code, not SDL's scancode.
  auto stage = std::make_shared<engine::Stage>();
  std::vector<int> codes;
  stage->addListener(engine::EventKind::KeyDown, engine::ListenerKey::tag(&codes, 1),
                     [&](engine::Event& e) { codes.push_back(e.key); });
  InputTranslator t;
  // A key has no position, so a default Stretch will do.
  deliver(*stage, t.translate(key(SDL_SCANCODE_ESCAPE), Stretch{}));
  EXPECT_EQ(codes, std::vector<int>{engine::KeyBack});
}

TEST(Input, ActivationOncePerChange) {
  // Starts in the foreground: gaining focus at start is no change.
  EXPECT_EQ(
      kinds({window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_FOCUS_LOST),
             window(SDL_WINDOWEVENT_MINIMIZED), plain(SDL_APP_WILLENTERBACKGROUND),
             window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED),
             plain(SDL_APP_DIDENTERFOREGROUND), plain(SDL_APP_WILLENTERBACKGROUND),
             plain(SDL_APP_DIDENTERFOREGROUND), window(SDL_WINDOWEVENT_MOVED)}),
      (std::vector<Kind>{Kind::None, Kind::Deactivate, Kind::None, Kind::None, Kind::Activate,
                         Kind::None, Kind::None, Kind::Deactivate, Kind::Activate, Kind::None}));

  // The same rule seen from the stage's listeners, with the events passed through `deliver`.
  auto stage = std::make_shared<engine::Stage>();
  std::vector<engine::EventKind> seen;
  // The kind is part of the tag, so the two listeners have different keys although they share the
  // address of `seen`.
  for (auto kind : {engine::EventKind::Activate, engine::EventKind::Deactivate})
    stage->addListener(kind, engine::ListenerKey::tag(&seen, int(kind)),
                       [&](engine::Event& e) { seen.push_back(e.kind); });
  InputTranslator t;
  // Two window events for each change. Minimising deactivates and the lost focus adds nothing;
  // restoring activates and the gained focus adds nothing. `deliver` is still called for the None
  // actions, which must reach no listener.
  for (auto id : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
                  SDL_WINDOWEVENT_FOCUS_GAINED})
    deliver(*stage, t.translate(window(id), Stretch{}));
  EXPECT_EQ(seen, (std::vector<engine::EventKind>{engine::EventKind::Deactivate,
                                                  engine::EventKind::Activate}));
}

}  // namespace
}  // namespace platform
