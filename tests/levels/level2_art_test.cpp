// Level 2's art carries every instance, label, pose and frame its code and clips drive.

#include "art_check.h"
#include "engine/art_loader.h"
#include "engine/stage.h"
#include "game/game_classes.h"
#include "levels/level_classes.h"

namespace arttest {
namespace {

// Names the symbol to load; the base fixture offers it as level. Checks that call stopAt move the
// figure itself, so each lookup first stops the clip at the frame it needs.
class Level2ArtTest : public LevelArtTest {
 protected:
  Level2ArtTest() : LevelArtTest("Step2_Velmora") {}
};

TEST_F(Level2ArtTest, TheScene) {
  expectChildren(*level, 1,
                 {"baby_mom",     "mom",        "hintM",          "hint",        "baby",
                  "swing",        "baby_tired", "bathroom",       "bathShadow",  "digiClock",
                  "digiTime",     "mobile",     "water",          "lip",         "heating_pad",
                  "hitMom",       "hitBaby",    "hitStomatch",    "hitSwing",    "hitJug",
                  "hitGlass",     "hitBath",    "Dmobile",        "Dlip",        "Dglass",
                  "Dheating_pad", "Dbaby_pain", "Dbaby_cry",      "Dbaby_tired", "hand",
                  "bighand",      "gameBar",    "txtTime",        "scoreText",   "levelUp",
                  "btnPause",     "soundBn",    "soundBnEffects", "circleLogo"});
  // The names are built as lip1 to lip53, so a gap in the numbering fails here. The assert ends
  // the test before a missing spot is dereferenced.
  for (int n = 1; n <= 53; ++n) {
    auto* spot = level->findAs<Clip>("lip" + std::to_string(n));
    ASSERT_NE(spot, nullptr) << "kiss spot lip" << n;
    EXPECT_EQ(spot->className(), "hit_388");
  }
  auto& spot = level->childAs<Clip>("lip1");
  // The kiss mark has the same name as the spot that holds it, so lip1 is looked up inside lip1,
  // after the spot has been put on frame 2.
  spot.stopAt(2);
  ASSERT_NE(spot.findAs<Clip>("lip1"), nullptr) << "the kiss mark on frame 2";
  EXPECT_EQ(spot.childAs<Clip>("lip1").className(), "lipsanimation_389");
  expectFramesAtLeast("lipsanimation_389", 27);
  EXPECT_EQ(level->childAs<Clip>("lip").className(), "lipsicon_411");
  EXPECT_EQ(level->childAs<Clip>("heating_pad").className(), "warmpad_317");
  EXPECT_EQ(level->childAs<Clip>("water").className(), "water_animation_258");
  EXPECT_EQ(level->childAs<Clip>("hint").className(), "hintanimationthinkingPimsyste02_393");
  for (const char* b : {"hint", "hintM"}) {
    auto& bubble = level->childAs<Clip>(b);
    // Both bubbles need canAct on the same frame; the play test waits for that label before it
    // acts on a request.
    EXPECT_EQ(bubble.frameOf("canAct"), 3) << b;
    // The inner clip shows the request by label. If it ran on by itself, the picture would drift
    // away from what is being asked.
    expectStandsStill(bubble.childAs<Clip>("hint"));
  }
  // The level 2 play test waits for requests by these same strings, such as rub_hand1 and lips, so
  // art and code must agree on the spelling.
  expectLabels(level->childAs<Clip>("hint").childAs<Clip>("hint"),
               {"blank", "rub_hand1", "lips", "water", "glass", "swing", "rub_hand", "bathroom",
                "bed", "baby1", "final_rub_hand", "heating"});
  expectLabels(level->childAs<Clip>("hintM").childAs<Clip>("hint"),
               {"blank", "talk1", "talk2", "mobile"});
  expectLabels(level->childAs<Clip>("hand"), {"mobile", "jug", "bathroom", "baby2", "stomach",
                                              "swing1", "swing", "bed", "fr_tond"});
  for (const char* still : {"mom", "baby", "swing", "baby_tired", "bathroom", "bathShadow",
                            "mobile", "hand", "bighand", "gameBar"})
    expectStandsStill(level->childAs<Clip>(still));
  for (const char* z :
       {"hitMom", "hitBaby", "hitStomatch", "hitSwing", "hitJug", "hitGlass", "hitBath"})
    expectInvisibleZone(level->childAs<Clip>(z));
  EXPECT_NE(level->findAs<engine::Text>("digiTime"), nullptr);
}

TEST_F(Level2ArtTest, TheFiguresShowTheirPoses) {
  struct Pose {
    const char* figure;
    const char* label;
    const char* cls;
  };
  // Each row ties a label to the body class expected there, which catches a label that exists but
  // shows the wrong drawing.
  for (auto p :
       {Pose{"mom", "mobile", "momstep2talkstodoctor_366"},
        Pose{"mom", "talk", "momstep2talkstoPimsy_378"}, Pose{"mom", "go", "Symbol80_382"},
        Pose{"baby", "cry_pain", "bodyBabycryholdinghisstomach_347"},
        Pose{"baby", "water", "bodyBabyglass_021_349"},
        Pose{"baby", "tense_pain", "bodyBabywatchtenseholdingstomach_353"},
        Pose{"baby", "heating_pad", "bodyBabydressupstep4sleepcopy2_360"},
        Pose{"swing", "baby", "swing_332"}, Pose{"baby_tired", "come_out", "babycomes_232"}})
    expectPoseAt(level->childAs<Clip>(p.figure), p.label, p.cls);
  // Labels without a class check above are covered by name, among them sleep_loop, the pose that
  // wins level 2 when the clock runs out.
  expectLabels(level->childAs<Clip>("baby"),
               {"blank", "pain", "tense1", "cry_pain", "sob_pain", "normal", "watch", "tense",
                "sob", "water", "tense_pain", "sleep", "sleep1", "heating_pad", "sleep_loop"});
  auto& mom = level->childAs<Clip>("mom");
  for (const char* label : {"mobile", "talk"}) {
    mom.stopAt(label);
    bool bubble = false;
    // The bubble belongs to the animation inside the mother, so it is searched for one level down,
    // in each child that is a clip. If several children held a bubble, the last one would decide.
    for (auto& c : mom.children())
      if (auto* clip = dynamic_cast<Clip*>(c.get()))
        if (auto* b = clip->findAs<Clip>("bubble"))
          bubble = b->className() == "hintanimation1_379" && b->find("bubble1") != nullptr;
    EXPECT_TRUE(bubble) << "the speech bubble at " << label;
  }
  auto& swing = level->childAs<Clip>("swing");
  struct Body {
    const char* label;
    const char* cls;
  };
  for (auto b :
       {Body{"sleep", "bodyBaby3_4sleep_336"}, Body{"pain", "bodyBaby3_4sleepholdherstomach_340"},
        Body{"cry", "bodyBaby3_4cry1_342"}}) {
    swing.stopAt(b.label);
    // The body lies one container deeper here: swing, then baby1, then the body. baby1 is fetched
    // again after each stopAt because its presence is checked separately for every label.
    auto* body = swing.findAs<engine::Container>("baby1");
    ASSERT_NE(body, nullptr) << "baby1 at " << b.label;
    bool found = false;
    for (auto& c : body->children()) found |= c->className() == b.cls;
    EXPECT_TRUE(found) << b.cls << " in baby1 at " << b.label;
  }
  swing.stopAt("sleep");
  EXPECT_NE(swing.childAs<engine::Container>("baby1").find("baby"), nullptr);
  struct Frames {
    const char* symbol;
    int frames;
  };
  // The counts are minimums: bodyBabyglass_021_349 fails with 12 frames and passes with 13 or 20.
  for (auto f :
       {Frames{"momstep2talkstodoctor_366", 32}, Frames{"momstep2talkstoPimsy_378", 33},
        Frames{"Symbol80_382", 7}, Frames{"hintanimation1_379", 3},
        Frames{"bodyBabycryholdinghisstomach_347", 9}, Frames{"bodyBabyglass_021_349", 13},
        Frames{"bodyBabywatchtenseholdingstomach_353", 13}, Frames{"swing_332", 9},
        Frames{"bodyBaby3_4sleep_336", 29}, Frames{"bodyBaby3_4sleepholdherstomach_340", 12},
        Frames{"bodyBaby3_4cry1_342", 7}, Frames{"bodyBabydressupstep4sleepcopy2_360", 33}})
    expectFramesAtLeast(f.symbol, f.frames);
}

}  // namespace
}  // namespace arttest
