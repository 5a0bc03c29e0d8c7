/*
 * Turns one line of text into one action on the stage and one answer that starts with "ok" or
 * "error:". Driver::handle passes the line to run, which picks the command by its first word;
 * helpers throw Failure from any depth and handle turns it into the error answer. Nodes are
 * reached through resolve, values through valueOf, pointer positions through aim. Game time
 * advances only in the tick and until commands, both through Driver::tick, so a state read between
 * commands stays as the last one left it. An exception inside a tick ends the session: stopped_ is
 * kept and later lines get that same error.
 */
#include "platform/headless/driver.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/clip.h"
#include "engine/drawables.h"
#include "engine/fields.h"
#include "platform/sdl/shot.h"

namespace platform {

namespace {

using engine::Node;

// An answer of `error: ...`. `lasting` is false for what more ticks may change (a node that is
// not there yet), so that `until` keeps waiting on those and gives up at once on the rest.
struct Failure {
  std::string message;
  bool lasting = true;
};

// Being noreturn, it can end a function that returns a value, as in property and run. Failure is
// no std::exception, so the handler for the game's own errors does not catch it.
[[noreturn]] void fail(std::string message, bool lasting = true) {
  throw Failure{std::move(message), lasting};
}

// In ticks: at 25 a second, 3000 ticks are two minutes of play.
constexpr int kUntilDefault = 3000;
// At most a day of play (25 ticks a second) in one command: a bigger count is a slip, and would
// keep the driver busy for hours.
constexpr int kMostTicks = 24 * 60 * 60 * 25;

// A fault inside a tick: the game cannot go on.
struct Stopped {
  std::string message;
};

// The names property answers to. A name added here needs a branch there too, or it passes isProp
// and then falls through to the unknown property failure.
constexpr std::array kProps = {"frame", "label", "frames",  "playing", "visible", "onstage",
                               "x",     "y",     "alpha",   "scaleX",  "scaleY",  "text",
                               "name",  "class", "presses", "children"};

bool isProp(std::string_view p) {
  for (auto* k : kProps)
    if (p == k) return true;
  return false;
}

std::string propList() {
  std::string s;
  for (auto* k : kProps) s += (s.empty() ? "" : ", ") + std::string(k);
  return s;
}

// Empty pieces are kept: "a..b" gives "a", "" and "b", and an empty string gives one empty piece.
// That is how resolve can reject a path with a stray dot.
std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t end = s.find(sep, start);
    // For the last piece end is npos; the huge count that results is cut by substr to the rest of
    // the string.
    out.emplace_back(s.substr(start, end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// The first word of `s` (after blanks) and what follows it, blanks trimmed.
std::pair<std::string, std::string> firstWord(std::string_view s) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t b = 0;
  while (b < s.size() && isBlank(s[b])) ++b;
  size_t e = b;
  while (e < s.size() && !isBlank(s[e])) ++e;
  size_t r = e;
  while (r < s.size() && isBlank(s[r])) ++r;
  // Trailing blanks are cut from the rest while blanks inside it stay, so a field value or a file
  // name may hold spaces.
  size_t rend = s.size();
  while (rend > r && isBlank(s[rend - 1])) --rend;
  return {std::string(s.substr(b, e - b)), std::string(s.substr(r, rend - r))};
}

std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  // The right-hand side builds new strings from rest before tie assigns them, so overwriting rest
  // in the same step does no harm. An empty word means the text is used up.
  for (auto [w, rest] = firstWord(s); !w.empty(); std::tie(w, rest) = firstWord(rest))
    out.push_back(w);
  return out;
}

bool parseReal(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole string must be a number: "12px" stops at the p and is refused. out may already be
  // overwritten when this returns false.
  return *end == '\0';
}

bool parseCount(const std::string& s, int& out) {
  double d;
  // The range is tested before the cast, so the value fits an int. "1e3" counts as 1000, "2.5" is
  // refused, and a NaN fails the last test because it never equals itself. On refusal out keeps
  // the caller's default.
  if (!parseReal(s, d) || d < 0 || d > kMostTicks || d != std::floor(d)) return false;
  out = static_cast<int>(d);
  return true;
}

std::string number(double v) {
  // Negative zero compares equal to 0, so it is replaced by plain 0 and does not reach the answer
  // with a minus sign.
  return engine::formatNumber(v == 0 ? 0 : v);
}
std::string flag(bool v) {
  return v ? "true" : "false";
}

std::string describe(const Node& n) {
  std::string s = n.className();
  if (auto* clip = dynamic_cast<const engine::Clip*>(&n))
    s += " at frame " + std::to_string(clip->frame());
  return s;
}

// Front to back: the later children lie in front; a node comes before what it holds.
Node* findShown(const engine::Container& c, std::string_view name) {
  auto& kids = c.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Node& n = **it;
    // A hidden node is skipped with all it holds, so a name inside a hidden container is not found
    // by this search.
    if (!n.shown()) continue;
    if (n.name() == name) return &n;
    if (n.isContainer())
      if (Node* found = findShown(static_cast<const engine::Container&>(n), name)) return found;
  }
  return nullptr;
}

Node* gameObject() {
  auto& r = engine::roots();
  // The hook itself may be unset, and when set it may still return null; callers test for null in
  // both cases.
  return r.game ? r.game() : nullptr;
}

// The first segment is one of the fixed words (stage, host, game, screen, level) or else the name
// of a shown node searched for through the whole stage. Each later segment is a child looked up in
// the node before it. In "level.baby.baby1", the running level is asked for baby, and baby for
// baby1. The fixed words win over a node of the same name, which then needs a path from its
// parent.
Node* resolve(engine::Stage& stage, const std::string& path) {
  auto segs = split(path, '.');
  for (auto& s : segs)
    if (s.empty()) fail("bad path '" + path + "'");
  const std::string& first = segs[0];
  auto& r = engine::roots();
  Node* n = nullptr;
  if (first == "stage") {
    n = &stage;
  } else if (first == "host") {
    n = r.host ? r.host() : nullptr;
    if (!n) fail("there is no host clip", false);
  } else if (first == "game" || first == "screen") {
    n = gameObject();
    if (!n) fail("there is no game object yet", false);
    if (first == "screen") {
      auto* c = dynamic_cast<engine::Container*>(n);
      // The screen is child 0 of the game object; the overlays command lists the children after
      // it.
      n = c && c->count() > 0 ? c->childAt(0) : nullptr;
      if (!n) fail("the game object shows no screen", false);
    }
  } else if (first == "level") {
    n = r.level ? r.level() : nullptr;
    if (!n) fail("no level is running", false);
  } else {
    n = findShown(stage, first);
    if (!n) fail("no shown node named '" + first + "' on the stage", false);
  }
  // The part of the path already resolved, so the message names the node where the walk broke off.
  std::string sofar = first;
  for (size_t i = 1; i < segs.size(); ++i) {
    auto* c = dynamic_cast<engine::Container*>(n);
    Node* next = c ? c->find(segs[i]) : nullptr;
    // Not lasting, since a clip may gain the child on a later frame; until then keeps ticking.
    if (!next) fail("'" + sofar + "' (" + describe(*n) + ") has no child '" + segs[i] + "'", false);
    n = next;
    sofar += "." + segs[i];
  }
  return n;
}

std::string property(const Node& n, const std::string& prop, const std::string& path) {
  if (prop == "frame" || prop == "label" || prop == "frames" || prop == "playing") {
    auto* clip = dynamic_cast<const engine::Clip*>(&n);
    // Lasting, as opposed to a missing node: until gives up at once when the node found is of the
    // wrong kind.
    if (!clip) fail("'" + path + "' is a " + n.className() + ", not a clip");
    if (prop == "frame") return std::to_string(clip->frame());
    if (prop == "label") return clip->label();
    if (prop == "frames") return std::to_string(clip->frames());
    return flag(clip->playing());
  }
  if (prop == "visible") return flag(n.shown());
  if (prop == "onstage") return flag(n.onStage());
  if (prop == "x") return number(n.x());
  if (prop == "y") return number(n.y());
  if (prop == "alpha") return number(n.alpha());
  if (prop == "scaleX") return number(n.scaleX());
  if (prop == "scaleY") return number(n.scaleY());
  if (prop == "name") return n.name();
  if (prop == "class") return n.className();
  if (prop == "presses") return flag(n.takesPresses());
  if (prop == "children") {
    auto* c = dynamic_cast<const engine::Container*>(&n);
    return std::to_string(c ? c->count() : 0);
  }
  if (prop == "text") {
    auto* t = dynamic_cast<const engine::Text*>(&n);
    if (!t) fail("'" + path + "' is a " + n.className() + ", not a text field");
    return t->text();
  }
  fail("unknown property '" + prop + "' (one of " + propList() + ")");
}

// PATH.PROP, or game.FIELD / level.FIELD: the value as text.
std::string valueOf(engine::Stage& stage, const std::string& arg) {
  // Cut at the last dot: "stage.baby.frame" gives the path "stage.baby" and the name "frame". The
  // tests below refuse a missing dot and an empty half.
  auto dot = arg.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == arg.size())
    fail("expected PATH.PROP, not '" + arg + "'");
  std::string path = arg.substr(0, dot), name = arg.substr(dot + 1);
  bool state = path == "game" || path == "level";
  // Checked before the path is resolved, so that a misspelt property fails at once in until even
  // while its node is not there yet. For game and level the check must wait, because the name may
  // be one of the object's own fields.
  if (!state && !isProp(name)) fail("unknown property '" + name + "' (one of " + propList() + ")");
  Node* n = resolve(stage, path);
  if (state) {
    // The object's own fields come first: they are what tests ask about.
    if (auto* inspectable = dynamic_cast<engine::Inspectable*>(n))
      if (auto v = inspectable->field(name)) return *v;
    if (!isProp(name)) fail(path + " (" + n->className() + ") has no field '" + name + "'");
  }
  return property(*n, name, path);
}

