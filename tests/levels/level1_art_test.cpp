// Level 1's art carries every instance, label, pose and frame its code and clips drive.

#include "art_check.h"
#include "engine/art_loader.h"
#include "engine/stage.h"
#include "game/game_classes.h"
#include "levels/level_classes.h"

namespace arttest {
namespace {

// Fills the library and binds the classes before each test but builds no level clip, since the
// tests here use two different ones.
class Level1ArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::library().clear();
    engine::loadArt(VELMORA_ART_DIR);
    velmora::registerGameClasses();
    velmora::registerLevelClasses();
  }
  std::shared_ptr<engine::Stage> stage = std::make_shared<engine::Stage>();
};

// Instances both halves share: expectFurniture() is run on each half's level clip, so a name added
// here must be placed in both.
const std::vector<std::string> kFurniture = {"hint",    "hand",           "bighand",   "gameBar",
                                             "txtTime", "scoreText",      "levelUp",   "btnPause",
                                             "soundBn", "soundBnEffects", "circleLogo"};

// The labels looked for on the clip inside the bubble. The play tests know a request by such a
// name, for example carrot or baby1, and take blank to mean that none is up yet.
const std::vector<std::string> kBubbleLabels = {"apple", "milk",  "carrot", "rabbit", "baby",
                                                "baby1", "nuts",  "ball",   "bee",    "bathroom",
                                                "bed",   "water", "glass",  "blank"};

// Checks what the two halves have in common. It moves the bubble and leaves it on frame 3, so a
// caller can't count on the bubble's first frame afterwards.
void expectFurniture(Clip& level) {
  expectChildren(level, 1, kFurniture);
  auto& bubble = level.childAs<Clip>("hint");
  EXPECT_EQ(bubble.className(), "hintanimationthinkingPimsyste01_164");
  // The bubble is an outer clip whose frame 3 carries the label canAct, around an inner clip that
  // holds the request; both are called hint, one inside the other.
  EXPECT_EQ(bubble.frameOf("canAct"), 3);
  for (int f = 1; f <= 3; ++f) {
    bubble.stopAt(f);
    // ASSERT leaves this helper alone, not the calling test, and keeps childAs() below from being
    // asked for a clip that is not there.
    ASSERT_NE(bubble.findAs<Clip>("hint"), nullptr) << "the inner request clip on frame " << f;
  }
  expectLabels(bubble.childAs<Clip>("hint"), kBubbleLabels);
  expectStandsStill(bubble.childAs<Clip>("hint"));
  expectLabels(level.childAs<Clip>("hand"),
               {"give_rabbit", "stool", "nuts", "stand", "bedroom", "nutsA", "bee1", "bee", "ball",
                "ball1", "bee2", "bed", "bathroom", "bathroom1", "jug", "glass"});
  // Exactly 100, unlike the minimum counts elsewhere: the play tests hold the bar's frame to the
  // range 1 to 100.
  EXPECT_EQ(level.childAs<Clip>("gameBar").frames(), 100);
  for (const char* still : {"hand", "bighand", "gameBar"})
    expectStandsStill(level.childAs<Clip>(still));
  // expectChildren() accepts any kind of child, so these two are looked up again as text.
  EXPECT_NE(level.findAs<engine::Text>("txtTime"), nullptr);
  EXPECT_NE(level.findAs<engine::Text>("scoreText"), nullptr);
}

TEST_F(Level1ArtTest, TheFirstHalfScene) {
  auto level = build("Step1_Velmora");
  ASSERT_NE(level, nullptr);
  expectFurniture(*level);
  expectChildren(
      *level, 1,
      {"baby",         "baby_stool",   "baby_stand", "apple",   "table1", "milk",   "basket",
       "rabbit",       "nuts",         "box",        "glass",   "juice",  "plate",  "hitBaby",
       "hitBabyStool", "hitBabyStand", "hitNuts",    "bedroom", "Dapple", "Dmilk",  "Dcarrot",
       "Drabbit",      "Dbaby",        "Dbox",       "Dglass",  "Djuice", "Dplate", "Dnuts"});
  // The carrots sit inside the basket and not on the level, so they are checked there; the play
  // tests press them by path, as in basket.carrot1.
  expectChildren(level->childAs<Clip>("basket"), 1, {"carrot1", "carrot2", "carrot3", "carrot4"});
  for (const char* still : {"milk", "apple", "nuts", "box", "glass", "juice", "plate", "rabbit",
                            "Dmilk", "Dbaby", "baby_stand"})
    expectStandsStill(level->childAs<Clip>(still));
  EXPECT_EQ(level->childAs<Clip>("milk").frames(), 3);
  EXPECT_GE(level->childAs<Clip>("Dmilk").frames(), 2);
  EXPECT_GE(level->childAs<Clip>("Dbaby").frames(), 2);
  expectLabels(level->childAs<Clip>("rabbit"), {"normal", "blank"});
  expectLabels(level->childAs<Clip>("baby_stand"), {"laugh", "normal", "watch", "tense", "sob"});
  // A zone is there to take presses; a picture left in it would be seen in the game.
  for (const char* z : {"hitBaby", "hitBabyStool", "hitBabyStand", "hitNuts"})
    expectInvisibleZone(level->childAs<Clip>(z));
  for (auto& c : level->children()) {
    if (c->name().size() > 1 && c->name()[0] == 'D' && std::isupper(c->name()[1])) {
      EXPECT_LE(c->x(), -600) << c->name() << " is parked off the stage";
    }
  }
}

