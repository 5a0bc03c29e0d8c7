/*
 * Compares the loaded art library with tables of requirements and returns the mismatches as
 * messages instead of throwing. Constructing a table puts its address on one shared list and
 * destroying it takes the address off. checkArtNeeds() walks that list and passes each requirement
 * to check(), which has resolve() follow the path and then tests the place it reached. The walk
 * reads the symbols and clip pointers held by placements, so the art must be loaded and resolved
 * first.
 */
#include "art_needs.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "library.h"

namespace engine {

ArtNeeds::ArtNeeds(std::string owner, std::vector<ArtNeed> needs)
    : owner_(std::move(owner)), needs_(std::move(needs)) {
  // The list holds the bare address, so a table must stay where it was built; the deleted copy
  // operations see to that. Tables from different source files may register in any relative order.
  registry().push_back(this);
}

ArtNeeds::~ArtNeeds() {
  // Without this, a table with a shorter life than the program would leave a dangling pointer for
  // the next check to follow.
  std::erase(registry(), this);
}

// The list is created on first use, so a static table in another file can register during start-up
// whichever file is initialised first. It is complete before the first table's constructor ends,
// so it also outlives the static tables whose destructors use it.
std::vector<const ArtNeeds*>& ArtNeeds::registry() {
  static std::vector<const ArtNeeds*> tables;
  return tables;
}

const std::vector<const ArtNeeds*>& ArtNeeds::all() {
  return registry();
}

namespace {

std::string quoted(const std::string& s) {
  return "'" + s + "'";
}

std::string where(const ClipDef& c) {
  return c.file + ":" + std::to_string(c.line) + ": ";
}

// What a path leads to.
struct Found {
  SymbolRef symbol;                 // what is there
  const ClipDef* clip = nullptr;    // the same, when it is a clip
  int frame = 1;                    // the frame its last segment names
  const ClipDef* parent = nullptr;  // the clip that holds the instance (none for a bare symbol)
  std::string problem;              // set when the path leads nowhere
};

// Turns the text after an '@' into a frame of `c`, or nothing. Text that is a number from end to
// end is taken only as a frame: "12" on a 10-frame clip fails without a look at the labels.
// Something like "12a" leaves characters unread and is looked up as a label.
std::optional<int> frameOf(const ClipDef& c, const std::string& which) {
  int n = 0;
  auto [end, ec] = std::from_chars(which.data(), which.data() + which.size(), n);
  if (ec == std::errc() && end == which.data() + which.size()) {
    if (n >= 1 && n <= c.frames) return n;
    return std::nullopt;
  }
  for (auto& l : c.labels)
    if (l.name == which) return l.frame;
  return std::nullopt;
}

// "name@frame" split in two; no '@': frame 1.
std::pair<std::string, std::string> segment(const std::string& s) {
  auto at = s.find('@');
  if (at == std::string::npos) return {s, "1"};
  return {s.substr(0, at), s.substr(at + 1)};
}

Found resolve(const std::string& path, const std::string& owner) {
  Found f;
  std::vector<std::string> segs;
  for (size_t start = 0;;) {
    size_t dot = path.find('.', start);
    // In the last segment `dot` is npos, so the length is huge and substr cuts it at the end of
    // the text. Pushing before the break means `segs` has at least one entry, even for an empty
    // path.
    segs.push_back(path.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  auto [first, firstFrame] = segment(segs[0]);
  auto sym = library().symbol(first);
  if (!sym) {
    f.problem = "the art has no symbol " + quoted(first) + ", which " + owner + " needs";
    return f;
  }
  f.symbol = *sym;
  std::string frameSpec = firstFrame;
  std::string sofar = first;
  // At the top of each round `f.symbol` is what the segments up to `i` lead to, and `frameSpec` is
  // the frame asked of it.
  for (size_t i = 0;; ++i) {
    const ClipDef* c = f.symbol.kind == SymbolKind::Clip ? f.symbol.clip : nullptr;
    f.clip = c;
    // A drawing or text has no frames, so `f.frame` then keeps its parent's value. The checks that
    // read it insist on a clip first.
    if (c) {
      auto frame = frameOf(*c, frameSpec);
      if (!frame) {
        f.problem = where(*c) + "clip " + quoted(c->name) + " has no frame or label " +
                    quoted(frameSpec) + ", which " + owner + " needs";
        return f;
      }
      f.frame = *frame;
    }
    if (i + 1 == segs.size()) return f;
    auto [name, next] = segment(segs[i + 1]);
    if (!c) {
      f.problem = quoted(sofar) + " is a " +
                  (f.symbol.kind == SymbolKind::Text ? "text" : "drawing") +
                  ", not a clip with a child " + quoted(name) + ", which " + owner + " needs";
      if (f.parent) f.problem = where(*f.parent) + f.problem;
      return f;
    }
    const Placement* found = nullptr;
    // There is no break, so of several placements with this name on the frame the last one counts.
    for (auto& p : c->placements)
      if (p.name == name && p.covers(f.frame)) found = &p;
    if (!found) {
      f.problem = where(*c) + "clip " + quoted(c->name) + " has no child " + quoted(name) +
                  " on frame " + std::to_string(f.frame) + ", which " + owner + " needs";
      return f;
    }
    f.parent = c;
    f.symbol = found->symbol;
    frameSpec = next;
    sofar += "." + segs[i + 1];
  }
}

// The symbols a clip shows on `frame`: its children, and theirs as they stand on frame 1.
bool holds(const ClipDef& c, int frame, const std::string& symbol) {
  for (auto& p : c.placements) {
    if (!p.covers(frame)) continue;
    if (p.symbol.name() == symbol) return true;
    if (p.symbol.kind == SymbolKind::Clip && p.symbol.clip)
      for (auto& q : p.symbol.clip->placements)
        if (q.covers(1) && q.symbol.name() == symbol) return true;
  }
  return false;
}

// Can a press that lands inside a clip built from `c` reach it or a clip or text in it? Pictures
// take no presses of their own: they pass them up to their clip.
bool reachable(const ClipDef& c, int depth) {
  if (c.takesPresses) return true;
  if (!c.childrenTakePresses || depth > 64) return false;
  for (auto& p : c.placements) {
    if (p.symbol.kind == SymbolKind::Text) return true;
    if (p.symbol.kind == SymbolKind::Clip && p.symbol.clip && reachable(*p.symbol.clip, depth + 1))
      return true;
  }
  return false;
}

// A path that leads nowhere gives one message and ends the check, while the kinds that list names
// can add one message per name.
void check(const ArtNeed& need, const std::string& owner, std::vector<std::string>& out) {
  Found f = resolve(need.path, owner);
  if (!f.problem.empty()) {
    out.push_back(f.problem);
    return;
  }
  using K = ArtNeed::Kind;
  // Where a message about the instance points: at the clip that places it, else at the symbol.
  const ClipDef* site = f.parent ? f.parent : f.clip;
  auto problem = [&](const std::string& what) {
    out.push_back((site ? where(*site) : std::string()) + need.path + " " + what + ", and " +
                  owner + " needs it");
  };
  // These two kinds test only the symbol, so they also accept drawings and texts. The other cases
  // use `c` unchecked and rely on the return below.
  bool needsClip = need.kind != K::Is && need.kind != K::TextField;
  if (needsClip && !f.clip) {
    problem("is not a clip");
    return;
  }
  const ClipDef* c = f.clip;
  if (needsClip) site = c;
  switch (need.kind) {
    case K::Children:
      for (auto& name : need.names) {
        bool there = false;
        for (auto& p : c->placements) there |= p.name == name && p.covers(f.frame);
        if (!there)
          out.push_back(where(*c) + "clip " + quoted(c->name) + " has no child " + quoted(name) +
                        " on frame " + std::to_string(f.frame) + ", which " + owner + " needs");
      }
      break;
    case K::Labels:
      for (auto& label : need.names) {
        bool there = false;
        for (auto& l : c->labels) there |= l.name == label;
        if (!there)
          out.push_back(where(*c) + "clip " + quoted(c->name) + " has no label " + quoted(label) +
                        ", which " + owner + " needs");
      }
      break;
    case K::LabelOn: {
      auto frame = frameOf(*c, need.names[0]);
      // An empty optional differs from every number, so a missing label is reported here as well
      // as one on the wrong frame.
      if (frame != need.frames)
        out.push_back(where(*c) + "clip " + quoted(c->name) + " needs its label " +
                      quoted(need.names[0]) + " on frame " + std::to_string(need.frames) +
                      (frame ? ", not " + std::to_string(*frame) : std::string(", and has none")) +
                      " (" + owner + ")");
      break;
    }
    case K::FramesAtLeast:
    case K::Frames:
      // With 10 asked for and 12 present, FramesAtLeast passes and Frames fails.
      if (need.kind == K::Frames ? c->frames != need.frames : c->frames < need.frames)
        out.push_back(where(*c) + "clip " + quoted(c->name) + " has " + std::to_string(c->frames) +
                      " frames, and " + owner + " needs " +
                      (need.kind == K::Frames ? "exactly " : "at least ") +
                      std::to_string(need.frames));
      break;
    case K::Is:
      if (f.symbol.name() != need.names[0])
        problem("is " + quoted(f.symbol.name()) + ", not " + quoted(need.names[0]));
      break;
    case K::TextField:
      if (f.symbol.kind != SymbolKind::Text) problem("is not a text field");
      break;
    case K::StandsStill:
      if (c->plays && c->frames > 1)
        out.push_back(where(*c) + "clip " + quoted(c->name) + " plays by itself, and " + owner +
                      " moves it frame by frame (it needs `plays: false`)");
      break;
    case K::HitZone: {
      bool any = false, shown = false;
      for (auto& p : c->placements) {
        const Drawing* d = p.symbol.kind == SymbolKind::Drawing ? p.symbol.drawing : nullptr;
        // Only the lowest byte of the colour decides: 0xFF000000 counts as undrawn, 0x000000FF
        // does not. Child clips and texts leave `d` null and so count as shown.
        bool zone = d && d->kind == DrawingKind::Box && (d->colour & 0xFF) == 0;
        any |= zone;
        shown |= !zone;
      }
      // An empty clip fails too, because `any` stays false.
      if (shown || !any)
        out.push_back(where(*c) + "clip " + quoted(c->name) + " must hold only undrawn rects (" +
                      owner + " uses it as a hit zone)");
      break;
    }
    case K::TakesNoPresses:
      if (reachable(*c, 0))
        out.push_back(where(*c) + "clip " + quoted(c->name) +
                      " (or a clip in it) takes presses, and " + owner +
                      " needs it to let them through (`takes-presses: false`, " +
                      "`children-take-presses: false`)");
      break;
    case K::SameOnEveryFrame:
      for (auto& name : need.names) {
        const Placement* whole = nullptr;
        int spans = 0;
        for (auto& p : c->placements) {
          if (p.name != name) continue;
          ++spans;
          // In a 10-frame clip, placements on 1-5 and 6-10 cover every frame, yet neither is
          // whole, so the name is reported. A second placement beside a whole one is reported
          // through `spans`.
          if (p.first <= 1 && p.last >= c->frames) whole = &p;
        }
        if (spans == 0)
          out.push_back(where(*c) + "clip " + quoted(c->name) + " has no child " + quoted(name) +
                        ", which " + owner + " needs on every frame");
        else if (!whole || spans > 1)
          out.push_back(where(*c) + "clip " + quoted(c->name) + " builds a new " + quoted(name) +
                        " on the way through its " + std::to_string(c->frames) + " frames, and " +
                        owner + " keeps one across them (one placement through all frames)");
      }
      break;
    case K::ChildrenNamedExactly: {
      std::vector<std::string> seen;
      for (auto& p : c->placements) {
        // rfind with position 0 can match only at the start, which makes it a prefix test; an
        // empty prefix takes in every child on the frame.
        if (!p.covers(f.frame) || p.name.rfind(need.prefix, 0) != 0) continue;
        // Several placements may share a name, and this keeps a stray one from being reported
        // twice.
        if (std::find(seen.begin(), seen.end(), p.name) != seen.end()) continue;
        seen.push_back(p.name);
        if (std::find(need.names.begin(), need.names.end(), p.name) == need.names.end())
          out.push_back(where(*c) + "clip " + quoted(c->name) + " has a child " + quoted(p.name) +
                        " on frame " + std::to_string(f.frame) + ", and " + owner +
                        " knows no child of that name among those named " + need.prefix + "...");
      }
      // The reverse direction: `seen` holds only names with the prefix, so a wanted name that
      // lacks it is reported as missing.
      for (auto& name : need.names)
        if (std::find(seen.begin(), seen.end(), name) == seen.end())
          out.push_back(where(*c) + "clip " + quoted(c->name) + " has no child " + quoted(name) +
                        " on frame " + std::to_string(f.frame) + ", which " + owner + " needs");
      break;
    }
    case K::Holds:
      if (!holds(*c, f.frame, need.names[0]))
        out.push_back(where(*c) + "clip " + quoted(c->name) + " shows no " + quoted(need.names[0]) +
                      " on frame " + std::to_string(f.frame) + ", which " + owner + " needs");
      break;
  }
}

}  // namespace

std::vector<std::string> checkArtNeeds(const ArtNeeds& table) {
  std::vector<std::string> out;
  for (auto& need : table.needs()) check(need, table.owner(), out);
  return out;
}

// Needs that share a broken path yield identical text, for example two paths through the same
// missing child, and it is listed once. Each message names its owner, so tables with different
// owners keep their own.
std::vector<std::string> checkArtNeeds() {
  std::vector<std::string> out;
  for (auto* table : ArtNeeds::all())
    for (auto& m : checkArtNeeds(*table))
      if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(std::move(m));
  return out;
}

}  // namespace engine
