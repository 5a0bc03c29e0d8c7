// Level 3's art carries every instance, label, pose and frame its code and clips drive.

#include "art_check.h"
#include "engine/art_loader.h"
#include "engine/stage.h"
#include "game/game_classes.h"
#include "levels/level_classes.h"

namespace arttest {
namespace {

// Loads Step3_Velmora through the base fixture, which hands it to the tests as level.
class Level3ArtTest : public LevelArtTest {
 protected:
  Level3ArtTest() : LevelArtTest("Step3_Velmora") {}
};

TEST_F(Level3ArtTest, TheScene) {
  // The stethoscope spots come in two sets: the play test presses 1 to 4 while the baby lies down
  // and 11 to 14 once she sits up. Both sets must be present or one of the two examinations could
  // not be finished.
  expectChildren(*level, 1,
                 {"doctor",
                  "baby",
                  "baby_tired",
                  "hint",
                  "hintB",
                  "hand",
                  "bighand",
                  "tool",
                  "rattle",
                  "torch",
                  "stethoscope",
                  "bandage",
                  "toy",
                  "injection",
                  "bottle1",
                  "syrup",
                  "spoon",
                  "notepad",
                  "notepad1",
                  "bathroom",
                  "digiTime",
                  "digiClock",
                  "hitBaby",
                  "hitBaby2",
                  "hitBath",
                  "hitInjection",
                  "hitStethoscope1",
                  "hitStethoscope2",
                  "hitStethoscope3",
                  "hitStethoscope4",
                  "hitStethoscope11",
                  "hitStethoscope12",
                  "hitStethoscope13",
                  "hitStethoscope14",
                  "Drattle",
                  "Dtorch",
                  "Dstethoscope",
                  "Dinjection",
                  "Dbandage",
                  "Dtoy",
                  "Dspoon",
                  "Dbaby1",
                  "Dbaby",
                  "gameBar",
                  "txtTime",
                  "scoreText",
                  "levelUp",
                  "btnPause",
                  "soundBn",
                  "soundBnEffects",
                  "circleLogo"});
  EXPECT_EQ(level->childAs<Clip>("hint").className(), "hintanimationthinkingPimsyste03_528");
  EXPECT_EQ(level->childAs<Clip>("hintB").className(), "hintanimationthinkingPimsyste03baby_531");
  // The doctor's bubble and the baby's are separate clips with the same structure, so one loop
  // checks both: canAct exactly on frame 3, and an inner clip that stays on the request it was
  // given.
  for (const char* b : {"hint", "hintB"}) {
    EXPECT_EQ(level->childAs<Clip>(b).frameOf("canAct"), 3) << b;
    expectStandsStill(level->childAs<Clip>(b).childAs<Clip>("hint"));
  }
  // These are the doctor's requests and the next list holds the baby's. A name such as baby2
  // stands in both, each with its own picture, so the lists can't be merged.
  expectLabels(level->childAs<Clip>("hint").childAs<Clip>("hint"),
               {"talk",        "torch",   "baby1",          "baby2",   "stethoscope1", "baby3",
                "stethoscope", "baby4",   "baby5",          "baby6",   "baby7",        "injection",
                "injection1",  "bandage", "final_rub_hand", "baby8",   "baby9",        "syrup",
                "syrup1",      "spoon",   "fr_instruction", "notepad", "blank"});
  expectLabels(level->childAs<Clip>("hintB").childAs<Clip>("hint"),
               {"rattle", "bathroom", "baby", "baby2", "toy", "blank"});
  expectLabels(level->childAs<Clip>("hand"),
               {"torch", "babyDress", "baby3", "stethoscope", "syrup33", "Sspoon", "notepad",
                "bandage", "injection", "rattle", "bath2", "baby4", "toy33", "bed"});
  expectLabels(level->childAs<Clip>("tool"), {"injection", "stetho", "syrup", "torch"});
  // no and angry are the answers to wrong drops: the play test sees no after the first one and
  // angry after those that follow.
  expectLabels(level->childAs<Clip>("doctor"),
               {"come", "normal", "talk", "write", "angry", "watch", "no"});
  // The code picks a pose on these clips by frame or label; one that played on by itself would
  // lose it.
  for (const char* still : {"doctor", "baby", "hand", "tool", "torch", "stethoscope", "bandage",
                            "injection", "notepad", "notepad1", "bathroom", "bighand", "gameBar"})
    expectStandsStill(level->childAs<Clip>(still));
  // Spots 1 and 11 are tested as samples of their two sets; the other stethoscope spots are
  // checked by name in the list of children.
  for (const char* z :
       {"hitBaby", "hitBaby2", "hitBath", "hitInjection", "hitStethoscope1", "hitStethoscope11"})
    expectInvisibleZone(level->childAs<Clip>(z));
  struct Cls {
    const char* instance;
    const char* cls;
  };
  // The instance name goes into the message because the loop shares one check, and the class alone
  // would not say which instance failed.
  for (auto k : {Cls{"rattle", "rattle_446"}, Cls{"toy", "kitty_530"}, Cls{"syrup", "syrup_01_450"},
                 Cls{"spoon", "Spoonnew_466"}, Cls{"baby_tired", "Mc_Babystanding3_4_Rstep3_517"}})
    EXPECT_EQ(level->childAs<Clip>(k.instance).className(), k.cls) << k.instance;
  auto& popup = level->childAs<Clip>("notepad1");
  // The sheet is looked up after the popup is put on frame 2, where it has to exist. The assert
  // guards the lookups that follow.
  popup.stopAt(2);
  ASSERT_NE(popup.findAs<Clip>("notepad"), nullptr);
  auto& inner = popup.childAs<Clip>("notepad");
  EXPECT_EQ(inner.className(), "Symbol116text_525");
  // The label's frame is exact while the length is a minimum: with popupShown on 179 and at least
  // 183 frames, four or more frames follow the label.
  EXPECT_EQ(inner.frameOf("popupShown"), 179);
  EXPECT_GE(inner.frames(), 183);
  EXPECT_TRUE(inner.hasLabel("fr_up"));
}

TEST_F(Level3ArtTest, TheFiguresShowTheirPoses) {
  auto& baby = level->childAs<Clip>("baby");
  struct Pose {
    const char* label;
    const char* cls;
  };
  // Each row ties one of the baby's labels to the body class expected there, so a label placed
  // over the wrong drawing is caught as well as a missing one.
  for (auto p :
       {Pose{"rattle", "bodyBabyrattleanimation_470"}, Pose{"laugh", "bodyBabynormal03copy_472"},
        Pose{"torch", "bodyBabymouth_eyescheck_473"}, Pose{"dress_up", "bodyBabydressupani_478"},
        Pose{"rub_hand", "bodyBabyRubthehand_479"}, Pose{"cry_sleep", "bodyBabycrying_482"},
        Pose{"tense_pain", "bodyBabytensemood_498"}, Pose{"injection", "bodyBabyinjection_499"},
        Pose{"cry_loop", "bodyBabycryingloop_500"},
        Pose{"bandage", "bodyBabycryingloopbandage_511"}, Pose{"toy", "bodyBabyplayingtoy_507"},
        Pose{"syrup", "bodyBabysyruponPimsymouth_509"},
        Pose{"final_laugh", "bodyBabylaughfinalsitcopy2_512"}})
    expectPoseAt(baby, p.label, p.cls);
  // These labels are checked by name alone; the loops further down look inside dress_down,
  // normal_dress_down and the two stethoscope poses.
  expectLabels(baby, {"sob_pain", "normal", "watch", "tense", "sob", "normal_sleep",
                      "stethoscope_sleep", "stethoscope", "dress_down", "normal1",
                      "normal_dress_up", "normal_dress_down", "blank"});
  // The flag gathers over both labels and both classes, so one match in either pose is enough to
  // pass.
  bool dressDown = false;
  for (const char* label : {"dress_down", "normal_dress_down"}) {
    baby.stopAt(label);
    for (auto& c : baby.children())
      dressDown |= c->className() == "bodyBabydressdown_490" ||
                   c->className() == "bodyBabydressdowncopy_502";
  }
  EXPECT_TRUE(dressDown);
  for (const char* label : {"stethoscope_sleep", "stethoscope"}) {
    baby.stopAt(label);
    // The examination animation sits two levels below the baby: baby1 first, then stethoscope_anim
    // inside it. Each step is asserted before it is used, and both poses need their own copy with
    // at least 5 frames.
    auto* body = baby.findAs<engine::Container>("baby1");
    ASSERT_NE(body, nullptr) << label;
    auto* anim = body->findAs<Clip>("stethoscope_anim");
    ASSERT_NE(anim, nullptr) << label;
    EXPECT_GE(anim->frames(), 5);
    // The animation must wait on its frame instead of running through, so that the code decides
    // what it shows.
    expectStandsStill(*anim);
  }
  auto& doctor = level->childAs<Clip>("doctor");
  for (auto p :
       {Pose{"talk", "doc_say_428"}, Pose{"write", "doc_WRITING_423"}, Pose{"no", "doc_sayno_422"}})
    expectPoseAt(doctor, p.label, p.cls);
  // The arrival animation is found by its instance name, doc1, and then checked by class, so both
  // the name and the drawing must be right.
  doctor.stopAt("come");
  ASSERT_NE(doctor.findAs<Clip>("doc1"), nullptr);
  EXPECT_EQ(doctor.childAs<Clip>("doc1").className(), "doc_in_429");
  auto& tired = level->childAs<Clip>("baby_tired");
  // The baby leaving the bathroom and the baby standing afterwards are two poses of the same clip,
  // so it is stopped at come_out first and at normal next.
  tired.stopAt("come_out");
  ASSERT_NE(tired.findAs<Clip>("baby"), nullptr);
  EXPECT_EQ(tired.childAs<Clip>("baby").className(), "Pimsycomecopy_522");
  expectPoseAt(tired, "normal", "bodyBaby3_4step03copy_523");
  auto& syringe = level->childAs<Clip>("injection");
  syringe.stopAt(2);
  // The filling animation is searched for by class among the children on frame 2, so its instance
  // name does not matter. The dripping syrup below is found the same way on frame 3.
  bool filling = false;
  for (auto& c : syringe.children()) filling |= c->className() == "syringe_animation_462";
  EXPECT_TRUE(filling) << "the syringe fills at its frame 2";
  auto& syrup = level->childAs<Clip>("syrup");
  syrup.stopAt(3);
  bool dripping = false;
  for (auto& c : syrup.children()) dripping |= c->className() == "dropsyrup_454";
  EXPECT_TRUE(dripping) << "the syrup drips at its frame 3";
  struct Frames {
    const char* symbol;
    int frames;
  };
  // Each count is the least that passes: syringe_animation_462 fails with 15 frames and passes
  // with 16 or more. Longer animations are accepted, since a frame the code waits for would still
  // be reached.
  for (auto f : {Frames{"doc_in_429", 7},
                 Frames{"doc_say_428", 29},
                 Frames{"doc_WRITING_423", 24},
                 Frames{"doc_sayno_422", 19},
                 Frames{"bodyBabyrattleanimation_470", 9},
                 Frames{"bodyBabynormal03copy_472", 7},
                 Frames{"bodyBabymouth_eyescheck_473", 30},
                 Frames{"bodyBabydressupani_478", 7},
                 Frames{"bodyBabyRubthehand_479", 37},
                 Frames{"bodyBabycrying_482", 7},
                 Frames{"bodyBabydressdown_490", 8},
                 Frames{"bodyBabydressdowncopy_502", 9},
                 Frames{"bodyBabytensemood_498", 11},
                 Frames{"bodyBabyinjection_499", 23},
                 Frames{"bodyBabycryingloop_500", 7},
                 Frames{"bodyBabycryingloopbandage_511", 7},
                 Frames{"bodyBabyplayingtoy_507", 13},
                 Frames{"bodyBabysyruponPimsymouth_509", 27},
                 Frames{"bodyBabylaughfinalsitcopy2_512", 7},
                 Frames{"Pimsycomecopy_522", 5},
                 Frames{"bodyBaby3_4step03copy_523", 9},
                 Frames{"syringe_animation_462", 16},
                 Frames{"dropsyrup_454", 17}})
    expectFramesAtLeast(f.symbol, f.frames);
}

}  // namespace
}  // namespace arttest
