// Level 4's art carries every instance, label, pose and frame its code and clips drive: the table
// in levels/level4/level4_art.cpp, which the program checks at start too. Below, what a table row
// cannot say: where things stand, and what must be absent.

#include <set>

#include "art_check.h"
#include "engine/drawables.h"

namespace arttest {
namespace {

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

TEST_F(ArtTest, Level4MeetsItsTable) {
  expectTableMet("level 4");
}

TEST_F(Level4ArtTest, TheCopiesWaitOffStageCentredOnThePointer) {
  for (auto& c : kCopies) {
    Clip& copy = at(c);
    EXPECT_DOUBLE_EQ(copy.x(), -700) << c;
    auto bounds = copy.boundsIn(&copy);
    ASSERT_TRUE(bounds) << c << " draws nothing";
    EXPECT_NEAR((bounds->left + bounds->right) / 2, 0, 3) << c << " is not centred";
    EXPECT_NEAR((bounds->top + bounds->bottom) / 2, 0, 3) << c << " is not centred";
  }
}

TEST_F(Level4ArtTest, TheNightClockHasRoomForItsTimes) {
  auto* digits = level->findAs<engine::Text>("digiTime");
  ASSERT_NE(digits, nullptr) << "digiTime is a text";
  ASSERT_NE(digits->style(), nullptr);
  const engine::Box& box = digits->style()->box;
  EXPECT_GE(box.right - box.left, 4.5 * digits->style()->size) << "room for \"11:00 PM\"";
}

TEST_F(Level4ArtTest, TheTrolleyGoesBackAfterItsThingsAndTheBowlsEmpty) {
  Clip& trolley = at("trolly");
  ASSERT_TRUE(trolley.hasLabel("back_obj"));
  EXPECT_GE(trolley.frameOf("back_obj"), 8) << "after the seven things taken";
  for (const char* bowl : {"Byogurt", "Bbanana"}) {
    Clip& place = baby().childAs<Clip>(bowl);
    place.stopAt(3);
    EXPECT_EQ(place.find("c1"), nullptr) << bowl << "'s frame 3 is the empty bowl";
    place.stopAt(1);
  }
}

TEST_F(Level4ArtTest, TheLoopingPosesPlayOn) {
  for (const char* pose : {"final_laugh", "normal", "toy", "clap", "rub_stomach", "no_table",
                           "no_table_pain", "toy_table", "sleep_loop"}) {
    baby().stopAt(pose);
    auto* body = baby().findAs<Clip>("baby1");
    ASSERT_NE(body, nullptr) << pose << " has no body clip baby1";
    EXPECT_TRUE(body->playing()) << pose << " must play on to its next pass";
  }
  baby().stopAt(1);
}

// A bed table or a book in a pose that should have none would take the level's pick-ups.
TEST_F(Level4ArtTest, TheBedTableAndTheBookStandOnlyInTheirPoses) {
  for (int f = 1; f <= baby().frames(); ++f) {
    baby().stopAt(f);
    const std::string& label = baby().label();
    auto* body = baby().findAs<Clip>("baby1");
    engine::Node* table = body ? body->find("table") : nullptr;
    engine::Node* book = body ? body->find("book") : nullptr;
    EXPECT_EQ(table != nullptr, kTablePoses.count(label) == 1) << label << " and the bed table";
    EXPECT_EQ(book != nullptr, label == "sleep_book_loop") << label << " and the book";
  }
  baby().stopAt(1);
}

}  // namespace
}  // namespace arttest
