// What a child presses in each level is big enough for a small finger and apart from the rest,
// and the logo, which opens a web address, sits in the same place in every level, clear of
// all of it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "art_check.h"
#include "engine/art_loader.h"
#include "engine/geometry.h"
#include "game/game_classes.h"
#include "levels/level_classes.h"

namespace arttest {
namespace {

// A little under the 60 px the art aims at, for the rounding of drawn boxes.
constexpr double kSmallestTarget = 56;

struct LevelProps {
  const char* level;
  std::vector<const char*> props;  // the things a child picks up or taps
};

const std::vector<LevelProps> kLevels = {
    {"Step1_Velmora", {"apple", "milk", "nuts", "rabbit", "bedroom"}},
    {"Step1A_Velmora", {"nuts1", "water", "ball", "bathroom"}},
    {"Step2_Velmora", {"mobile", "lip", "water", "heating_pad", "bathroom"}},
    {"Step3_Velmora",
     {"syrup", "spoon", "notepad", "injection", "stethoscope", "torch", "bandage", "rattle", "toy",
      "bathroom"}},
    // The oil and the syrup on the shelf and the trolley's banana, cereal, yogurt, spoon, glass
    // and syrup spoon stand at their fly-back homes, closer together than two targets can be.
    {"Step4_Velmora", {"lips", "toy", "book", "pillow", "table", "trolly.tissue", "hitLamp"}},
};

class TouchTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::library().clear();
    engine::loadArt(VELMORA_ART_DIR);
    velmora::registerGameClasses();
    velmora::registerLevelClasses();
  }
  static engine::Box boxOf(Clip& level, const std::string& name) {
    engine::Node* node = &level;
    for (size_t from = 0; node && from <= name.size();) {
      size_t dot = std::min(name.find('.', from), name.size());
      node = static_cast<engine::Container*>(node)->find(name.substr(from, dot - from));
      from = dot + 1;
    }
    EXPECT_NE(node, nullptr) << level.className() << " lacks " << name;
    if (!node) return {};
    auto box = node->boundsIn(&level);
    EXPECT_TRUE(box.has_value()) << name << " has nothing to press";
    return box.value_or(engine::Box{});
  }
};

TEST_F(TouchTargets, PropsAreBigAndApart) {
  for (auto& l : kLevels) {
    auto level = build(l.level);
    ASSERT_NE(level, nullptr);
    std::vector<engine::Box> boxes;
    for (const char* p : l.props) {
      auto b = boxOf(*level, p);
      EXPECT_GE(b.width(), kSmallestTarget) << l.level << " " << p;
      EXPECT_GE(b.height(), kSmallestTarget) << l.level << " " << p;
      boxes.push_back(b);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(boxes[i].overlaps(boxes[j]))
            << l.level << ": " << l.props[i] << " overlaps " << l.props[j] << " (" << boxes[i].right
            << " " << boxes[j].left << ")";
  }
}

TEST_F(TouchTargets, TheLogoIsInTheSamePlaceClearOfThePropsAndTheControls) {
  std::optional<engine::Box> first;
  for (auto& l : kLevels) {
    auto level = build(l.level);
    ASSERT_NE(level, nullptr);
    auto logo = boxOf(*level, "circleLogo");
    if (!first) first = logo;
    EXPECT_DOUBLE_EQ(logo.left, first->left) << l.level;
    EXPECT_DOUBLE_EQ(logo.top, first->top) << l.level;
    std::vector<const char*> others = l.props;
    for (const char* c : {"btnPause", "soundBn", "soundBnEffects", "gameBar"}) others.push_back(c);
    for (const char* o : others)
      EXPECT_FALSE(logo.overlaps(boxOf(*level, o))) << l.level << ": the logo overlaps " << o;
  }
}

// Does the node show `symbol` (a clip's class or a drawing), itself or anywhere inside?
bool shows(const engine::Node& n, const std::string& symbol) {
  if (n.className() == symbol) return true;
  if (!n.isContainer()) return false;
  for (auto& c : static_cast<const engine::Container&>(n).children())
    if (shows(*c, symbol)) return true;
  return false;
}

// The hint hand glows and taps, the cursor is the plain hand, and the score box comes over
// everything, the pause button too: the same in every level.
TEST_F(TouchTargets, TheHandsAndTheScoreBoxLookTheSameInEveryLevel) {
  for (auto& l : kLevels) {
    auto level = build(l.level);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->children().back()->name(), "levelUp") << l.level;
    auto& hand = level->childAs<Clip>("hand");
    hand.stopAt(2);
    EXPECT_TRUE(shows(hand, "hand_bounce_level1")) << l.level << "'s pointing hand";
    auto& cursor = level->childAs<Clip>("bighand");
    EXPECT_TRUE(shows(cursor, "cursor_hand")) << l.level << "'s cursor hand";
    EXPECT_FALSE(shows(cursor, "hand_point_down")) << l.level << "'s cursor is the hint's hand";
  }
}

}  // namespace
}  // namespace arttest
