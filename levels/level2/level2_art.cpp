// What level 2 needs of the art.

#include <tuple>

#include "engine/art_needs.h"

namespace velmora {
namespace {

using namespace engine::need;
using engine::ArtNeed;

// Builds the list of things the art has to provide for the level's code to work. Paths start at
// the level's symbol or at a symbol's own name; a dot steps into a child, and @ picks a frame by
// number or label. A child, label or frame newly used in the level's code needs its entry here.
std::vector<ArtNeed> level2() {
  std::vector<ArtNeed> t;
  const std::string L = "Step2_Velmora";
  t.push_back(
      children(L, {"baby_mom",     "mom",        "hintM",          "hint",        "baby",
                   "swing",        "baby_tired", "bathroom",       "bathShadow",  "digiClock",
                   "digiTime",     "mobile",     "water",          "lip",         "heating_pad",
                   "hitMom",       "hitBaby",    "hitStomatch",    "hitSwing",    "hitJug",
                   "hitGlass",     "hitBath",    "Dmobile",        "Dlip",        "Dglass",
                   "Dheating_pad", "Dbaby_pain", "Dbaby_cry",      "Dbaby_tired", "hand",
                   "bighand",      "gameBar",    "txtTime",        "scoreText",   "levelUp",
                   "btnPause",     "soundBn",    "soundBnEffects", "circleLogo"}));
  // The kiss spots, each one a spot the kiss mark plays in.
  std::vector<std::string> spots;
  // Gives lip1 to lip53, both ends included. Each has to exist as a child and also be an instance
  // of hit_388.
  for (int n = 1; n <= 53; ++n) spots.push_back("lip" + std::to_string(n));
  t.push_back(children(L, spots));
  for (auto& spot : spots) t.push_back(is(L + "." + spot, "hit_388"));
  t.push_back(is(L + ".lip", "lipsicon_411"));
  // Frame 2 of the shared spot symbol holds the kiss animation, so one entry covers all the spots.
  t.push_back(children("hit_388@2", {"lip1"}));
  t.push_back(is("hit_388@2.lip1", "lipsanimation_389"));
  t.push_back(framesAtLeast("lipsanimation_389", 27));
  t.push_back(is(L + ".heating_pad", "warmpad_317"));
  t.push_back(is(L + ".water", "water_animation_258"));
  t.push_back(is(L + ".hint", "hintanimationthinkingPimsyste02_393"));
  for (const char* b : {"hint", "hintM"}) {
    // The bubble classes hook the label "canAct", so a bubble without it would never reach the
    // code that stops it there.
    t.push_back(labelOn(L + "." + b, "canAct", 3));
    t.push_back(takesNoPresses(L + "." + b));
    // The inner clip shows a request by standing on its label; if it played, it would run through
    // the other requests.
    t.push_back(standsStill(L + "." + b + ".hint"));
  }
  t.push_back(
      labels(L + ".hint.hint", {"blank", "rub_hand1", "lips", "water", "glass", "swing", "rub_hand",
                                "bathroom", "bed", "baby1", "final_rub_hand", "heating"}));
  t.push_back(labels(L + ".hintM.hint", {"blank", "talk1", "talk2", "mobile"}));
  t.push_back(labels(L + ".hand", {"mobile", "jug", "bathroom", "baby2", "stomach", "swing1",
                                   "swing", "bed", "fr_tond"}));
  // These clips are posed by frame or label from code, so none of them may play on by itself.
  for (const char* still : {"mom", "baby", "swing", "baby_tired", "bathroom", "bathShadow",
                            "mobile", "hand", "bighand", "gameBar"})
    t.push_back(standsStill(L + "." + still));
  for (const char* z :
       {"hitMom", "hitBaby", "hitStomatch", "hitSwing", "hitJug", "hitGlass", "hitBath"})
    t.push_back(hitZone(L + "." + z));
  t.push_back(textField(L + ".digiTime"));

  // Each row reads figure, label, symbol: the first asks that Step2_Velmora.mom@mobile holds
  // momstep2talkstodoctor_366. Apart from babycomes_232, these symbols are bound to classes in
  // registerLevel2Classes, whose frame code runs only if the pose holds that symbol.
  for (auto [figure, label, symbol] :
       std::initializer_list<std::tuple<const char*, const char*, const char*>>{
           {"mom", "mobile", "momstep2talkstodoctor_366"},
           {"mom", "talk", "momstep2talkstoPimsy_378"},
           {"mom", "go", "Symbol80_382"},
           {"baby", "cry_pain", "bodyBabycryholdinghisstomach_347"},
           {"baby", "water", "bodyBabyglass_021_349"},
           {"baby", "tense_pain", "bodyBabywatchtenseholdingstomach_353"},
           {"baby", "heating_pad", "bodyBabydressupstep4sleepcopy2_360"},
           {"swing", "baby", "swing_332"},
           {"baby_tired", "come_out", "babycomes_232"}})
    t.push_back(holds(L + "." + figure + "@" + label, symbol));
  // Includes the poses that clips switch to by name, such as "tense1", "tense_pain" and "sleep1".
  t.push_back(labels(
      L + ".baby", {"blank", "pain", "tense1", "cry_pain", "sob_pain", "normal", "watch", "tense",
                    "sob", "water", "tense_pain", "sleep", "sleep1", "heating_pad", "sleep_loop"}));
  // The mother's speech bubble, in both of her talks.
  for (const char* talk : {"momstep2talkstodoctor_366", "momstep2talkstoPimsy_378"})
    t.push_back(is(std::string(talk) + ".bubble", "hintanimation1_379"));
  // The talks change the words by moving bubble1 to frame 2 or 3.
  t.push_back(children("hintanimation1_379", {"bubble1"}));
  t.push_back(takesNoPresses("hintanimation1_379"));
  // The swing has a different body under the same child name, baby1, in each of these poses.
  for (auto [label, body] : std::initializer_list<std::pair<const char*, const char*>>{
           {"sleep", "bodyBaby3_4sleep_336"},
           {"pain", "bodyBaby3_4sleepholdherstomach_340"},
           {"cry", "bodyBaby3_4cry1_342"}})
    t.push_back(holds(L + ".swing@" + label + ".baby1", body));
  t.push_back(children(L + ".swing@sleep.baby1", {"baby"}));
  // The minimum is the highest frame number that the class hooks, for example 32 for the talk to
  // the doctor; a shorter clip would never reach the hook that moves the story on.
  // bodyBaby3_4sleep_336 differs, as it hooks its own last frame.
  for (auto [symbol, n] : std::initializer_list<std::pair<const char*, int>>{
           {"momstep2talkstodoctor_366", 32},
           {"momstep2talkstoPimsy_378", 33},
           {"Symbol80_382", 7},
           {"hintanimation1_379", 3},
           {"bodyBabycryholdinghisstomach_347", 9},
           {"bodyBabyglass_021_349", 13},
           {"bodyBabywatchtenseholdingstomach_353", 13},
           {"swing_332", 9},
           {"bodyBaby3_4sleep_336", 29},
           {"bodyBaby3_4sleepholdherstomach_340", 12},
           {"bodyBaby3_4cry1_342", 7},
           {"bodyBabydressupstep4sleepcopy2_360", 33}})
    t.push_back(framesAtLeast(symbol, n));
  return t;
}

// Built during static initialization, so level2() must not rely on globals of other source files,
// whose order of construction is not fixed.
const engine::ArtNeeds kLevel2("level 2", level2());

}  // namespace
}  // namespace velmora
