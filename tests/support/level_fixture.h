#pragma once
// A level's fixture: the running level class as `Level`, on top of `Base` (the game fixture, or
// the play steps of the levels before it, so that one test can play on from them).

#include <stdexcept>

#include "game/level_container.h"
#include "game_fixture.h"

namespace gametest {

template <class Level, class Base = GameFrameTest>
class LevelFixture : public Base {
 protected:
  // The level now running, or null while another screen or level is.
  Level* level() {
    auto& g = this->game();
    return g.container ? dynamic_cast<Level*>(g.container->step.get()) : nullptr;
  }
  // Throws when the level has gone: the test fails there instead of reading a level that is not.
  Level& L() {
    Level* l = level();
    if (!l) throw std::runtime_error("the level under test is not running");
    return *l;
  }
};

}  // namespace gametest
