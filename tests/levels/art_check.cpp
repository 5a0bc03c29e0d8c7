/*
 * Checks art by building clips from the shared library and looking at what they hold on given
 * frames. The fixture empties and refills the library, binds the classes and builds one level
 * clip; the free functions take a clip or a symbol and report what is missing as test failures.
 * Some of them move the clip's playhead and leave it there, so a later check on the same clip
 * starts from that frame.
 */
#include "art_check.h"

#include "engine/art_loader.h"
#include "engine/drawables.h"
#include "game/game_classes.h"
#include "levels/level_classes.h"

namespace arttest {

void LevelArtTest::SetUp() {
  engine::library().clear();
  engine::loadArt(VELMORA_ART_DIR);
  velmora::registerGameClasses();
  velmora::registerLevelClasses();
  level = build(levelClass_);
  ASSERT_NE(level, nullptr);
}

std::shared_ptr<Clip> build(const std::string& symbol) {
  auto node = engine::library().build(symbol);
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
// With depth 0 just the direct children are compared; each step down uses up one. expectPoseAt()
// passes 1, which reaches grandchildren and stops there.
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
    bool invisible = pic && pic->drawing() && pic->drawing()->kind == engine::DrawingKind::Box &&
                     (pic->drawing()->colour & 0xFF) == 0;
    EXPECT_TRUE(invisible) << zone.name() << " shows " << c->className();
    boxes += invisible;
  }
  // A zone without children passes the loop untested, so at least one box is demanded here.
  EXPECT_GT(boxes, 0) << zone.name() << " has no box to be hit";
}

void expectStandsStill(const Clip& clip) {
  // A clip of one frame passes even while playing, since it has nowhere to go.
  EXPECT_FALSE(clip.playing() && clip.frames() > 1)
      << clip.className() << " '" << clip.name() << "' plays by itself (it needs `plays: false`)";
}

}  // namespace arttest