TEST_F(Level1ArtTest, TheFirstHalfsFiguresShowTheirPoses) {
  auto level = build("Step1_Velmora");
  auto& baby = level->childAs<Clip>("baby");
  EXPECT_EQ(baby.className(), "Mc_Babysittingstep_01_84");
  // Besides the plain moods there is a set ending in _carrot: after the carrot the baby stands at
  // normal_carrot, and wrong drops move it to tense_carrot and sob_carrot.
  expectLabels(baby, {"normal", "watch", "tense", "sob", "apple", "milk", "bottle_remove", "laugh",
                      "normal_carrot", "tense_carrot", "sob_carrot", "rabbit", "look_mom", "happy",
                      "blank"});
  struct Pose {
    const char* label;
    const char* cls;
  };
  // Each row sends the baby to the label and looks for the class among its children and
  // grandchildren, so the rows can stand in any order.
  for (auto p : {Pose{"apple", "bodyBabynormalwapple_117"}, Pose{"milk", "newa04_100"},
                 Pose{"bottle_remove", "bodyBabymilkremovesit_103"},
                 Pose{"rabbit", "bodyBabynormalwrabbit_111"}, Pose{"laugh", "bodyBabylaughsit_90"},
                 Pose{"look_mom", "bodyBabynormallookonmom_123"}})
    expectPoseAt(baby, p.label, p.cls);
  auto& stool = level->childAs<Clip>("baby_stool");
  EXPECT_EQ(stool.className(), "Mc_Babystanding3_4_Rstep1_137");
  expectLabels(stool,
               {"normal", "watch", "tense", "sob", "nuts", "tense_nuts", "sob_nuts", "blank"});
  // Here the child's name counts as well as its class: it has to be called baby1 at the nuts
  // label. The stool is moved first because the lookup sees the frame the clip stands on.
  stool.stopAt("nuts");
  ASSERT_NE(stool.findAs<Clip>("baby1"), nullptr);
  EXPECT_EQ(stool.childAs<Clip>("baby1").className(), "bodyBaby3_4normalwjar_148");
  auto& stand = level->childAs<Clip>("baby_stand");
  stand.stopAt("laugh");
  // Either of two classes will do, which expectPoseAt() can't express as it takes one. Just the
  // direct children are looked at.
  bool laughs = false;
  for (auto& c : stand.children())
    laughs |= c->className() == "bodyBabylaugh1_274" || c->className() == "bodyBabylaugh1copy_69";
  EXPECT_TRUE(laughs) << "the standing laugh shows the hand-over button";
  struct Frames {
    const char* symbol;
    int frames;
  };
  // Lengths are read from the library by symbol, not from the placed clips, and are minimums:
  // bodyBabynormalwapple_117 may have 19 frames or more, but 18 fails.
  for (auto f : {Frames{"bodyBabynormalwapple_117", 19}, Frames{"newa04_100", 10},
                 Frames{"bodyBabymilkremovesit_103", 9}, Frames{"bodyBabynormalwrabbit_111", 24},
                 Frames{"bodyBabylaughsit_90", 8}, Frames{"bodyBabynormallookonmom_123", 12},
                 Frames{"bodyBaby3_4normalwjar_148", 10}, Frames{"bodyBabylaugh1_274", 8}})
    expectFramesAtLeast(f.symbol, f.frames);
}

TEST_F(Level1ArtTest, TheSecondHalfScene) {
  auto level = build("Step1A_Velmora");
  ASSERT_NE(level, nullptr);
  expectFurniture(*level);
  expectChildren(
      *level, 1,
      {"baby",        "baby_floor", "bee",        "baby_tired", "nuts1",    "nuts",    "ball",
       "water",       "bathroom",   "bathShadow", "digiClock",  "digiTime", "hitNuts", "hitBall",
       "hitBee",      "hitBed",     "hitJug",     "hitGlass",   "hitBath",  "Dbaby",   "Dbaby_pain",
       "Dbaby_tired", "Dbaby_sob",  "Dball",      "Dglass",     "Dnuts1"});
  // The play tests read the bathroom countdown from this instance, so it has to be text and not
  // just exist by name.
  EXPECT_NE(level->findAs<engine::Text>("digiTime"), nullptr);
  for (const char* z : {"hitNuts", "hitBall", "hitBee", "hitBed", "hitJug", "hitGlass", "hitBath"})
    expectInvisibleZone(level->childAs<Clip>(z));
  for (const char* still :
       {"baby_floor", "bee", "baby_tired", "nuts1", "ball", "bathroom", "bathShadow"})
    expectStandsStill(level->childAs<Clip>(still));
  auto& water = level->childAs<Clip>("water");
  EXPECT_EQ(water.className(), "water_animation_258");
  EXPECT_GE(water.frames(), 6);
  // w1 is looked up on frame 2, so the playhead goes there first. The 85 frames below are those of
  // the nested clip, apart from the 6 of the clip around it.
  water.stopAt(2);
  ASSERT_NE(water.findAs<Clip>("w1"), nullptr);
  EXPECT_EQ(water.childAs<Clip>("w1").className(), "water_juganil4_261");
  EXPECT_GE(water.childAs<Clip>("w1").frames(), 85);
}

