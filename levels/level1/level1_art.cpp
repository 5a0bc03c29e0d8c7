// What level 1's two halves need of the art.

#include "engine/art_needs.h"

namespace velmora {
namespace {

using namespace engine::need;
using engine::ArtNeed;

// The bar, the bubble, the hands and the buttons that both halves drive alike.
void furniture(std::vector<ArtNeed>& t, const std::string& level) {
  // The first argument is the scene's root name, so the same list serves both halves. In the paths
  // below, a dot steps into a child and @ picks a frame or label of the clip before it.
  t.push_back(children(level, {"hint", "hand", "bighand", "gameBar", "txtTime", "scoreText",
                               "levelUp", "btnPause", "soundBn", "soundBnEffects", "circleLogo"}));
  t.push_back(is(level + ".hint", "hintanimationthinkingPimsyste01_164"));
  // showHintRandom plays from frame 2, so canAct has to lie beyond it: its script is what clears
  // busy and shows the hand.
  t.push_back(labelOn(level + ".hint", "canAct", 3));
  t.push_back(takesNoPresses(level + ".hint"));
  // The inner clip is needed on frame 1 too. Picking up the baby rests the bubble there, yet
  // dropRules still compares the inner label with the request.
  for (const char* f : {"1", "2", "3"}) t.push_back(children(level + ".hint@" + f, {"hint"}));
  // These labels are the requests themselves. The first half sets apple, milk, carrot, rabbit,
  // baby, baby1 and blank.
  t.push_back(
      labels(level + ".hint.hint", {"apple", "milk", "carrot", "rabbit", "baby", "baby1", "nuts",
                                    "ball", "bee", "bathroom", "bed", "water", "glass", "blank"}));
  // A label here stands for the request, so a clip that played on by itself would change what is
  // being asked for.
  t.push_back(standsStill(level + ".hint.hint"));
  // The hand's label is state as well as a picture: the first half tests stool, stand, nuts and
  // give_rabbit through handAt before it acts.
  t.push_back(labels(level + ".hand",
                     {"give_rabbit", "stool", "nuts", "stand", "bedroom", "nutsA", "bee1", "bee",
                      "ball", "ball1", "bee2", "bed", "bathroom", "bathroom1", "jug", "glass"}));
  // The bar's frame is its value, and extraButton hands that frame number to the second half, so
  // both scenes need the same length.
  t.push_back(frames(level + ".gameBar", 100));
  for (const char* still : {"hand", "bighand", "gameBar"})
    t.push_back(standsStill(level + "." + still));
  t.push_back(textField(level + ".txtTime"));
  t.push_back(textField(level + ".scoreText"));
}

// Builds one need per pair: the figure Step1_Velmora.baby with "apple" and
// bodyBabynormalwapple_117 asks that the path Step1_Velmora.baby@apple hold that symbol. Without
// it the pose would show but its script would not run, and the scene would wait there.
void poses(std::vector<ArtNeed>& t, const std::string& figure,
           std::initializer_list<std::pair<const char*, const char*>> labelAndSymbol) {
  for (auto [label, symbol] : labelAndSymbol) t.push_back(holds(figure + "@" + label, symbol));
}

// Sets minimum lengths by symbol, not by path. A script placed on a frame past a clip's end would
// never run.
void framesOf(std::vector<ArtNeed>& t, std::initializer_list<std::pair<const char*, int>> list) {
  for (auto [symbol, n] : list) t.push_back(framesAtLeast(symbol, n));
}

std::vector<ArtNeed> firstHalf() {
  std::vector<ArtNeed> t;
  // The scene's class name, as bound in registerFirstHalfClasses, is also the root of each path
  // below.
  const std::string L = "Step1_Velmora";
  furniture(t, L);
  // Names starting with D are the copies that are dragged, kept apart from the props that stay in
  // the scene: taking up apple shows Dapple.
  t.push_back(children(
      L, {"baby",         "baby_stool",   "baby_stand", "apple",   "table1", "milk",   "basket",
          "rabbit",       "nuts",         "box",        "glass",   "juice",  "plate",  "hitBaby",
          "hitBabyStool", "hitBabyStand", "hitNuts",    "bedroom", "Dapple", "Dmilk",  "Dcarrot",
          "Drabbit",      "Dbaby",        "Dbox",       "Dglass",  "Djuice", "Dplate", "Dnuts"}));
  // The same four names are keys in flyBackPoint, so a renamed carrot would lose its return point.
  t.push_back(children(L + ".basket", {"carrot1", "carrot2", "carrot3", "carrot4"}));
  // Code picks the frames of these clips, so they must not advance alone. baby and baby_stool need
  // no entry, as their classes stop them on frame 1.
  for (const char* still : {"milk", "apple", "nuts", "box", "glass", "juice", "plate", "rabbit",
                            "Dmilk", "Dbaby", "baby_stand"})
    t.push_back(standsStill(L + "." + still));
  // Frame 1 is the milk at the start and frame 3 the bottle after drinking; the copy below needs
  // just two frames, one for each state.
  t.push_back(frames(L + ".milk", 3));
  t.push_back(framesAtLeast(L + ".Dmilk", 2));
  // Frame 1 is used when she is lifted from her seat, frame 2 when she is lifted from the stool.
  t.push_back(framesAtLeast(L + ".Dbaby", 2));
  t.push_back(labels(L + ".rabbit", {"normal", "blank"}));
  // "laugh" is set by the drop on the standing spot and "normal" when the laugh ends; the others
  // are reached through the mood steps.
  t.push_back(labels(L + ".baby_stand", {"laugh", "normal", "watch", "tense", "sob"}));
  for (const char* z : {"hitBaby", "hitBabyStool", "hitBabyStand", "hitNuts"})
    t.push_back(hitZone(L + "." + z));

  t.push_back(is(L + ".baby", "Mc_Babysittingstep_01_84"));
  // Drop rules, clip scripts and mood steps all address the seated figure by these labels, so a
  // renamed one breaks whichever of them uses it.
  t.push_back(labels(L + ".baby", {"normal", "watch", "tense", "sob", "apple", "milk",
                                   "bottle_remove", "laugh", "normal_carrot", "tense_carrot",
                                   "sob_carrot", "rabbit", "look_mom", "happy", "blank"}));
  // Several of these lead into one another: milk goes to bottle_remove, then to laugh, which asks
  // for the next request. One missing symbol breaks the chain.
  poses(t, L + ".baby",
        {{"apple", "bodyBabynormalwapple_117"},
         {"milk", "newa04_100"},
         {"bottle_remove", "bodyBabymilkremovesit_103"},
         {"rabbit", "bodyBabynormalwrabbit_111"},
         {"laugh", "bodyBabylaughsit_90"},
         {"look_mom", "bodyBabynormallookonmom_123"}});
  t.push_back(is(L + ".baby_stool", "Mc_Babystanding3_4_Rstep1_137"));
  t.push_back(labels(L + ".baby_stool", {"normal", "watch", "tense", "sob", "nuts", "tense_nuts",
                                         "sob_nuts", "blank"}));
  // clickActivity looks up baby1 right after setting "nuts" and plays it from frame 2, so the
  // child has to exist in exactly that pose.
  t.push_back(is(L + ".baby_stool@nuts.baby1", "bodyBaby3_4normalwjar_148"));
  // Most counts equal the last scripted frame, such as 24 for the rabbit. The laughs ask for 8,
  // one past their script on frame 7, which lets early passes play on.
  framesOf(t, {{"bodyBabynormalwapple_117", 19},
               {"newa04_100", 10},
               {"bodyBabymilkremovesit_103", 9},
               {"bodyBabynormalwrabbit_111", 24},
               {"bodyBabylaughsit_90", 8},
               {"bodyBabynormallookonmom_123", 12},
               {"bodyBaby3_4normalwjar_148", 10},
               {"bodyBabylaugh1_274", 8}});
  return t;
}

// Follows the scheme of firstHalf with another root, so the shared furniture is required again for
// this scene.
std::vector<ArtNeed> secondHalf() {
  std::vector<ArtNeed> t;
  const std::string L = "Step1A_Velmora";
  furniture(t, L);
  t.push_back(children(
      L,
      {"baby",        "baby_floor", "bee",        "baby_tired", "nuts1",    "nuts",    "ball",
       "water",       "bathroom",   "bathShadow", "digiClock",  "digiTime", "hitNuts", "hitBall",
       "hitBee",      "hitBed",     "hitJug",     "hitGlass",   "hitBath",  "Dbaby",   "Dbaby_pain",
       "Dbaby_tired", "Dbaby_sob",  "Dball",      "Dglass",     "Dnuts1"}));
  t.push_back(textField(L + ".digiTime"));
  for (const char* z : {"hitNuts", "hitBall", "hitBee", "hitBed", "hitJug", "hitGlass", "hitBath"})
    t.push_back(hitZone(L + "." + z));
  for (const char* still :
       {"baby_floor", "bee", "baby_tired", "nuts1", "ball", "bathroom", "bathShadow"})
    t.push_back(standsStill(L + "." + still));
  t.push_back(is(L + ".water", "water_animation_258"));
  t.push_back(framesAtLeast(L + ".water", 6));
  // The pouring clip sits on frame 2 of water under the name w1. Its script starts the sound on
  // frame 8 and reports pouringDone on frame 18.
  t.push_back(is(L + ".water@2.w1", "water_juganil4_261"));
  t.push_back(framesAtLeast("water_juganil4_261", 85));

  poses(t, L + ".baby",
        {{"open_jar", "bodyBabynormalsitlidani_292"},
         {"eat", "bodyBabynormalsitnutseating_293"},
         {"rub_hand", "bodyBabymovehandonstomach_294"},
         {"done", "bodyBabydone_295"},
         {"laugh", "bodyBabylaughsitstep1A_291"},
         {"water", "bodyBabywaterdrink_297"},
         {"glass_disapear", "bodyBabyglass_01_299"},
         {"pain", "bodyBabynormalstomachpain_301"},
         {"pain_loop", "bodyBabynormalstomachpainloop_302"}});
  poses(t, L + ".baby_floor",
        {{"ball", "bodyBabynorma1ballani_268"},
         {"ball_pain", "bodyBabynorma1ballaniwstomachpain_271"},
         {"pain", "bodyBabyclapingrere_280"}});
  poses(t, L + ".bee",
        {{"baby_play", "anim_244"}, {"pain", "animpain_251"}, {"pain_loop", "animpainnormal_252"}});
  // babycomes_232 is a shared clip: it stops on frame 5 and calls comeOutDone on the level, so
  // this pose is how the bathroom scene moves on.
  poses(t, L + ".baby_tired",
        {{"normal_come_out", "Symbol167copy_240"},
         {"come_out", "babycomes_232"},
         {"normal", "bodyBabynormal1_239"},
         {"tired", "bodyBabynormalcomeing_233"},
         {"sob", "bodyBabysobing_236"}});
  // These labels are listed without a symbol, so only their presence is required, not what they
  // hold.
  t.push_back(labels(L + ".baby", {"normal", "watch", "tense", "sob", "blank", "tired"}));
  t.push_back(labels(L + ".baby_floor", {"blank", "normal", "watch", "tense", "sob"}));
  t.push_back(labels(L + ".bee", {"blank"}));
  for (const char* label : {"normal_come_out", "come_out"})
    t.push_back(children(L + ".baby_tired@" + label, {"baby"}));
  framesOf(t, {{"bodyBabynormalsitlidani_292", 26},
               {"bodyBabynormalsitnutseating_293", 31},
               {"bodyBabymovehandonstomach_294", 9},
               {"bodyBabydone_295", 11},
               {"bodyBabylaughsitstep1A_291", 9},
               {"bodyBabynorma1ballani_268", 11},
               {"bodyBabynorma1ballaniwstomachpain_271", 19},
               {"bodyBabyclapingrere_280", 9},
               {"anim_244", 5},
               {"animpain_251", 18},
               {"animpainnormal_252", 7},
               {"Symbol167copy_240", 5},
               {"babycomes_232", 5},
               {"bodyBabynormal1_239", 13},
               {"bodyBabynormalcomeing_233", 9},
               {"bodyBabysobing_236", 9},
               {"bodyBabywaterdrink_297", 13},
               {"bodyBabyglass_01_299", 9},
               {"bodyBabynormalstomachpain_301", 13},
               {"bodyBabynormalstomachpainloop_302", 7}});
  return t;
}

std::vector<ArtNeed> level1() {
  auto t = firstHalf();
  // The temporary list lives until the loop ends, so its entries can be moved out instead of
  // copied.
  for (auto& need : secondHalf()) t.push_back(std::move(need));
  return t;
}

// Constructed during static initialisation, so the list is in place without a call from this file.
// For the same reason level1() must not depend on globals set up in other source files, whose
// order is not fixed.
const engine::ArtNeeds kLevel1("level 1", level1());

}  // namespace
}  // namespace velmora
