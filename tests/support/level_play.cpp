/*
 * Plays a level through text commands sent to the running game, and reads the level object
 * directly to decide what to press next. solvedRun starts a level and hands it to solve, which
 * loops: check the invariants, look for the end, perhaps run a random stretch, else ask the table
 * for a key and run its answer. Answers are built from press, take, carry and rub. They need not
 * succeed, because the next turn reads the state afresh and asks again. The stages share
 * lastAnswer_, which names the latest request, and noisy_, which silences one failure in take
 * during random stretches.
 */
#include "level_play.h"

#include "engine/stage.h"
#include "game/level_container.h"

namespace gametest {

using engine::Clip;
using engine::Point;
using velmora::CareLevel;
using velmora::Velmora;

namespace {
std::string at(Point p) {
  return std::to_string(p.x) + "," + std::to_string(p.y);
}
// Two replies mean the target cannot be pressed just now. press accepts them silently, since an
// instance may have gone by the time it is asked for.
bool refused(const std::string& answer) {
  return answer.find("not on the stage") != std::string::npos ||
         answer.find("nothing drawn") != std::string::npos;
}
}  // namespace

// Returns what follows "ok " in the reply: "ok baby" gives "baby", while a bare "ok" gives "". An
// empty result therefore does not tell a refused press from one that had nothing to report.
std::string LevelPlay::press(const std::string& name) {
  std::string line = "press level." + name;
  std::string a = cmd(line);
  if (a.rfind("ok", 0) == 0) return a.size() > 3 ? a.substr(3) : "";
  if (!refused(a)) ADD_FAILURE() << line << " -> " << a;
  return "";
}

std::string LevelPlay::pressAt(Point p) {
  return ok("press " + at(p));
}

void LevelPlay::moveTo(Point p) {
  ok("move " + at(p));
}

// Needs a running level. An instance without bounds yields the default Point, not a failure.
Point LevelPlay::centre(const std::string& name) {
  auto box = L()->child(name).stageBounds();
  return box ? box->centre() : Point{};
}

bool LevelPlay::flying() {
  CareLevel* l = L();
  return l && l->t1 && l->t1->playing();
}

bool LevelPlay::holding(const std::string& copy) {
  CareLevel* l = L();
  return l && l->dragObject && l->dragObject->name() == copy && !flying();
}

// Waits at most 20 ticks for the flight. It also returns false when the level itself has gone
// meanwhile.
bool LevelPlay::letGo() {
  pressAt(table.floor(*L()));
  for (int i = 0; i < 20 && flying(); ++i) tick();
  return L() && !L()->dragObject;
}

// Makes one attempt and never waits for a flight already under way: it returns false and the
// caller tries again on a later turn. Only another copy at rest on the pointer is dropped first.
bool LevelPlay::take(const std::string& from, const std::string& copy) {
  if (holding(copy)) return true;
  if (L()->dragObject && !flying() && !letGo()) {
    if (noisy_) return false;
    ADD_FAILURE() << table.name << ": the held " << L()->dragObject->name()
                  << " never flies back, and " << copy << " is wanted" << state();
    return false;
  }
  if (flying()) return false;
  press(from);
  return holding(copy);
}

// The copy is checked again after the tick, so the target is not pressed with an empty pointer.
void LevelPlay::carry(const std::string& from, const std::string& copy, const std::string& to) {
  if (!take(from, copy)) return;
  tick();
  if (holding(copy)) press(to);
}

// Moves alternate two units left and right of the centre, at most five of them, and stop as soon
// as the score changes or the level goes.
void LevelPlay::rub(const std::string& zone) {
  Point c = centre(zone);
  moveTo(c);
  tick();
  int before = L() ? L()->gameScore : 0;
  for (int i = 0; i < 5 && L() && L()->gameScore == before; ++i)
    moveTo({c.x + (i % 2 ? 2 : -2), c.y});
}

void LevelPlay::expectFliesBackFromTheFloor(const std::string& prop, const std::string& copy) {
  int missed = 0;
  Point firstMiss;
  // Samples the middle of each 10 by 10 cell, from 5,5 to 795,475. The post-increment counts each
  // miss but stores only the first point.
  for (double y = 5; y < 480; y += 10)
    for (double x = 5; x < 800; x += 10)
      if (!L()->contains(hp->stage().pressTarget({x, y})) && !missed++) firstMiss = {x, y};
  EXPECT_EQ(missed, 0) << table.name << ": presses that miss the level, the first at "
                       << at(firstMiss);
  Point floor = table.floor(*L());
  engine::Node* there = hp->stage().pressTarget(floor);
  ASSERT_TRUE(L()->contains(there)) << table.name << ": the floor is the level's";
  EXPECT_TRUE(there->name().find("instance") != std::string::npos ||
              (!table.room.empty() && there->name() == table.room))
      << there->name();
  ASSERT_TRUE(take(prop, copy)) << state();
  tick();
  // Counted before the drop, so a channel already playing this sound does not pass for the new
  // one.
  int drops = channelsOf("DropSound_Velmora");
  pressAt(floor);
  EXPECT_TRUE(flying()) << state();
  EXPECT_EQ(channelsOf("DropSound_Velmora"), drops + 1);
  tick(11);
  EXPECT_EQ(L()->dragObject, nullptr);
  EXPECT_TRUE(L()->clip(prop).takesPresses()) << prop << " is back";
}

std::string LevelPlay::heldBaby(CareLevel& l) {
  if (!l.dragObject || flying() || l.dragObject->name().find("Dbaby") != 0) return "";
  return "held:" + l.hand().label();
}

// The pause is lifted first, so a random press on the pause button cannot stall the run. With no
// level there is nothing to check and the result is true; solve reports the loss itself.
bool LevelPlay::check() {
  if (Velmora::Paused) ok("press pauseScreen.btnPlay");
  CareLevel* l = L();
  if (!l) return true;
  int ceiling = table.ceiling ? table.ceiling(*l) : table.fullScore;
  int bar = l->gameBar().frame();
  std::string own = table.broken ? table.broken(*l) : "";
  if (l->gameScore % 100 == 0 && l->gameScore <= ceiling && bar >= 1 && bar <= 100 &&
      (!l->dragObject || l->dragObject->shown()) && own.empty())
    return true;
  ADD_FAILURE() << table.name << ": broken state (score " << l->gameScore << " of at most "
                << ceiling << ", bar " << bar << (own.empty() ? "" : ", " + own) << ")" << state();
  return false;
}

bool LevelPlay::scoreBoxUp() {
  return L() && Velmora::isLevelUp;
}

std::string LevelPlay::state() {
  CareLevel* l = L();
  if (!l) return " [" + screenClass() + "]";
  std::string held = l->dragObject ? l->dragObject->name() : "nothing";
  return " [" + l->className() + ": request " + l->inner() +
         (l->bubble().shown() ? "" : " hidden") + " at " + l->bubble().label() + ", hand " +
         l->hand().label() + (l->hand().shown() ? "" : " hidden") + ", holding " + held +
         ", score " + std::to_string(l->gameScore) + ", " + std::to_string(l->levelTime) +
         " s left, last " + (lastAnswer_.empty() ? "-" : lastAnswer_) + "]";
}

bool LevelPlay::solve(const std::function<bool()>& stop, std::mt19937* noise) {
  CareLevel* last = L();
  int lastScore = last ? last->gameScore : -1;
  int progressAt = hp->stage().ticks();
  int idleHeld = 0;
  // Caps the turns as well as the ticks, because a random stretch can use up a turn without
  // advancing the clock.
  for (int step = 0; step < 60000; ++step) {
    if (!check()) return false;
    CareLevel* l = L();
    if (!l) {
      ADD_FAILURE() << table.name << ": the level was left for " << screenClass() << state();
      return false;
    }
    if (l != last) {  // the next class of the level: what was done before means nothing here
      last = l;
      lastAnswer_.clear();
    }
    // A given stop is asked before the score box is looked at, so it may itself wait for the box.
    // Otherwise a box that comes first is a failure.
    if (stop ? stop() : scoreBoxUp()) return true;
    if (scoreBoxUp()) {
      ADD_FAILURE() << table.name << ": the score box came first" << state();
      return false;
    }
    if (l->gameScore != lastScore) {
      lastScore = l->gameScore;
      progressAt = hp->stage().ticks();
    } else if (hp->stage().ticks() - progressAt > 2500) {
      ADD_FAILURE() << table.name << ": nothing scored for 100 s" << state();
      return false;
    }
    // About one turn in 16 goes to one to four random inputs; the state is then read again from
    // the top.
    if (noise && (*noise)() % 16 == 0) {
      randomStretch(*noise, 1 + static_cast<int>((*noise)() % 4));
      continue;
    }
    if (flying()) {
      tick();
      continue;
    }
    std::string key = table.asked(*l);
    if (key.empty()) {
      // A copy that nothing asks for is put back, as a child would drop it.
      if (l->dragObject && ++idleHeld > 40) {
        idleHeld = 0;
        std::string held = l->dragObject->name();
        if (!letGo()) {
          ADD_FAILURE() << table.name << ": the held " << held
                        << " never flies back, and nothing asks for it" << state();
          return false;
        }
      }
      tick();
      continue;
    }
    idleHeld = 0;
    auto answer = table.answers.find(key);
    if (answer == table.answers.end()) {
      ADD_FAILURE() << table.name << ": nothing answers \"" << key << "\"" << state();
      return false;
    }
    // Stored before the answer runs, so a failure inside it is reported with the right key, and a
    // random stretch can repeat it.
    lastAnswer_ = key;
    answer->second(*l);
    // A failed press only records its failure and returns, so the test's result has to be asked
    // for here.
    if (::testing::Test::HasFailure()) return false;
    tick();
  }
  ADD_FAILURE() << table.name << ": the solver gave up" << state();
  return false;
}

void LevelPlay::randomStretch(std::mt19937& rng, int inputs) {
  auto point = [&] {
    // Braces fix the order of the draws, x before y. Adding or reordering draws changes what every
    // seed plays.
    return Point{static_cast<double>(rng() % 800), static_cast<double>(rng() % 480)};
  };
  // A named instance that takes a press where it is drawn.
  auto named = [&]() -> std::string {
    std::vector<std::string> names;
    for (auto& c : L()->children()) {
      if (!c->shown() || c->name().find("instance") != std::string::npos) continue;
      auto box = c->stageBounds();
      if (!box) continue;
      Point p = box->centre();
      if (p.x < 0 || p.x >= 800 || p.y < 0 || p.y >= 480) continue;
      engine::Node* took = hp->stage().pressTarget(p);
      if (took && took->name().find("instance") == std::string::npos && took != &hp->stage())
        names.push_back(c->name());
    }
    return names.empty() ? "" : names[rng() % names.size()];
  };
  noisy_ = true;
  // Clears the flag on every way out, including the early returns. Left set, it would hide a real
  // failed drop from the solver.
  struct Quiet {
    bool& flag;
    ~Quiet() { flag = false; }
  } quiet{noisy_};
  for (int i = 0; i < inputs; ++i) {
    if (!L() || scoreBoxUp()) return;
    // One draw picks the input by cumulative percentages: 60, for example, is past 58 and below
    // 66, so a prop is picked up.
    int r = static_cast<int>(rng() % 100);
    if (r < 22) {
      pressAt(point());
    } else if (r < 44) {
      if (auto n = named(); !n.empty()) press(n);
    } else if (r < 54) {  // a double tap
      if (auto n = named(); !n.empty()) {
        press(n);
        if (rng() % 2) tick();
        if (L()) press(n);
      }
    } else if (r < 58) {
      pressAt(table.floor(*L()));
    } else if (r < 66) {  // a prop picked up and let go again at once, on the floor
      std::vector<std::string> props;
      // A prop is recognised by its copy: a child "Dbaby" makes "baby" a candidate if the level
      // also finds that name.
      for (auto& c : L()->children())
        if (c->name().size() > 1 && c->name()[0] == 'D' && L()->find(c->name().substr(1)))
          props.push_back(c->name().substr(1));
      if (!props.empty() && press(props[rng() % props.size()]) != "" && L()) {
        if (rng() % 2) tick();
        if (L()) pressAt(table.floor(*L()));
      }
    } else if (r < 72) {
      moveTo(point());
    } else if (r < 84) {
      tick(1 + static_cast<int>(rng() % 6));
    } else if (r < 90) {  // what was just done, once more
      auto again = table.answers.find(lastAnswer_);
      if (again != table.answers.end()) again->second(*L());
    } else if (r < 95) {
      press("btnPause");
    } else {
      ok("deactivate");
      tick(1 + static_cast<int>(rng() % 3));
      ok("activate");
    }
    if (!check()) return;
  }
}

void LevelPlay::bootOnce() {
  if (booted_) return;
  boot();
  booted_ = true;
}

#if defined(__SANITIZE_ADDRESS__)
// One compiler announces the sanitizer by macro, another through __has_feature. That test is
// nested because a preprocessor lacking it could not parse the call.
constexpr unsigned kSeedStride = 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr unsigned kSeedStride = 5;
#else
constexpr unsigned kSeedStride = 1;
#endif
#else
constexpr unsigned kSeedStride = 1;
#endif

// With a stride of 5, seeds 1 to 20 run as 1, 6, 11 and 16.
void LevelPlay::solvedRuns(unsigned first, unsigned last) {
  for (unsigned seed = first; seed <= last && !::testing::Test::HasFailure(); seed += kSeedStride)
    solvedRun(seed);
}

void LevelPlay::solvedRun(unsigned seed) {
  bootOnce();
  // This flag is static and outlives a level. Left over from the previous seed, it would end solve
  // on its first turn.
  Velmora::isLevelUp = false;
  lastAnswer_.clear();
  table.begin(seed);
  ASSERT_NE(L(), nullptr) << table.name << " did not start";
  std::mt19937 rng(seed);
  if (!solve(nullptr, &rng)) {
    ADD_FAILURE() << table.name << ": seed " << seed;
    return;
  }
  auto& box = L()->clip("levelUp").childAs<engine::Container>("scoreBox");
  EXPECT_EQ(box.childAs<engine::Text>("levelScore").text(), std::to_string(table.fullScore))
      << table.name << ": seed " << seed;
}

}  // namespace gametest