TEST_F(Level1ArtTest, TheSecondHalfsFiguresShowTheirPoses) {
  auto level = build("Step1A_Velmora");
  struct Pose {
    const char* figure;
    const char* label;
    const char* cls;
  };
  // Four figures share this table, hence the figure's name in each row.
  for (auto p : {Pose{"baby", "open_jar", "bodyBabynormalsitlidani_292"},
                 Pose{"baby", "eat", "bodyBabynormalsitnutseating_293"},
                 Pose{"baby", "rub_hand", "bodyBabymovehandonstomach_294"},
                 Pose{"baby", "done", "bodyBabydone_295"},
                 Pose{"baby", "laugh", "bodyBabylaughsitstep1A_291"},
                 Pose{"baby", "water", "bodyBabywaterdrink_297"},
                 Pose{"baby", "glass_disapear", "bodyBabyglass_01_299"},
                 Pose{"baby", "pain", "bodyBabynormalstomachpain_301"},
                 Pose{"baby", "pain_loop", "bodyBabynormalstomachpainloop_302"},
                 Pose{"baby_floor", "ball", "bodyBabynorma1ballani_268"},
                 Pose{"baby_floor", "ball_pain", "bodyBabynorma1ballaniwstomachpain_271"},
                 Pose{"baby_floor", "pain", "bodyBabyclapingrere_280"},
                 Pose{"bee", "baby_play", "anim_244"},
                 Pose{"bee", "pain", "animpain_251"},
                 Pose{"bee", "pain_loop", "animpainnormal_252"},
                 Pose{"baby_tired", "normal_come_out", "Symbol167copy_240"},
                 Pose{"baby_tired", "come_out", "babycomes_232"},
                 Pose{"baby_tired", "normal", "bodyBabynormal1_239"},
                 Pose{"baby_tired", "tired", "bodyBabynormalcomeing_233"},
                 Pose{"baby_tired", "sob", "bodyBabysobing_236"}})
    expectPoseAt(level->childAs<Clip>(p.figure), p.label, p.cls);
  expectLabels(level->childAs<Clip>("baby"), {"normal", "watch", "tense", "sob", "blank", "tired"});
  expectLabels(level->childAs<Clip>("baby_floor"), {"blank", "normal", "watch", "tense", "sob"});
  expectLabels(level->childAs<Clip>("bee"), {"blank"});
  auto& tired = level->childAs<Clip>("baby_tired");
  // expectPoseAt() has matched the class at these two labels; this adds that the clip can be
  // reached there under the name baby.
  for (const char* label : {"normal_come_out", "come_out"}) {
    tired.stopAt(label);
    EXPECT_NE(tired.findAs<Clip>("baby"), nullptr) << "the come-out clip `baby` at " << label;
  }
  struct Frames {
    const char* symbol;
    int frames;
  };
  // Every class in the pose table has a row here, so a pose added there needs a row for its length
  // to be checked.
  for (auto f : {Frames{"bodyBabynormalsitlidani_292", 26},
                 Frames{"bodyBabynormalsitnutseating_293", 31},
                 Frames{"bodyBabymovehandonstomach_294", 9},
                 Frames{"bodyBabydone_295", 11},
                 Frames{"bodyBabylaughsitstep1A_291", 9},
                 Frames{"bodyBabynorma1ballani_268", 11},
                 Frames{"bodyBabynorma1ballaniwstomachpain_271", 19},
                 Frames{"bodyBabyclapingrere_280", 9},
                 Frames{"anim_244", 5},
                 Frames{"animpain_251", 18},
                 Frames{"animpainnormal_252", 7},
                 Frames{"Symbol167copy_240", 5},
                 Frames{"babycomes_232", 5},
                 Frames{"bodyBabynormal1_239", 13},
                 Frames{"bodyBabynormalcomeing_233", 9},
                 Frames{"bodyBabysobing_236", 9},
                 Frames{"bodyBabywaterdrink_297", 13},
                 Frames{"bodyBabyglass_01_299", 9},
                 Frames{"bodyBabynormalstomachpain_301", 13},
                 Frames{"bodyBabynormalstomachpainloop_302", 7}})
    expectFramesAtLeast(f.symbol, f.frames);
}

}  // namespace
}  // namespace arttest