bool sameValue(const std::string& seen, const std::string& want) {
  if (seen == want) return true;
  double a, b;
  // Falls back to comparing as numbers, so "0.50" matches a seen "0.5".
  return parseReal(seen, a) && parseReal(want, b) && a == b;
}

bool parsePoint(const std::string& s, engine::Point& p) {
  auto comma = s.find(',');
  if (comma == std::string::npos) return false;
  return parseReal(s.substr(0, comma), p.x) && parseReal(s.substr(comma + 1), p.y);
}

engine::Point aim(engine::Stage& stage, const std::string& target) {
  engine::Point p;
  // Text that does not parse as two numbers around a comma is taken as a path. A point is used as
  // given, with no check against the stage's size.
  if (parsePoint(target, p)) return p;
  Node* n = resolve(stage, target);
  if (!n->onStage()) fail("'" + target + "' is not on the stage");
  auto box = n->stageBounds();
  if (!box) fail("'" + target + "' has nothing drawn to aim at");
  // The middle of the bounding box, not of the drawn shape; whatever lies in front at that point
  // may take the press instead.
  return box->centre();
}

void treeLines(const Node& n, int depth, std::vector<std::string>& out) {
  auto* clip = dynamic_cast<const engine::Clip*>(&n);
  std::string label = clip && !clip->label().empty() ? clip->label() : "-";
  // Two spaces of indent a level, then name, class, frame, label and shown flag. A dash stands in
  // for a missing frame or label to keep the columns in step.
  out.push_back(std::string(2 * depth, ' ') + n.name() + " " + n.className() + " " +
                (clip ? std::to_string(clip->frame()) : "-") + " " + label + " " + flag(n.shown()));
  if (auto* c = dynamic_cast<const engine::Container*>(&n))
    for (auto& child : c->children()) treeLines(*child, depth + 1, out);
}

