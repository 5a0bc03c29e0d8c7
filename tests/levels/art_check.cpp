/*
 * Resets the shared art library for each test, loads the art and binds the game, level and host
 * classes, then offers checks that the tests call on clips built from it. Most checks report a
 * failure and carry on, so one run can list several gaps. Some checks move the clip they are given
 * to another frame and leave it there, which matters when calls follow each other on the same
 * clip.
 */
#include "art_check.h"

#include <algorithm>
#include <map>

#include "engine/art_loader.h"
#include "engine/art_needs.h"
#include "engine/drawables.h"
#include "game/game_classes.h"
#include "host/shell/main_class.h"
#include "levels/level_classes.h"

namespace arttest {

void ArtTest::SetUp() {
  engine::library().clear();
  engine::loadArt(VELMORA_ART_DIR);
  velmora::registerGameClasses();
  velmora::registerLevelClasses();
  host::registerHostClasses();
}

void LevelArtTest::SetUp() {
  // The base set-up has to come first, because `build` looks the level's symbol up in the library
  // it fills.
  ArtTest::SetUp();
  level = build(levelClass_);
  // A fatal failure here makes gtest skip the test body, so tests may use `level` without a null
  // check.
  ASSERT_NE(level, nullptr);
}

void expectTableMet(const std::string& owner) {
  const engine::ArtNeeds* table = nullptr;
  for (auto* t : engine::ArtNeeds::all())
    if (t->owner() == owner) table = t;
  ASSERT_NE(table, nullptr) << "no requirement table of " << owner;
  // An empty table would pass the loop below without checking a thing.
  EXPECT_FALSE(table->needs().empty());
  for (auto& problem : engine::checkArtNeeds(*table)) ADD_FAILURE() << problem;
}

std::shared_ptr<Clip> build(const std::string& symbol) {
  auto node = engine::library().build(symbol);
  // The cast gives null for a missing node and for a node of another kind. The failure below is
  // not fatal, so callers get that null and must check it.
  auto clip = std::dynamic_pointer_cast<Clip>(node);
  EXPECT_NE(clip, nullptr) << symbol << " is not a clip";
  return clip;
}

void expectChildren(Clip& clip, int frame, const std::vector<std::string>& names) {
  if (clip.frame() != frame) clip.stopAt(frame);
  for (auto& n : names)
    EXPECT_NE(clip.find(n), nullptr) << clip.className() << " frame " << frame << " lacks " << n;
}

void expectLabels(const Clip& clip, const std::vector<std::string>& labels) {
  for (auto& l : labels)
    EXPECT_TRUE(clip.hasLabel(l)) << clip.className() << " '" << clip.name() << "' lacks label "
                                  << l;
}

void expectFramesAtLeast(const std::string& symbol, int frames) {
  const engine::ClipDef* def = engine::library().clip(symbol);
  ASSERT_NE(def, nullptr) << "no clip " << symbol;
  EXPECT_GE(def->frames, frames) << symbol;
}

namespace {
// `depth` counts the levels searched below the direct children: 0 looks at children only, 1 at
// grandchildren too.
bool holds(const engine::Container& c, const std::string& cls, int depth) {
  for (auto& child : c.children()) {
    if (child->className() == cls) return true;
    if (depth > 0 && child->isContainer() &&
        holds(static_cast<const engine::Container&>(*child), cls, depth - 1))
      return true;
  }
  return false;
}
}  // namespace

void expectPoseAt(Clip& figure, const std::string& label, const std::string& cls) {
  if (!figure.hasLabel(label)) {
    ADD_FAILURE() << figure.name() << " lacks label " << label;
    return;
  }
  figure.stopAt(label);
  EXPECT_TRUE(holds(figure, cls, 1)) << figure.name() << " at " << label << " holds no " << cls;
}

void expectInvisibleZone(const Clip& zone) {
  int boxes = 0;
  for (auto& c : zone.children()) {
    auto* pic = dynamic_cast<const engine::Picture*>(c.get());
    // Only the low byte of the colour decides: 0x11223300 counts as not drawn, 0x11223301 as
    // drawn.
    bool invisible = pic && pic->drawing() && pic->drawing()->kind == engine::DrawingKind::Box &&
                     (pic->drawing()->colour & 0xFF) == 0;
    EXPECT_TRUE(invisible) << zone.name() << " shows " << c->className();
    boxes += invisible;
  }
  // An empty zone passes the loop above, so the count is what proves there is something to hit.
  EXPECT_GT(boxes, 0) << zone.name() << " has no box to be hit";
}

void expectStandsStill(const Clip& clip) {
  EXPECT_FALSE(clip.playing() && clip.frames() > 1)
      << clip.className() << " '" << clip.name() << "' plays by itself (it needs `plays: false`)";
}

void expectSameOnEveryFrame(Clip& clip, const std::vector<std::string>& names) {
  std::map<std::string, const engine::Node*> first;
  for (int f = 1; f <= clip.frames(); ++f) {
    clip.stopAt(f);
    for (auto& n : names) {
      const engine::Node* now = clip.find(n);
      if (!now) {
        ADD_FAILURE() << clip.className() << " frame " << f << " lacks " << n;
        continue;
      }
      // `emplace` keeps an entry that is already there, so `it->second` stays the instance of the
      // first frame that had the name, and later frames are compared with it.
      auto [it, added] = first.emplace(n, now);
      EXPECT_TRUE(added || it->second == now)
          << clip.className() << " builds a new " << n << " on frame " << f;
    }
  }
  clip.stopAt(1);
}

namespace {
// Does a press that lands inside `n` reach `n` or one of its descendants?
bool reachable(const engine::Node& n) {
  if (n.takesPresses() && n.isContainer()) return true;
  if (!n.isContainer()) return n.type() == engine::NodeType::Text && n.takesPresses();
  auto& c = static_cast<const engine::Container&>(n);
  // A container that shuts its children off ends the search, whatever they would take themselves.
  if (!c.childrenTakePresses()) return false;
  return std::any_of(c.children().begin(), c.children().end(),
                     [](auto& child) { return reachable(*child); });
}
}  // namespace

void expectTakesNoPresses(const engine::Node& node) {
  EXPECT_FALSE(reachable(node)) << node.className() << " '" << node.name()
                                << "' (or a clip in it) takes presses";
}

void expectChildrenNamedExactly(const Clip& clip, const std::string& prefix,
                                std::vector<std::string> names) {
  std::vector<std::string> found;
  for (auto& c : clip.children())
    if (c->name().rfind(prefix, 0) == 0) found.push_back(c->name());
  // Sorting both sides makes order irrelevant, while a name that occurs twice must still be listed
  // twice.
  std::sort(found.begin(), found.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(found, names) << clip.className() << "'s children named " << prefix << "...";
}

}  // namespace arttest
