/*
 * Rebuilds the shared library from the art folder before each test, so nothing an earlier test
 * left there carries over, and reports each unmet table entry as its own failure.
 */
#include "art_check.h"

#include "engine/art_loader.h"
#include "engine/art_needs.h"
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
  ArtTest::SetUp();
  level = build(levelClass_);
  ASSERT_NE(level, nullptr);
}

void expectTableMet(const std::string& owner) {
  const engine::ArtNeeds* table = nullptr;
  for (auto* t : engine::ArtNeeds::all())
    if (t->owner() == owner) table = t;
  ASSERT_NE(table, nullptr) << "no requirement table of " << owner;
  // An empty table would yield no problems and pass without checking anything.
  EXPECT_FALSE(table->needs().empty());
  for (auto& problem : engine::checkArtNeeds(*table)) ADD_FAILURE() << problem;
}

std::shared_ptr<Clip> build(const std::string& symbol) {
  auto node = engine::library().build(symbol);
  // The cast gives null for another node type, and the caller still receives that null.
  auto clip = std::dynamic_pointer_cast<Clip>(node);
  EXPECT_NE(clip, nullptr) << symbol << " is not a clip";
  return clip;
}

}  // namespace arttest