std::string listOrNone(const std::vector<std::string>& items) {
  if (items.empty()) return "ok none";
  std::string s = "ok";
  for (auto& i : items) s += " " + i;
  return s;
}

void arity(const std::string& cmd, const std::vector<std::string>& args, size_t least, size_t most,
           const char* usage) {
  if (args.size() < least || args.size() > most) fail("usage: " + cmd + usage);
}

}  // namespace

std::string Driver::handle(const std::string& line) {
  // Once a tick has failed no command runs again, not even quit; quit_ was already set at that
  // time.
  if (!stopped_.empty()) return "error: the game stopped: " + stopped_;
  try {
    return run(line);
  } catch (const Stopped& s) {
    stopped_ = s.message;
    quit_ = true;
    return "error: the game stopped: " + s.message;
  } catch (const Failure& f) {
    return "error: " + f.message;
  } catch (const std::exception& e) {
    // The game itself failed (a missing child in the art, for instance): say so and go on.
    return std::string("error: the game failed: ") + e.what();
  }
}

void Driver::tick() {
  try {
    platform_.tick();
  } catch (const std::exception& e) {
    throw Stopped{e.what()};
  }
}

std::string Driver::run(const std::string& line) {
  auto [cmd, rest] = firstWord(line);
  auto args = words(rest);
  engine::Stage& stage = platform_.stage();

  if (cmd.empty()) fail("empty command");

  if (cmd == "tick") {
    arity(cmd, args, 0, 1, " [N]");
    int n = 1;
    if (!args.empty() && !parseCount(args[0], n))
      fail("tick needs a whole number of ticks from 0 to " + std::to_string(kMostTicks) +
           " (a day), not '" + args[0] + "'");
    // Ends early once an exit is requested, so the tick count answered can be lower than the
    // number asked for. With 0 it just reports the count.
    for (int i = 0; i < n && !platform_.exitRequested(); ++i) tick();
    return "ok " + std::to_string(stage.ticks());
  }

  if (cmd == "press" || cmd == "release" || cmd == "click" || cmd == "move") {
    arity(cmd, args, 1, 1, " PATH|X,Y");
    engine::Point p = aim(stage, args[0]);
    if (cmd == "press") {
      auto took = stage.press(p);
      // The stage itself as the taker means that no node took the press.
      return took.get() == &stage ? "ok none" : "ok " + took->name();
    }
    if (cmd == "release") {
      stage.release(p);
    } else if (cmd == "click") {
      stage.press(p);
      stage.release(p);
    } else {
      stage.move(p);
    }
    return "ok";
  }

  if (cmd == "key") {
    arity(cmd, args, 1, 1, " back");
    if (args[0] != "back") fail("unknown key '" + args[0] + "' (the driver knows: back)");
    stage.key(engine::KeyBack);
    return "ok";
  }

  if (cmd == "activate" || cmd == "deactivate") {
    arity(cmd, args, 0, 0, "");
    cmd == "activate" ? stage.activate() : stage.deactivate();
    return "ok";
  }

  if (cmd == "get") {
    arity(cmd, args, 1, 1, " PATH.PROP");
    return "ok " + valueOf(stage, args[0]);
  }

  if (cmd == "set") {
    if (args.size() < 2) fail("usage: set game.FIELD VALUE");
    auto [target, value] = firstWord(rest);
    // "game." alone is 5 characters, so a bare prefix with no field name is refused.
    if (target.rfind("game.", 0) != 0 || target.size() <= 5)
      fail("only game fields can be set (set game.FIELD VALUE)");
    std::string field = target.substr(5);
    Node* game = gameObject();
    if (!game) fail("there is no game object yet");
    auto* inspectable = dynamic_cast<engine::Inspectable*>(game);
    // Reading the field first tells an unknown name from a value of the wrong form, which setField
    // reports by returning false.
    if (!inspectable || !inspectable->field(field))
      fail("game (" + game->className() + ") has no field '" + field + "'");
    if (!inspectable->setField(field, value))
      fail("game." + field + " does not take '" + value + "'");
    return "ok";
  }

  if (cmd == "until") {
    arity(cmd, args, 2, 3, " PATH.PROP VALUE [MAX]");
    int most = kUntilDefault;
    if (args.size() == 3 && !parseCount(args[2], most))
      fail("until needs a whole number of ticks at most, from 0 to " + std::to_string(kMostTicks) +
           " (a day), not '" + args[2] + "'");
    // The value is tested before each tick and once more after the last: MAX 0 looks once without
    // ticking, and MAX 2 looks three times with two ticks between. The answer is the number of
    // ticks it took.
    for (int k = 0;; ++k) {
      std::string seen;
      try {
        seen = valueOf(stage, args[0]);
        if (sameValue(seen, args[1])) return "ok " + std::to_string(k);
      } catch (const Failure& f) {
        if (f.lasting) throw;
        seen = "not there (" + f.message + ")";
      }
      if (k == most)
        fail("timeout after " + std::to_string(k) + " ticks: " + args[0] + " is " + seen);
      if (platform_.exitRequested())
        fail("the game exited after " + std::to_string(k) + " ticks: " + args[0] + " is " + seen);
      tick();
    }
  }

  if (cmd == "screen") {
    arity(cmd, args, 0, 0, "");
    Node* game = gameObject();
    // No game object yet is reported as the intro, whereas a game object with no children gives
    // none.
    if (!game) return "ok intro";
    auto* c = dynamic_cast<engine::Container*>(game);
    return c && c->count() > 0 ? "ok " + c->childAt(0)->className() : "ok none";
  }

  if (cmd == "overlays") {
    arity(cmd, args, 0, 0, "");
    std::vector<std::string> classes;
    if (auto* c = dynamic_cast<engine::Container*>(gameObject()))
      for (int i = 1; i < c->count(); ++i) classes.push_back(c->childAt(i)->className());
    return listOrNone(classes);
  }

  if (cmd == "sounds") {
    arity(cmd, args, 0, 0, "");
    std::vector<std::string> items;
    for (auto& ch : platform_.playingChannels()) {
      char vol[32];
      std::snprintf(vol, sizeof vol, "%.2f", ch.volume);
      items.push_back(ch.asset + ":" + vol);
    }
    return listOrNone(items);
  }

  if (cmd == "urls" || cmd == "analytics") {
    arity(cmd, args, 0, 0, "");
    return listOrNone(cmd == "urls" ? platform_.urls() : platform_.screenViews());
  }

  if (cmd == "shot") {
    if (rest.empty()) fail("usage: shot FILE");
    if (rest.find('\0') != std::string::npos) fail("shot: a file name cannot hold a NUL byte");
    std::string error;
    if (!saveStagePng(stage, rest, error)) fail("shot " + rest + ": " + error);
    return "ok " + rest;
  }

  if (cmd == "tree") {
    arity(cmd, args, 0, 1, " [PATH]");
    Node* root = args.empty() ? &stage : resolve(stage, args[0]);
    std::vector<std::string> lines;
    treeLines(*root, 0, lines);
    // The one answer of several lines: the count comes first, so a reader knows how many lines to
    // take after it.
    std::string out = "ok " + std::to_string(lines.size());
    for (auto& l : lines) out += "\n" + l;
    return out;
  }

  if (cmd == "quit") {
    arity(cmd, args, 0, 0, "");
    quit_ = true;
    return "ok";
  }

  fail("unknown command '" + cmd + "'");
}

}  // namespace platform
