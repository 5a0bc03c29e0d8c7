#pragma once
// A level played to its score box by a solver that reads what the screen asks for (the request
// bubbles, the pointing hand, a carried copy) and does it, from whatever state seeded random
// input has left: early taps, double taps, drops on bare floor, moves, pauses and focus changes.
// Progress a child can lose shows here, where the random-input invariants alone see nothing.
//
// Each level gives a Table: how to start it, what is asked in a given state, and what the
// player does for each request. The driver, the random stretches and the checks are shared.
// A level's tests derive a fixture that fills `table` in SetUp, then run blocks of seeds with
// solvedRuns and test their own faults with solve(stop), which plays on to any state wanted.
// A key the table does not answer, a copy that can neither be used nor flies back, a level
// that scores nothing for 100 s, is lost, or ends short of its full score fails the run.

#include <functional>
#include <map>
#include <random>
#include <string>

#include "engine/geometry.h"
#include "game/level_container.h"
#include "game_fixture.h"
#include "levels/common/care_level.h"

namespace gametest {

class LevelPlay : public GameFrameTest {
 protected:
  struct Table {
    const char* name = "";
    int fullScore = 0;
    // The level class now running (a level may be played by more than one in turn), or null.
    std::function<velmora::CareLevel*()> level;
    // Starts the level afresh on a booted game, for the seed given.
    std::function<void(unsigned)> begin;
    // The most a running class may have scored (the full score unless given).
    std::function<int(velmora::CareLevel&)> ceiling;
    // What the screen asks for now, as a key of `answers`; "" while nothing is asked.
    std::function<std::string(velmora::CareLevel&)> asked;
    std::map<std::string, std::function<void(velmora::CareLevel&)>> answers;
    // Bare floor of the running class: nothing but the room under it, away from every zone.
    std::function<engine::Point(velmora::CareLevel&)> floor;
    // A named clip that is the room itself, which the floor may show (unnamed ones always are).
    std::string room;
    // The level's own invariants: what is wrong now, "" when nothing is (optional).
    std::function<std::string(velmora::CareLevel&)> broken;
  };
  Table table;

  // The level now running, or null.
  velmora::CareLevel* L() { return table.level ? table.level() : nullptr; }

  // Presses a named instance of the level where it is drawn; "" when it is not to be seen.
  std::string press(const std::string& name);
  std::string pressAt(engine::Point p);
  void moveTo(engine::Point p);
  engine::Point centre(const std::string& name);
  bool flying();
  // The copy is on the pointer (not flying back).
  bool holding(const std::string& copy);
  // Drops a held copy on the bare floor and waits for its flight; false when it stays held.
  bool letGo();
  // Has `copy` on the pointer, picked up from `from` (an unwanted held copy is let go first).
  bool take(const std::string& from, const std::string& copy);
  void carry(const std::string& from, const std::string& copy, const std::string& to);
  // Rubs over a zone: the cursor hand follows the pointer at ticks, then three moves on it.
  void rub(const std::string& zone);
  // A carried baby asks for where the pointing hand shows: "held:" + its label ("" otherwise).
  std::string heldBaby(velmora::CareLevel& l);
  // The running level class as `T` (null when another runs).
  template <class T>
  T* running() {
    auto& g = game();
    return g.container ? dynamic_cast<T*>(g.container->step.get()) : nullptr;
  }

  // A press anywhere in the level reaches it (a grid over the whole stage), and `prop`'s copy
  // dropped on the bare floor flies back to it, with the "drop" sound.
  void expectFliesBackFromTheFloor(const std::string& prop, const std::string& copy);

  // The invariants, after every input: the score a multiple of 100 and never above the
  // ceiling, the happy bar within 1..100, a held copy shown, and the table's own. Resumes a
  // paused game.
  bool check();
  // The score box is up.
  bool scoreBoxUp();
  std::string state();

  // Plays on until `stop` holds (or the score box is up, with `stop` null), with random
  // stretches along the way when `noise` is given; false on a failure (already reported).
  bool solve(const std::function<bool()>& stop = nullptr, std::mt19937* noise = nullptr);
  // A seeded run: a fresh level, random stretches at seeded moments with the solver playing on
  // after each, to the score box, which must show the full score.
  void solvedRun(unsigned seed);
  // The seeded runs first..last: all of them in an optimised build, every fifth in a sanitized
  // one (some twenty times slower); stops at the first that fails.
  void solvedRuns(unsigned first, unsigned last);
  // One random stretch of `inputs` inputs.
  void randomStretch(std::mt19937& rng, int inputs);

  // Boots once; solvedRun starts each level afresh from there.
  void bootOnce();

 private:
  bool booted_ = false;
  bool noisy_ = false;  // in a random stretch: a failed pick-up is no fault of the level
  std::string lastAnswer_;
};

}  // namespace gametest
