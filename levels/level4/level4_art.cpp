// What level 4 needs of the art.

#include <tuple>

#include "engine/art_needs.h"

namespace velmora {
namespace {

using namespace engine::need;
using engine::ArtNeed;

// Builds the list of things level 4's code takes for granted about its drawings: which children
// exist, which symbol each one is, how many frames and which labels it has, and what takes presses
// or stands still. Five functions append their share to one vector in level4(), and the object at
// the end hands that vector to the engine under the level's name. Places are written as paths from
// the scene: a dot steps to a child, and an @ picks a frame by number or label before the next
// step. The numbers and names mirror the clip scripts and must change together with them.
const std::string L = "Step4_Velmora";

// The bed table's and the trolley's places on the baby, the trolley's things, the carried copies.
const std::vector<std::string> kPlaces = {"Bbanana", "Bcereal", "Byogurt", "Bspoon",
                                          "Btissue", "Bglass",  "Bsspoon", "Bsyrup"};
// These seven match the first seven places on the baby with the B taken off. Syrup is left out
// because its bottle is a child of the scene, not of the trolley.
const std::vector<std::string> kThings = {"banana", "cereal", "yogurt", "spoon",
                                          "tissue", "glass",  "sspoon"};
// Case matters here: DBspoon and Dbspoon are two separate copies. The list is used twice, for the
// exact set of D children and for the clips that must stand still, so a new copy is added in this
// one place.
const std::vector<std::string> kCopies = {"Dlips",    "Doil",    "Dtoy",    "Dtable",  "Dbanana",
                                          "Dcereal",  "Dyogurt", "Dspoon",  "Dtissue", "Dglass",
                                          "Dtissue1", "DBspoon", "Dbspoon", "Dyspoon", "DBglass",
                                          "Dsyrup",   "Dsspoon", "Dbook",   "Dpillow"};

// The poses whose body clip holds the bed table.
const char* const kTablePoses[] = {"sad_pain_table", "no_table",    "no_table_pain", "toy_table",
                                   "laugh_table",    "eat_yogurt",  "normal_table",  "water_table",
                                   "glass_disapear", "eat_banana",  "messy_mouth",   "syrup",
                                   "watch_table",    "tense_table", "sob_table"};

// Covers the scene's direct children: first that they exist, then their symbols, labels, presses
// and frame counts.
void scene(std::vector<ArtNeed>& t) {
  std::vector<std::string> names = {
      "baby",           "hint",       "hand",     "bighand",   "tool",     "trolly",   "table",
      "hitBaby",        "hitOil",     "hitTable", "hitTable1", "hitLamp",  "lamp",     "light",
      "clock",          "digiClock",  "digiTime", "bg",        "book",     "syrup",    "toy",
      "pillow",         "pillow1",    "oil",      "lips",      "levelUp",  "btnPause", "soundBn",
      "soundBnEffects", "circleLogo", "gameBar",  "txtTime",   "scoreText"};
  // Kept apart from names because the lip spots are needed twice: as children that must exist, and
  // below as instances of one shared symbol.
  std::vector<std::string> spots;
  for (int n = 1; n <= 62; ++n) spots.push_back("lip" + std::to_string(n));
  names.insert(names.end(), spots.begin(), spots.end());
  t.push_back(children(L, names));
  // The level walks its copies by their D: one more or less would be missed or used unset.
  t.push_back(childrenNamedExactly(L, "D", kCopies));
  // All 62 spots, lip1 to lip62, must be the same symbol.
  for (auto& spot : spots) t.push_back(is(L + "." + spot, "hit_388"));
  // Scripts are bound to symbols by name in registerLevel4Classes, so an instance drawn with
  // another symbol would show but run none of its script.
  for (auto [instance, symbol] : std::initializer_list<std::pair<const char*, const char*>>{
           {"baby", "Mc_Babysittingstep_04_594"},
           {"hint", "hintanimationthinkingPimsyste04_687"},
           {"oil", "oilbottle_558"},
           {"lips", "lipsicon_411"},
           {"pillow", "Symbol131_561"},
           {"bg", "bg_l4"}})
    t.push_back(is(L + "." + instance, symbol));
  // Her frame 1 turns her children's presses off: it is the start pose and never comes back.
  t.push_back(labelOn(L + ".baby", "tense_pain", 1));
  // The bubble's script stops on this label and shows the hand there, so the label decides when
  // the pointing hand appears.
  t.push_back(labelOn(L + ".hint", "canAct", 5));
  for (const char* z : {"hitBaby", "hitOil", "hitTable", "hitTable1", "hitLamp"})
    t.push_back(hitZone(L + "." + z));
  for (const char* none : {"bighand", "tool", "light"}) t.push_back(takesNoPresses(L + "." + none));
  std::vector<std::string> still = {"hand", "tool", "trolly", "lamp", "light", "clock"};
  still.insert(still.end(), kCopies.begin(), kCopies.end());
  // Without a stop these clips would run on through frames that the code means to choose itself
  // with stopAt.
  for (auto& s : still) t.push_back(standsStill(L + "." + s));
  t.push_back(standsStill(L + ".hint.hint"));
  for (auto& p : kPlaces) t.push_back(standsStill(L + ".baby." + p));
  // Each number is the least the clip must have, not its exact length. For example, the end of the
  // oil drop stops bighand at 2, and the oil bottle's script turns its own presses off on frame 2.
  for (auto [instance, n] : std::initializer_list<std::pair<const char*, int>>{{"bighand", 2},
                                                                               {"lamp", 2},
                                                                               {"light", 2},
                                                                               {"clock", 2},
                                                                               {"bg", 3},
                                                                               {"pillow", 3},
                                                                               {"oil", 2},
                                                                               {"lips", 2},
                                                                               {"Dbanana", 2},
                                                                               {"Dcereal", 2},
                                                                               {"Dyogurt", 2},
                                                                               {"Dspoon", 2},
                                                                               {"Dtissue", 2},
                                                                               {"Dglass", 3},
                                                                               {"DBglass", 3},
                                                                               {"Dsyrup", 2},
                                                                               {"Dsspoon", 3}})
    t.push_back(framesAtLeast(L + "." + instance, n));
  t.push_back(labels(L + ".hand",
                     {"baby5",      "dress",  "dress_down", "oil",    "oil_rub", "toy1",  "table",
                      "table_drop", "book",   "book1",      "jug4",   "glass4",  "spoon", "Byogurt",
                      "Bbanana",    "Bglass", "syrup4",     "syrup5", "sspoon1", "lamp"}));
  t.push_back(
      labels(L + ".tool", {"oil", "banana", "cereal", "yogurt", "tissue", "water", "syrup"}));
  for (const char* pile : {"pillow", "pillow1"})
    t.push_back(children(L + "." + pile, {"pillow1", "pillow2"}));
  // The night clock looks this child up as a text and skips writing when it finds none, so a child
  // of another kind would lose the times without any error.
  t.push_back(textField(L + ".digiTime"));
}

// Pins the request clip frame by frame, since a request is known both by its label and by its
// number.
void requests(std::vector<ArtNeed>& t) {
  // The order is the frame order, starting at frame 1. Inserting a name in the middle shifts all
  // later requests by one frame.
  const char* labels[] = {
      "blank",  "rub_hand", "lips",    "baby",    "dress",   "oil",       "rub_oil", "dress1",
      "baby1",  "toy",      "talk1",   "banana",  "cereal",  "yogurt",    "glass",   "spoon",
      "tissue", "table",    "water",   "cspoon",  "talk2",   "talk3",     "yspoon",  "Bglass1",
      "bspoon", "Btissue1", "Bbanana", "Bcereal", "Byogurt", "Bspoon",    "Btissue", "syrup",
      "sspoon", "syrup1",   "Bsyrup",  "Bsspoon", "Bglass",  "sspoon1",   "Bglass2", "rub_tissue",
      "table1", "book",     "book1",   "pillow",  "babySlp", "rub_hand1", "lamp",    "lamp1",
      "baby2",  "talk4"};
  // The code steps the request clip by frame numbers as well as by labels.
  t.push_back(framesAtLeast(L + ".hint.hint", 50));
  // Frame f takes entry f - 1: frame 1 is blank, frame 24 is Bglass1 and frame 50 is talk4. The 50
  // must equal the length of the array, as a shorter list would be read past its end.
  for (int f = 1; f <= 50; ++f) t.push_back(labelOn(L + ".hint.hint", labels[f - 1], f));
}

// Covers the trolley with its things, and the places on the baby where the meal and the syrup are
// served.
void trolleyAndPlaces(std::vector<ArtNeed>& t) {
  t.push_back(framesAtLeast(L + ".trolly", 8));
  t.push_back(labels(L + ".trolly", {"back_obj"}));
  // The level keeps pointers to these across the trolley's and the baby's frames.
  t.push_back(sameOnEveryFrame(L + ".trolly", kThings));
  t.push_back(sameOnEveryFrame(L + ".baby", kPlaces));
  const std::string glass = L + ".trolly.glass";
  t.push_back(framesAtLeast(glass, 5));
  t.push_back(standsStill(glass));
  // Read as: on frame 2 of the trolley's glass, the child w1 is this symbol. Its length is checked
  // in night().
  t.push_back(is(glass + "@2.w1", "water_juganil4_261"));
  // The frame is the one on which the place holds its filling clip: 2 for the two bowls, 3 for the
  // syrup bottle.
  for (auto [place, frame, symbol] :
       std::initializer_list<std::tuple<const char*, const char*, const char*>>{
           {"Byogurt", "2", "yogurtbowlani_611"},
           {"Bbanana", "2", "mashedbananabowlani_602"},
           {"Bsyrup", "3", "ani_620"}}) {
    // The last spoonful stops a bowl at frame 3, and the syrup bottle's filling clip sits on its
    // frame 3, so all three places need that many.
    t.push_back(framesAtLeast(L + ".baby." + place, 3));
    t.push_back(is(L + ".baby." + place + "@" + frame + ".c1", symbol));
  }
  t.push_back(is(L + ".baby.Bglass", "glasswithwater_599"));
  // The glass is put back at frame 3 after the meal's drink and at frame 4 after the syrup's.
  t.push_back(framesAtLeast(L + ".baby.Bglass", 4));
  // The syrup spoon is stopped at 2 once filled and at 1 after she has drunk.
  for (const char* p : {"Bsspoon", "Btissue"}) t.push_back(framesAtLeast(L + ".baby." + p, 2));
}

// Ties each pose label of the baby to the body clip shown there, and each body clip to the length
// its script counts on.
void poses(std::vector<ArtNeed>& t) {
  // Each number is the last frame on which that clip's script acts, such as 25 for eat_yogurt,
  // where the spoonful ends and the next pose is chosen. In a shorter clip that step would never
  // run and she would stay in the pose. Change the number when the script's last frame moves.
  for (auto [label, symbol, n] : std::initializer_list<std::tuple<const char*, const char*, int>>{
           {"laugh", "bodyBabylaughing1_634", 7},
           {"final_laugh", "bodyBabylaughing1_634", 7},
           {"normal", "bodyBabynormalstep04_621", 27},
           {"dress_up", "bodyBabydressupstep4_625", 17},
           {"drop_oil", "bodyBabydropoil_626", 26},
           {"rub_oil", "bodyBabyrubtheoil_629", 30},
           {"laugh_sleep", "bodyBabylaughing_630", 7},
           {"dress_down", "bodyBabydressdownstep4_631", 7},
           {"toy", "bodyBabytoyani_632", 8},
           {"clap", "bodyBabyclapping_635", 7},
           {"rub_stomach", "bodyBabymovehandonstomach2_682", 20},
           {"eat_yogurt", "bodyBabyeatinganimation_649", 25},
           {"eat_banana", "bodyBabybananaeatinganimationcopy_652", 17},
           {"water_table", "bodyBabywaterdrink4_650", 8},
           {"glass_disapear", "bodyBabyglass_024_651", 14},
           {"no_table", "bodyBabysaynono_646", 7},
           {"no_table_pain", "bodyBabysaynono2_647", 7},
           {"toy_table", "bodyBabytoyanitable_648", 7},
           {"laugh_table", "bodyBabylaughsit4_641", 5},
           {"syrup", "bodyBabysyrupdrinkanimation_657", 28},
           {"sad_pain_talk", "bodyBabynormalsit21_658", 16},
           {"book", "bodyBabynormalreadbook_659", 7},
           {"think", "bodyBabythinking_666", 11},
           {"laugh_book", "bodyBabylaughbook_672", 7},
           {"yawning", "bodyBabynormalyawing_673", 20},
           {"sleep1", "bodyBabydressupstep4sleep_676", 7},
           {"sleep_loop", "bodyBabydressupstep4sleeploop_677", 7},
           {"eyes_open", "bodyBabydressupstep4eyesopen_678", 9},
           {"yawing_sleep", "bodyBabydressupstep4yawinganimation_679", 17}}) {
    t.push_back(is(L + ".baby@" + label + ".baby1", symbol));
    // The length is asked of the symbol itself, not of the instance on the baby. The two laughing
    // poses share one symbol, so it is asked for twice with the same 7.
    t.push_back(framesAtLeast(symbol, n));
  }
  // These poses need only their labels here, because no body script is tied to them above. Several
  // are where other clips send her when they end, such as sad_pain after the talk and sleep_final
  // after the last yawn.
  t.push_back(
      labels(L + ".baby", {"tense_pain", "sleep", "sad_pain", "sad_pain_table", "normal_table",
                           "messy_mouth", "watch", "tense", "sob", "watch_table", "tense_table",
                           "sob_table", "sleep_book_loop", "without_book", "sleep_final"}));
  // The bed table and the sleeping baby's book are built taking no presses: the level's tick
  // turns them on where a pick-up of them is meant.
  for (const char* pose : kTablePoses) {
    // For the syrup pose this gives the path to the table inside baby1 on the baby's frame
    // labelled syrup.
    std::string table = L + ".baby@" + pose + ".baby1.table";
    t.push_back(is(table, "foodtablebed_638"));
    t.push_back(takesNoPresses(table));
  }
  t.push_back(takesNoPresses(L + ".baby@sleep_book_loop.baby1.book"));

  // What the scripts and the rubs reach inside the body clips.
  for (int f = 1; f <= 16; ++f)
    t.push_back(children("bodyBabyrubtheoil_629@" + std::to_string(f), {"Boil1"}));
  t.push_back(children(L + ".baby@messy_mouth.baby1", {"m1"}));
  // On frame 9 the script looks for this child and shows it only from the second spoonful on.
  t.push_back(children("bodyBabybananaeatinganimationcopy_652@9", {"messy"}));
  t.push_back(is("bodyBabythinking_666@6.bubble1", "hintanimationthinking_667"));
  t.push_back(framesAtLeast("hintanimationthinking_667", 6));
  // One picture for each story: story 2 stops this clip at frame 2. The script leaves the picture
  // alone when the story's number is beyond the last frame, so with fewer than three a later story
  // would have no picture of its own.
  t.push_back(framesAtLeast("hintanimationthinking_667.bubble", 3));
}

// Covers the night clock and the filling clips, whose lengths are asked for by symbol.
void night(std::vector<ArtNeed>& t) {
  t.push_back(holds(L + ".clock@2", "clockanimation2_590"));
  // The clock writes a new hour every 18 frames from frame 2 to 110, and on 125 opens her eyes, so
  // a shorter clip would never end the night. The bowls hand over their second spoonful on 46, and
  // the syrup spoon is full on 25.
  for (auto [symbol, n] :
       std::initializer_list<std::pair<const char*, int>>{{"clockanimation2_590", 125},
                                                          {"yogurtbowlani_611", 46},
                                                          {"mashedbananabowlani_602", 46},
                                                          {"ani_620", 25},
                                                          {"water_juganil4_261", 85}})
    t.push_back(framesAtLeast(symbol, n));
}

std::vector<ArtNeed> level4() {
  std::vector<ArtNeed> t;
  scene(t);
  requests(t);
  trolleyAndPlaces(t);
  poses(t);
  night(t);
  return t;
}

// Must stay below L and the lists. Globals in one source file are built from top to bottom, and
// level4() reads them while this one is being built. Nothing here uses the object by name;
// building it is what passes the needs on.
const engine::ArtNeeds kLevel4("level 4", level4());

}  // namespace
}  // namespace velmora
