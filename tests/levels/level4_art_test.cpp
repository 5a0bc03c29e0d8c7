// Level 4's art carries every instance, label, pose and frame its code and clips drive, and the
// instances the level keeps pointers to stay the same across their clips' frames.

#include <set>

#include "art_check.h"
#include "engine/drawables.h"

namespace arttest {
namespace {

const std::vector<std::string> kPlaces = {"Bbanana", "Bcereal", "Byogurt", "Bspoon",
                                          "Btissue", "Bglass",  "Bsspoon", "Bsyrup"};
const std::vector<std::string> kThings = {"banana", "cereal", "yogurt", "spoon",
                                          "tissue", "glass",  "sspoon"};
const std::vector<std::string> kCopies = {"Dlips",    "Doil",    "Dtoy",    "Dtable",  "Dbanana",
                                          "Dcereal",  "Dyogurt", "Dspoon",  "Dtissue", "Dglass",
                                          "Dtissue1", "DBspoon", "Dbspoon", "Dyspoon", "DBglass",
                                          "Dsyrup",   "Dsspoon", "Dbook",   "Dpillow"};
// The poses whose body clip holds the bed table.
const std::set<std::string> kTablePoses = {
    "sad_pain_table", "no_table",     "no_table_pain", "toy_table",      "laugh_table",
    "eat_yogurt",     "normal_table", "water_table",   "glass_disapear", "eat_banana",
    "messy_mouth",    "syrup",        "watch_table",   "tense_table",    "sob_table"};

class Level4ArtTest : public LevelArtTest {
 protected:
  Level4ArtTest() : LevelArtTest("Step4_Velmora") {}
  Clip& at(const std::string& name) { return level->childAs<Clip>(name); }
  Clip& baby() { return at("baby"); }
};

TEST_F(Level4ArtTest, TheScene) {
  std::vector<std::string> scene = {
      "baby",           "hint",       "hand",     "bighand",   "tool",     "trolly",   "table",
      "hitBaby",        "hitOil",     "hitTable", "hitTable1", "hitLamp",  "lamp",     "light",
      "clock",          "digiClock",  "digiTime", "bg",        "book",     "syrup",    "toy",
      "pillow",         "pillow1",    "oil",      "lips",      "levelUp",  "btnPause", "soundBn",
      "soundBnEffects", "circleLogo", "gameBar",  "txtTime",   "scoreText"};
  for (int i = 1; i <= 62; ++i) scene.push_back("lip" + std::to_string(i));
  scene.insert(scene.end(), kCopies.begin(), kCopies.end());
  expectChildren(*level, 1, scene);
  if (HasFailure()) return;

  struct Cls {
    const char* instance;
    const char* cls;
  };
  for (auto k : {Cls{"baby", "Mc_Babysittingstep_04_594"},
                 Cls{"hint", "hintanimationthinkingPimsyste04_687"}, Cls{"oil", "oilbottle_558"},
                 Cls{"lips", "lipsicon_411"}, Cls{"pillow", "Symbol131_561"}, Cls{"bg", "bg_l4"}})
    EXPECT_EQ(at(k.instance).className(), k.cls) << k.instance;
  for (int i = 1; i <= 62; ++i)
    EXPECT_EQ(at("lip" + std::to_string(i)).className(), "hit_388") << i;

  // Baby's frame 1 turns her children's presses off: it is the start pose and never comes back.
  EXPECT_EQ(baby().frameOf("tense_pain"), 1);
  EXPECT_EQ(at("hint").frameOf("canAct"), 5);

  for (const char* z : {"hitBaby", "hitOil", "hitTable", "hitTable1", "hitLamp"})
    expectInvisibleZone(at(z));
  for (const char* none : {"bighand", "tool", "light"}) expectTakesNoPresses(at(none));
  std::vector<std::string> still = {"hand", "tool", "trolly", "lamp", "light", "clock"};
  still.insert(still.end(), kCopies.begin(), kCopies.end());
  for (auto& s : still) expectStandsStill(at(s));
  expectStandsStill(at("hint").childAs<Clip>("hint"));
  for (auto& p : kPlaces) expectStandsStill(baby().childAs<Clip>(p));

  struct Frames {
    const char* instance;
    int frames;
  };
  for (auto f : {Frames{"bighand", 2}, Frames{"lamp", 2}, Frames{"light", 2}, Frames{"clock", 2},
                 Frames{"bg", 3}, Frames{"pillow", 3}, Frames{"oil", 2}, Frames{"lips", 2}})
    EXPECT_GE(at(f.instance).frames(), f.frames) << f.instance;
  expectLabels(at("hand"),
               {"baby5",      "dress",  "dress_down", "oil",    "oil_rub", "toy1",  "table",
                "table_drop", "book",   "book1",      "jug4",   "glass4",  "spoon", "Byogurt",
                "Bbanana",    "Bglass", "syrup4",     "syrup5", "sspoon1", "lamp"});
  expectLabels(at("tool"), {"oil", "banana", "cereal", "yogurt", "tissue", "water", "syrup"});
  for (auto& pile : {"pillow", "pillow1"}) expectChildren(at(pile), 1, {"pillow1", "pillow2"});

  auto* digits = level->findAs<engine::Text>("digiTime");
  ASSERT_NE(digits, nullptr) << "digiTime is a text";
  ASSERT_NE(digits->style(), nullptr);
  const engine::Box& box = digits->style()->box;
  EXPECT_GE(box.right - box.left, 4.5 * digits->style()->size) << "room for \"11:00 PM\"";

  // The copies wait off stage, each centred on the pointer when held.
  expectChildrenNamedExactly(*level, "D", kCopies);
  for (auto& c : kCopies) {
    Clip& copy = at(c);
    EXPECT_DOUBLE_EQ(copy.x(), -700) << c;
    auto bounds = copy.boundsIn(&copy);
    ASSERT_TRUE(bounds) << c << " draws nothing";
    EXPECT_NEAR((bounds->left + bounds->right) / 2, 0, 3) << c << " is not centred";
    EXPECT_NEAR((bounds->top + bounds->bottom) / 2, 0, 3) << c << " is not centred";
  }
  for (auto f : {Frames{"Dbanana", 2}, Frames{"Dcereal", 2}, Frames{"Dyogurt", 2},
                 Frames{"Dspoon", 2}, Frames{"Dtissue", 2}, Frames{"Dglass", 3},
                 Frames{"DBglass", 3}, Frames{"Dsyrup", 2}, Frames{"Dsspoon", 3}})
    EXPECT_GE(at(f.instance).frames(), f.frames) << f.instance;
}

TEST_F(Level4ArtTest, TheRequestClipHasOneRequestPerFrame) {
  Clip& requests = at("hint").childAs<Clip>("hint");
  const char* labels[] = {
      "blank",  "rub_hand", "lips",    "baby",    "dress",   "oil",       "rub_oil", "dress1",
      "baby1",  "toy",      "talk1",   "banana",  "cereal",  "yogurt",    "glass",   "spoon",
      "tissue", "table",    "water",   "cspoon",  "talk2",   "talk3",     "yspoon",  "Bglass1",
      "bspoon", "Btissue1", "Bbanana", "Bcereal", "Byogurt", "Bspoon",    "Btissue", "syrup",
      "sspoon", "syrup1",   "Bsyrup",  "Bsspoon", "Bglass",  "sspoon1",   "Bglass2", "rub_tissue",
      "table1", "book",     "book1",   "pillow",  "babySlp", "rub_hand1", "lamp",    "lamp1",
      "baby2",  "talk4"};
  EXPECT_GE(requests.frames(), 50);
  for (int f = 1; f <= 50; ++f) {
    ASSERT_TRUE(requests.hasLabel(labels[f - 1])) << "no request " << labels[f - 1];
    EXPECT_EQ(requests.frameOf(labels[f - 1]), f) << labels[f - 1];
  }
}

TEST_F(Level4ArtTest, TheTrolleyAndTheBedTablePlaces) {
  Clip& trolley = at("trolly");
  EXPECT_GE(trolley.frames(), 8);
  ASSERT_TRUE(trolley.hasLabel("back_obj"));
  EXPECT_GE(trolley.frameOf("back_obj"), 8);
  // The level keeps pointers to these across the trolley's and the baby's frames.
  expectSameOnEveryFrame(trolley, kThings);
  expectSameOnEveryFrame(baby(), kPlaces);

  Clip& glass = trolley.childAs<Clip>("glass");
  EXPECT_GE(glass.frames(), 5);
  expectStandsStill(glass);
  glass.stopAt(2);
  ASSERT_NE(glass.findAs<Clip>("w1"), nullptr) << "the trolley glass pours at its frame 2";
  EXPECT_EQ(glass.childAs<Clip>("w1").className(), "water_juganil4_261");
  glass.stopAt(1);

  struct Bowl {
    const char* place;
    const char* cls;
  };
  for (auto b : {Bowl{"Byogurt", "yogurtbowlani_611"}, Bowl{"Bbanana", "mashedbananabowlani_602"},
                 Bowl{"Bsyrup", "ani_620"}}) {
    Clip& place = baby().childAs<Clip>(b.place);
    int holding = b.place == std::string("Bsyrup") ? 3 : 2;
    EXPECT_GE(place.frames(), 3) << b.place;
    place.stopAt(holding);
    auto* c1 = place.findAs<Clip>("c1");
    ASSERT_NE(c1, nullptr) << b.place << " frame " << holding << " holds no c1";
    EXPECT_EQ(c1->className(), b.cls);
    if (holding == 2) {
      place.stopAt(3);
      EXPECT_EQ(place.find("c1"), nullptr) << b.place << "'s frame 3 is the empty bowl";
    }
    place.stopAt(1);
  }
  EXPECT_EQ(baby().childAs<Clip>("Bglass").className(), "glasswithwater_599");
  EXPECT_GE(baby().childAs<Clip>("Bglass").frames(), 4);
  for (const char* p : {"Bsspoon", "Btissue"}) EXPECT_GE(baby().childAs<Clip>(p).frames(), 2) << p;
}

TEST_F(Level4ArtTest, ThePosesAndWhatTheirBodiesHold) {
  struct Pose {
    const char* label;
    const char* cls;
    int frames;
    bool loops;
  };
  const Pose poses[] = {
      {"laugh", "bodyBabylaughing1_634", 7, false},
      {"final_laugh", "bodyBabylaughing1_634", 7, true},
      {"normal", "bodyBabynormalstep04_621", 27, true},
      {"dress_up", "bodyBabydressupstep4_625", 17, false},
      {"drop_oil", "bodyBabydropoil_626", 26, false},
      {"rub_oil", "bodyBabyrubtheoil_629", 30, false},
      {"laugh_sleep", "bodyBabylaughing_630", 7, false},
      {"dress_down", "bodyBabydressdownstep4_631", 7, false},
      {"toy", "bodyBabytoyani_632", 8, true},
      {"clap", "bodyBabyclapping_635", 7, true},
      {"rub_stomach", "bodyBabymovehandonstomach2_682", 20, true},
      {"eat_yogurt", "bodyBabyeatinganimation_649", 25, false},
      {"eat_banana", "bodyBabybananaeatinganimationcopy_652", 17, false},
      {"water_table", "bodyBabywaterdrink4_650", 8, false},
      {"glass_disapear", "bodyBabyglass_024_651", 14, false},
      {"no_table", "bodyBabysaynono_646", 7, true},
      {"no_table_pain", "bodyBabysaynono2_647", 7, true},
      {"toy_table", "bodyBabytoyanitable_648", 7, true},
      {"laugh_table", "bodyBabylaughsit4_641", 5, false},
      {"syrup", "bodyBabysyrupdrinkanimation_657", 28, false},
      {"sad_pain_talk", "bodyBabynormalsit21_658", 16, false},
      {"book", "bodyBabynormalreadbook_659", 7, false},
      {"think", "bodyBabythinking_666", 11, false},
      {"laugh_book", "bodyBabylaughbook_672", 7, false},
      {"yawning", "bodyBabynormalyawing_673", 20, false},
      {"sleep1", "bodyBabydressupstep4sleep_676", 7, false},
      {"sleep_loop", "bodyBabydressupstep4sleeploop_677", 7, true},
      {"eyes_open", "bodyBabydressupstep4eyesopen_678", 9, false},
      {"yawing_sleep", "bodyBabydressupstep4yawinganimation_679", 17, false},
  };
  for (const Pose& p : poses) {
    expectFramesAtLeast(p.cls, p.frames);
    if (!baby().hasLabel(p.label)) {
      ADD_FAILURE() << "baby lacks pose " << p.label;
      continue;
    }
    baby().stopAt(p.label);
    auto* body = baby().findAs<Clip>("baby1");
    ASSERT_NE(body, nullptr) << p.label << " has no body clip baby1";
    EXPECT_EQ(body->className(), p.cls) << p.label;
    if (p.loops) {
      EXPECT_TRUE(body->playing()) << p.label << " must play on to its next pass";
    }
  }
  expectLabels(baby(), {"tense_pain", "sleep", "sad_pain", "sad_pain_table", "normal_table",
                        "messy_mouth", "watch", "tense", "sob", "watch_table", "tense_table",
                        "sob_table", "sleep_book_loop", "without_book", "sleep_final"});

  // The bed table stands in exactly the table poses and the sleeping book only in its pose, each
  // built taking no presses (the level's tick rules turn them on).
  for (int f = 1; f <= baby().frames(); ++f) {
    baby().stopAt(f);
    const std::string& label = baby().label();
    auto* body = baby().findAs<Clip>("baby1");
    engine::Node* table = body ? body->find("table") : nullptr;
    engine::Node* book = body ? body->find("book") : nullptr;
    if (kTablePoses.count(label)) {
      ASSERT_NE(table, nullptr) << label << " holds no bed table";
      EXPECT_EQ(table->className(), "foodtablebed_638") << label;
      expectTakesNoPresses(*table);
    } else {
      EXPECT_EQ(table, nullptr) << label << " holds a bed table";
    }
    if (label == "sleep_book_loop") {
      ASSERT_NE(book, nullptr) << "she sleeps over no book";
      expectTakesNoPresses(*book);
    } else {
      EXPECT_EQ(book, nullptr) << label << " holds a book";
    }
  }

  // What the scripts and the rubs reach inside the body clips.
  auto body = build("bodyBabyrubtheoil_629");
  for (int f = 1; f <= 16; ++f) {
    body->stopAt(f);
    EXPECT_NE(body->find("Boil1"), nullptr) << "rub_oil frame " << f << " lacks Boil1";
  }
  baby().stopAt("messy_mouth");
  ASSERT_NE(baby().findAs<Clip>("baby1"), nullptr);
  EXPECT_NE(baby().childAs<Clip>("baby1").find("m1"), nullptr) << "messy_mouth lacks m1";
  body = build("bodyBabybananaeatinganimationcopy_652");
  body->stopAt(9);
  EXPECT_NE(body->find("messy"), nullptr) << "eat_banana frame 9 lacks messy";
  body = build("bodyBabythinking_666");
  body->stopAt(6);
  auto* thought = body->findAs<Clip>("bubble1");
  ASSERT_NE(thought, nullptr) << "think frame 6 lacks bubble1";
  EXPECT_EQ(thought->className(), "hintanimationthinking_667");
  EXPECT_GE(thought->frames(), 6);
  auto* picture = thought->findAs<Clip>("bubble");
  ASSERT_NE(picture, nullptr) << "the thought bubble shows no picture";
  EXPECT_GE(picture->frames(), 3);
  baby().stopAt(1);
}

TEST_F(Level4ArtTest, TheNightClock) {
  Clip& clock = at("clock");
  clock.stopAt(2);
  Clip* night = nullptr;
  for (auto& c : clock.children())
    if (c->className() == "clockanimation2_590") night = static_cast<Clip*>(c.get());
  ASSERT_NE(night, nullptr) << "the clock's frame 2 holds no night clock";
  EXPECT_GE(night->frames(), 125);
  clock.stopAt(1);
  expectFramesAtLeast("hintanimationthinking_667", 6);
  expectFramesAtLeast("yogurtbowlani_611", 46);
  expectFramesAtLeast("mashedbananabowlani_602", 46);
  expectFramesAtLeast("ani_620", 25);
  expectFramesAtLeast("water_juganil4_261", 85);
}

}  // namespace
}  // namespace arttest
