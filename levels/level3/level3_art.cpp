// What level 3 needs of the art.

#include <tuple>

#include "engine/art_needs.h"

namespace velmora {
namespace {

using namespace engine::need;
using engine::ArtNeed;

std::vector<ArtNeed> level3() {
  std::vector<ArtNeed> t;
  const std::string L = "Step3_Velmora";
  // Names that must exist directly in the level. Several get stricter demands below; for the
  // others, such as "txtTime", being there is enough.
  t.push_back(children(L, {"doctor",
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
                           "circleLogo"}));
  t.push_back(is(L + ".hint", "hintanimationthinkingPimsyste03_528"));
  t.push_back(is(L + ".hintB", "hintanimationthinkingPimsyste03baby_531"));
  // Both bubbles must meet the same terms: "canAct" on frame 3, no presses taken by the bubble,
  // and a nested hint that stays on the label it is given instead of playing on.
  for (const char* b : {"hint", "hintB"}) {
    t.push_back(labelOn(L + "." + b, "canAct", 3));
    t.push_back(takesNoPresses(L + "." + b));
    t.push_back(standsStill(L + "." + b + ".hint"));
  }
  // The request names of the first bubble. The second bubble has its own set below, and the two
  // overlap: "baby2" and "blank" must exist in both, so changing one list does not change the
  // other.
  t.push_back(
      labels(L + ".hint.hint",
             {"talk",        "torch",   "baby1",          "baby2",   "stethoscope1", "baby3",
              "stethoscope", "baby4",   "baby5",          "baby6",   "baby7",        "injection",
              "injection1",  "bandage", "final_rub_hand", "baby8",   "baby9",        "syrup",
              "syrup1",      "spoon",   "fr_instruction", "notepad", "blank"}));
  t.push_back(labels(L + ".hintB.hint", {"rattle", "bathroom", "baby", "baby2", "toy", "blank"}));
  // These are the hand's own labels, which do not always match the request names: "bath2" and
  // "toy33" stand here, while the second bubble has "bathroom" and "toy".
  t.push_back(labels(L + ".hand",
                     {"torch", "babyDress", "baby3", "stethoscope", "syrup33", "Sspoon", "notepad",
                      "bandage", "injection", "rattle", "bath2", "baby4", "toy33", "bed"}));
  t.push_back(labels(L + ".tool", {"injection", "stetho", "syrup", "torch"}));
  t.push_back(labels(L + ".doctor", {"come", "normal", "talk", "write", "angry", "watch", "no"}));
  // Clips with several frames or labels that must not run on by themselves. The list is wider than
  // the label lists above: "bighand" and "gameBar" have no labels demanded here but must still
  // stand still.
  for (const char* still : {"doctor", "baby", "hand", "tool", "torch", "stethoscope", "bandage",
                            "injection", "notepad", "notepad1", "bathroom", "bighand", "gameBar"})
    t.push_back(standsStill(L + "." + still));
  // Six zones are held to the zone rule. The remaining numbered stethoscope zones, such as
  // hitStethoscope2, have to exist but are not tested further.
  for (const char* z :
       {"hitBaby", "hitBaby2", "hitBath", "hitInjection", "hitStethoscope1", "hitStethoscope11"})
    t.push_back(hitZone(L + "." + z));
  // Ties an instance name to the symbol behind it, as the two can differ: the instance "toy" must
  // be the symbol "kitty_530".
  for (auto [instance, symbol] : std::initializer_list<std::pair<const char*, const char*>>{
           {"rattle", "rattle_446"},
           {"toy", "kitty_530"},
           {"syrup", "syrup_01_450"},
           {"spoon", "Spoonnew_466"},
           {"baby_tired", "Mc_Babystanding3_4_Rstep3_517"}})
    t.push_back(is(L + "." + instance, symbol));
  t.push_back(is(L + ".notepad1@2.notepad", "Symbol116text_525"));
  // The popup's frame numbers belong together: with "popupShown" on frame 179 and at least 183
  // frames, four or more frames follow the label. Moving the label or shortening the clip breaks
  // one of these demands.
  t.push_back(labelOn("Symbol116text_525", "popupShown", 179));
  t.push_back(framesAtLeast("Symbol116text_525", 183));
  t.push_back(labels("Symbol116text_525", {"fr_up"}));

  // Each pair says that the baby's frame with this label holds the given symbol. No child name is
  // given, unlike the is() demands, which name the exact child in their path.
  for (auto [label, symbol] : std::initializer_list<std::pair<const char*, const char*>>{
           {"rattle", "bodyBabyrattleanimation_470"},
           {"laugh", "bodyBabynormal03copy_472"},
           {"torch", "bodyBabymouth_eyescheck_473"},
           {"dress_up", "bodyBabydressupani_478"},
           {"rub_hand", "bodyBabyRubthehand_479"},
           {"cry_sleep", "bodyBabycrying_482"},
           {"tense_pain", "bodyBabytensemood_498"},
           {"injection", "bodyBabyinjection_499"},
           {"cry_loop", "bodyBabycryingloop_500"},
           {"bandage", "bodyBabycryingloopbandage_511"},
           {"toy", "bodyBabyplayingtoy_507"},
           {"syrup", "bodyBabysyruponPimsymouth_509"},
           {"final_laugh", "bodyBabylaughfinalsitcopy2_512"},
           {"dress_down", "bodyBabydressdown_490"},
           {"normal_dress_down", "bodyBabydressdowncopy_502"}})
    t.push_back(holds(L + ".baby@" + label, symbol));
  // Mostly poses for which no symbol is demanded above. "dress_down" and "normal_dress_down" stand
  // in both lists.
  t.push_back(labels(L + ".baby", {"sob_pain", "normal", "watch", "tense", "sob", "normal_sleep",
                                   "stethoscope_sleep", "stethoscope", "dress_down", "normal1",
                                   "normal_dress_up", "normal_dress_down", "blank"}));
  for (const char* label : {"stethoscope_sleep", "stethoscope"}) {
    std::string anim = L + ".baby@" + label + ".baby1.stethoscope_anim";
    t.push_back(framesAtLeast(anim, 5));
    t.push_back(standsStill(anim));
  }
  for (auto [label, symbol] : std::initializer_list<std::pair<const char*, const char*>>{
           {"talk", "doc_say_428"}, {"write", "doc_WRITING_423"}, {"no", "doc_sayno_422"}})
    t.push_back(holds(L + ".doctor@" + label, symbol));
  // Here the child is named, doc1 on the doctor's "come" frame, so the demand is on that very
  // child and not on whatever the frame holds.
  t.push_back(is(L + ".doctor@come.doc1", "doc_in_429"));
  t.push_back(is(L + ".baby_tired@come_out.baby", "Pimsycomecopy_522"));
  t.push_back(holds(L + ".baby_tired@normal", "bodyBaby3_4step03copy_523"));
  // This frame is picked by number, so inserting a frame before it in the injection clip would
  // break the demand.
  t.push_back(holds(L + ".injection@2", "syringe_animation_462"));
  t.push_back(holds(L + ".syrup@3", "dropsyrup_454"));
  // Least lengths for symbols already tied to a place above. A longer animation passes, a shorter
  // one fails: "doc_in_429" may have 8 frames but not 6. A symbol swapped in the lists above needs
  // its entry here changed as well.
  for (auto [symbol, n] :
       std::initializer_list<std::pair<const char*, int>>{{"doc_in_429", 7},
                                                          {"doc_say_428", 29},
                                                          {"doc_WRITING_423", 24},
                                                          {"doc_sayno_422", 19},
                                                          {"bodyBabyrattleanimation_470", 9},
                                                          {"bodyBabynormal03copy_472", 7},
                                                          {"bodyBabymouth_eyescheck_473", 30},
                                                          {"bodyBabydressupani_478", 7},
                                                          {"bodyBabyRubthehand_479", 37},
                                                          {"bodyBabycrying_482", 7},
                                                          {"bodyBabydressdown_490", 8},
                                                          {"bodyBabydressdowncopy_502", 9},
                                                          {"bodyBabytensemood_498", 11},
                                                          {"bodyBabyinjection_499", 23},
                                                          {"bodyBabycryingloop_500", 7},
                                                          {"bodyBabycryingloopbandage_511", 7},
                                                          {"bodyBabyplayingtoy_507", 13},
                                                          {"bodyBabysyruponPimsymouth_509", 27},
                                                          {"bodyBabylaughfinalsitcopy2_512", 7},
                                                          {"Pimsycomecopy_522", 5},
                                                          {"bodyBaby3_4step03copy_523", 9},
                                                          {"syringe_animation_462", 16},
                                                          {"dropsyrup_454", 17}})
    t.push_back(framesAtLeast(symbol, n));
  return t;
}

// A constant at namespace scope, so the list is built and handed over during static
// initialization, with no call from elsewhere. Since the name is local to this source file,
// nothing outside can refer to it; its constructor does the work.
const engine::ArtNeeds kLevel3("level 3", level3());

}  // namespace
}  // namespace velmora
