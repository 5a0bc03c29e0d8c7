/*
 * Turns presses, drags and drops in the first scene into poses, score and new requests, through
 * hooks it overrides from CareLevel. The label of the bubble's inner clip is the current request,
 * and attachDragObject, dropRules and clickActivity test it, in places together with the hand's
 * label. A drop that fits sets a pose on a figure, and that pose's own clip script later comes
 * back through showHintRandom or showHint for the next request. The mood functions move the
 * figures between poses after a wrong drop or an idle spell.
 */
#include "levels/level1/first_half.h"

#include <cmath>

#include "engine/random.h"
#include "game/velmora.h"

namespace velmora {

using engine::Clip;
using S = SoundController_Velmora;

Step1_Velmora::Step1_Velmora() : CareLevel(kFirstHalfColumn) {
  extraFields.flag("randomComplete", &randomComplete)
      .flag("holdCarrot", &holdCarrot)
      .flag("hintShown", &hintShown)
      .integer("mins1", &mins1)
      .integer("secs1", &secs1)
      .computed("hintArray", [this] {
        // Gives the requests still to come as one text: apple and milk left reads "apple,milk",
        // and an emptied list reads as an empty string.
        std::string s;
        for (auto& h : hintArray) s += (s.empty() ? "" : ",") + h;
        return s;
      });
}

// Refills the list that showHintRandom draws from and shortens. Each entry is passed to stopAt on
// the bubble's inner clip, so it must be one of that clip's labels.
void Step1_Velmora::initExtra() {
  hintArray = {"apple", "milk", "carrot"};
}

// The stool and standing figures stay hidden until dropRules shows them. The zones start closed
// too: attachDragObject opens the drop zones as a wanted prop is taken up, and the stool rule
// opens hitNuts.
void Step1_Velmora::setInitState() {
  clip("baby_stand").setShown(false);
  clip("baby_stool").setShown(false);
  for (const char* z : {"hitBabyStool", "hitBaby", "hitBabyStand", "hitNuts"}) zone(z, false);
  child("bedroom").setShown(false);
  zone("bedroom", false);
}

// The clock text stands still once the hand-over button is up; the clock itself runs on.
bool Step1_Velmora::writesClockText() const {
  return !child("bedroom").shown();
}

void Step1_Velmora::clockWritten(int mins, int secs) {
  mins1 = mins;
  secs1 = secs;
}

// Undoes the mirroring that showHintRandom leaves behind. The bubble goes to its place by the seat
// only while the seated figure is visible and not blank; otherwise it stays where the caller put
// it, as the stool's nuts pose relies on.
void Step1_Velmora::showHint(const std::string& label) {
  Clip& b = bubble();
  if (b.scaleX() < 0) b.setScaleX(1);
  Clip& baby = clip("baby");
  if (baby.shown() && baby.label() != "blank") b.moveTo(332.35, 235);
  CareLevel::showHint(label);
  hintShown = true;
}

// Draws one of the remaining requests and removes it, so none is asked twice. With none left it
// sets the look_mom pose instead, whose script ends by asking for "baby".
void Step1_Velmora::showHintRandom() {
  if (hintArray.empty()) {
    randomComplete = true;
    clip("baby").stopAt("look_mom");
    return;
  }
  // With three requests left, a random value of 0.5 gives 1.5, floored to index 1. The check below
  // covers a value of exactly 1, which would give 3, one past the end.
  size_t index = static_cast<size_t>(std::floor(engine::random() * hintArray.size()));
  if (index >= hintArray.size()) index = hintArray.size() - 1;
  Clip& b = bubble();
  if (b.scaleX() > 0) b.setScaleX(-1);
  b.moveTo(485, 227);
  b.setShown(true);
  // Starting on frame 2 skips the stop on frame 1, so the bubble runs on to canAct, where its
  // script clears busy.
  b.playFrom(2);
  bubbleInner().stopAt(hintArray[index]);
  hintShown = true;
  // Erased last, because the label above is still read through the same index.
  hintArray.erase(hintArray.begin() + static_cast<long>(index));
}

bool Step1_Velmora::extraButton(const std::string& name) {
  if (name != "bedroom") return false;
  // The hand-over to the second half.
  Velmora::sounds().playSound(S::SOUND_CLICK);
  // These statics carry the results across to the second half, so they are written before
  // startGame is called.
  Velmora::levelup1 = true;
  Velmora::barFrame = gameBar().frame();
  Velmora::levelScore1 = gameScore;
  // Whole seconds from the last clock figures received: 2 minutes 5 seconds becomes 125.
  Velmora::time1 = mins1 * 60 + secs1;
  Velmora* game = Velmora::of(this);
  if (!game) return false;
  game->startGame();
  return true;
}

// Chooses the drag copy by the pressed name in str. Apple, carrot and rabbit can be taken up
// during other requests as well, but they open hitBaby only when they are the one asked for.
void Step1_Velmora::attachDragObject(engine::Node* pressed) {
  const std::string& name = str;
  if (name == "apple") {
    takeUp(clip("Dapple"), &clip("apple"));
    if (inner() == "apple") zone("hitBaby", true);
    markTaken(clip("apple"));
  } else if (name == "milk") {
    Clip& milk = clip("milk");
    Clip& copy = clip("Dmilk");
    takeUp(copy, &milk);
    // The copy shows frame 2 only when the milk is on frame 3, where the bottle_remove script
    // leaves it, and milk is not the request. In other cases it shows frame 1. afterFlyBack reads
    // this choice back.
    copy.stopAt(inner() == "milk" || milk.frame() != 3 ? 1 : 2);
    markTaken(milk);
  } else if (hasPart(name, "carrot")) {
    // Several basket carrots share the one Dcarrot copy, so the pressed node itself tells which of
    // them was taken.
    auto* carrot = dynamic_cast<Clip*>(pressed);
    if (!carrot) return;
    takeUp(clip("Dcarrot"), carrot);
    if (inner() == "carrot") zone("hitBaby", true);
    markTaken(*carrot);
  } else if (name == "rabbit") {
    takeUp(clip("Drabbit"), &clip("rabbit"));
    if (inner() == "rabbit") {
      zone("hitBaby", true);
      hand().setShown(true);
      hand().stopAt("give_rabbit");
    }
    markTaken(clip("rabbit"));
  } else if (hasPart(name, "baby")) {
    // Both "baby" and "baby1" pass this test. "baby1" means she is to leave the stool, so only
    // baby_stool can be taken up then; "baby" takes up the seated figure.
    if (!hasPart(inner(), "baby") || !canAct()) return;
    Clip& copy = clip("Dbaby");
    if (inner() == "baby1") {
      if (name != "baby_stool") return;
      takeUp(copy, &clip("baby_stool"));
      copy.stopAt(2);
      zone("hitBabyStand", true);
      bubble().stopAt(1);
      hintShown = false;
      hand().setShown(true);
      hand().stopAt("stand");
      markTaken(clip("baby_stool"));
    } else {
      takeUp(copy, &clip("baby"));
      copy.stopAt(1);
      zone("hitBabyStool", true);
      bubble().stopAt(1);
      hand().setShown(true);
      hand().stopAt("stool");
      markTaken(clip("baby"));
    }
  } else if (name != "bedroom") {
    generalPickUp(pressed);
  }
}

bool Step1_Velmora::isBabyLike(const Clip& prop) const {
  return hasPart(prop.name(), "baby") || prop.name() == "rabbit";
}

void Step1_Velmora::markTaken(Clip& prop) {
  if (hasPart(prop.name(), "carrot")) {
    prop.setShown(false);  // a basket carrot is simply taken out
    prop.setTakesPresses(false);
    return;
  }
  CareLevel::markTaken(prop);
}

// Stops the action sounds first, so a rule that plays an effect, such as "drink", must do so after
// this call or lose it.
void Step1_Velmora::dropScored(const char* zoneName) {
  stopActionSounds();
  putAway();
  scored(zoneName);
}

// Needs a drag copy in hand, since dragObject is dereferenced unchecked. A rule asks for the right
// copy, the matching request and contact with its zone; the two carries also need the hand on
// their label, so a stale request alone cannot trigger them.
bool Step1_Velmora::dropRules() {
  Clip& copy = *dragObject;
  const std::string& name = copy.name();
  const std::string& request = inner();
  Clip& baby = clip("baby");
  if (name == "Dapple" && request == "apple" && meets(copy, child("hitBaby"))) {
    dropScored("hitBaby");
    // The table and the apple are hidden during this pose, and the pose's script shows them again
    // at its end.
    baby.stopAt("apple");
    child("table1").setShown(false);
    child("apple").setShown(false);
    bubble().stopAt(1);
    hintShown = false;
  } else if (name == "Dmilk" && request == "milk" && meets(copy, child("hitBaby"))) {
    dropScored("hitBaby");
    baby.stopAt("milk");
    // Blanking the request means the emptied bottle, if picked up later, no longer counts as the
    // milk asked for.
    bubbleInner().stopAt("blank");
    bubble().stopAt(1);
    hintShown = false;
    playEffects("drink");
  } else if (name == "Dcarrot" && request == "carrot" && meets(copy, child("hitBaby"))) {
    dropScored("hitBaby");
    baby.stopAt("normal_carrot");
    holdCarrot = true;
    // The bubble starts again for the rabbit, where it stands.
    bubble().stopAt(1);
    // The rabbit is not in hintArray; it becomes the request only here, once holdCarrot is set.
    bubbleInner().stopAt("rabbit");
    bubble().playFrom(2);
  } else if (name == "Drabbit" && request == "rabbit" && holdCarrot &&
             meets(copy, child("hitBaby"))) {
    dropScored("hitBaby");
    baby.stopAt("rabbit");
    bubbleInner().stopAt("blank");
    hintShown = false;
    bubble().stopAt(1);
    hand().stopAt(1);
  } else if (name == "Dbaby" && request == "baby" && handAt("stool") &&
             meets(copy, child("hitBabyStool"))) {
    dropScored("hitBabyStool");
    Clip& stool = clip("baby_stool");
    stool.setShown(true);
    stool.stopAt("normal");
    bubble().stopAt(1);
    hintShown = false;
    hintShown = true;
    hand().setShown(true);
    // The hand on "nuts" and the open zone are what clickActivity waits for.
    hand().stopAt("nuts");
    zone("hitNuts", true);
  } else if (name == "Dbaby" && request == "baby1" && handAt("stand") &&
             meets(copy, child("hitBabyStand"))) {
    dropScored("hitBabyStand");
    Clip& stand = clip("baby_stand");
    stand.setShown(true);
    stand.stopAt("laugh");
    playEffects("laugh");
    busy = true;
    bubble().stopAt(1);
    hand().stopAt(1);
    hintShown = false;
  }
  return false;
}

// Ignored while something is being carried. Closing the zone and moving the hand off "nuts" keeps
// a second click from starting the jar again.
void Step1_Velmora::clickActivity(const std::string& name) {
  if (dragObject) return;
  Clip& stool = clip("baby_stool");
  if (name == "hitNuts" && hasPart(inner(), "baby") && handAt("nuts") && stool.shown()) {
    zone("hitNuts", false);
    zone("nuts", false);
    bubble().setShown(false);
    hand().stopAt(1);
    stopActionSounds();  // every successful rule stops the group, SOUND_CRY among them
    stool.stopAt("nuts");
    // The stool must be on "nuts" before this lookup, because the jar clip is the baby1 child of
    // that pose.
    stool.childAs<Clip>("baby1").playFrom(2);
    clip("nuts").stopAt(2);
    inActivity = true;
    responseTime = 0;
    updateScoreBar();
  }
}

bool Step1_Velmora::neverFliesBack(const Clip& copy) const {
  return copy.name() == "Dbaby";
}

// Takes away just the rabbit's pointer; picking the rabbit up again while it is requested brings
// it back.
void Step1_Velmora::wrongDropHand() {
  if (handAt("give_rabbit")) hand().setShown(false);
}

// Basket carrots each return to a fixed point; for other props the empty result leaves the choice
// to the caller.
std::optional<engine::Point> Step1_Velmora::flyBackPoint(const Clip& prop) const {
  static const std::pair<const char*, engine::Point> points[] = {{"carrot1", {232, 420}},
                                                                 {"carrot2", {238, 412}},
                                                                 {"carrot3", {246, 404}},
                                                                 {"carrot4", {252, 396}}};
  for (auto& [name, p] : points)
    if (prop.name() == name) return p;
  return std::nullopt;
}

void Step1_Velmora::restoreProp(Clip& prop) {
  if (hasPart(prop.name(), "carrot")) {
    prop.setShown(true);
    return;
  }
  CareLevel::restoreProp(prop);
}

void Step1_Velmora::afterFlyBack(Clip& prop, Clip& copy) {
  // A copy on frame 1 puts the milk back on frame 1, and a copy on frame 2 puts it back on frame
  // 3, so an emptied bottle stays empty.
  if (prop.name() == "milk") prop.stopAt(copy.frame() == 1 ? 1 : 3);
  if (prop.name() == "apple" && inner() == "apple") zone("hitBaby", false);
}

namespace {
bool nutsAt24(const CareLevel& l) {
  return l.clip("baby_stool").childAs<Clip>("baby1").frame() == 24;
}
}  // namespace

// In a row, the sound id belongs to the pose being left and the effect name to the pose being
// entered: tense_carrot lists SOUND_TENSED and "sob". An id of -1 means no sound, and a null
// target ends the ladder.
void Step1_Velmora::wrongDropMood() {
  // The carrot and nuts poses have no watch step, and only their last stay costs the bar.
  static const auto baby =
      joinSteps(wrongDropLadder("baby"),
                std::array<MoodStep, 3>{{
                    {"baby", "normal_carrot", "tense_carrot", -1, "tense", nullptr, false},
                    {"baby", "tense_carrot", "sob_carrot", S::SOUND_TENSED, "sob", nullptr, false},
                    {"baby", "sob_carrot", nullptr},
                }});
  static const auto stand = wrongDropLadder("baby_stand");
  static const auto stool = joinSteps(
      wrongDropLadder("baby_stool"),
      std::array<MoodStep, 3>{{
          {"baby_stool", "nuts", "tense_nuts", -1, "tense", nutsAt24, false},
          {"baby_stool", "tense_nuts", "sob_nuts", S::SOUND_TENSED, "sob", nullptr, false},
          {"baby_stool", "sob_nuts", nullptr},
      }});
  wrongDropStep(baby);
  wrongDropStep(stand);
  wrongDropStep(stool);
}

// The plain poses go to "watch" first, while the carrot and nuts poses go straight to their tense
// form.
void Step1_Velmora::idleAtT1() {
  static const MoodStep steps[] = {{"baby", "normal_carrot", "tense_carrot", -1, "tense"},
                                   {"baby", "normal", "watch", -1, "watch"},
                                   {"baby_stand", "normal", "watch", -1, "watch"},
                                   {"baby_stool", "normal", "watch", -1, "watch"},
                                   {"baby_stool", "nuts", "tense_nuts", -1, "tense", nutsAt24}};
  applyFirst(steps);
}

// The carrot rows form a loop, tense_carrot to sob_carrot and back, and so do the nuts rows.
// Applying both rows of a pair in one call would undo the change.
void Step1_Velmora::idleAtT2() {
  static const auto steps =
      joinSteps(idleLadder("baby"),
                std::array<MoodStep, 3>{{
                    {"baby", "tense_carrot", "sob_carrot", S::SOUND_TENSED, "sob"},
                    {"baby", "sob_carrot", "tense_carrot", S::SOUND_SOB, "tense"},
                    {"baby_stand", "watch", "normal", S::SOUND_WATCH},  // she only glances
                }},
                idleLadder("baby_stool"),
                std::array<MoodStep, 2>{{
                    {"baby_stool", "tense_nuts", "sob_nuts", S::SOUND_TENSED, "sob"},
                    {"baby_stool", "sob_nuts", "tense_nuts", S::SOUND_SOB, "tense"},
                }});
  applyFirst(steps);
}

}  // namespace velmora
