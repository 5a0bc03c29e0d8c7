/*
 * Runs the level as a chain of requests, each named by the label that inner() reads from the
 * bubble. For a request, showHand points the hand and opens the matching zone; clickActivity
 * answers taps, while attachDragObject and dropRules answer drags. An accepted action changes a
 * figure's pose, and the clips in that pose bring up the next request through showHint or
 * showHintRandom. bathCount is raised in carryIn and then decides the pose, the dragged copy and
 * the ending. The label "blank" on a figure means that she is not there, so moves between figures
 * have to keep it up to date.
 */
#include "levels/level1/second_half.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "game/velmora.h"

namespace velmora {

using engine::Clip;
using S = SoundController_Velmora;

// The fields are registered by address under the names given here, so they have to remain members
// of this object.
Step1A_Velmora::Step1A_Velmora() : CareLevel(kSecondHalfColumn) {
  extraFields.flag("randomComplete", &randomComplete)
      .integer("randomCount", &randomCount)
      .integer("bathCount", &bathCount)
      .flag("inBath", &inBath)
      .integer("eatCount", &eatCount)
      .integer("playCount", &playCount)
      .integer("timeCounter2", &countdown.timeCounter2)
      .integer("timeCounter3", &countdown.timeCounter3);
}

void Step1A_Velmora::initExtra() {
  // Clamping keeps a stored frame inside the bar: 0 becomes 1, and a value past the end becomes
  // the last frame.
  gameBar().stopAt(std::clamp(Velmora::barFrame, 1, gameBar().frames()));
  // showHintRandom removes each entry as it draws it, so the list has to be filled again for a new
  // run.
  hintArray = {"baby", "bee"};
}

void Step1A_Velmora::setInitState() {
  // Both figures start on "blank" as well as hidden, because doorTap finds her by label and not by
  // visibility.
  for (const char* name : {"baby_floor", "baby_tired"}) {
    Clip& c = clip(name);
    c.stopAt("blank");
    c.setShown(false);
    c.setChildrenTakePresses(false);
  }
  clip("bee").setChildrenTakePresses(false);
  clip("nuts").setShown(false);
  clip("nuts").setChildrenTakePresses(false);
  child("digiClock").setShown(false);
  child("digiTime").setShown(false);
  // Zones start closed. showHand, doorTap and attachDragObject open them when a request needs
  // them, so a tap ahead of its request finds nothing.
  for (const char* z :
       {"hitNuts", "hitBall", "hitBee", "hitBed", "hitJug", "hitGlass", "hitBath"}) {
    zone(z, false);
    clip(z).setChildrenTakePresses(false);
  }
}

// Tick

void Step1A_Velmora::tickBeforeGate() {
  // carryBack sets busy when the level ends; it is released once the levelUp clip stands on frame
  // 5.
  if (clip("levelUp").frame() == 5) busy = false;
}

void Step1A_Velmora::tickCountdown() {
  if (bathroomCountdown(countdown)) offerBathroomDoor();
}

// She wins tired only after the third visit.
bool Step1A_Velmora::atWinningPose() const {
  // carryBack leaves her on "tired" after the second visit too, so the pose alone cannot tell the
  // ending from the middle of the level.
  return CareLevel::atWinningPose() && bathCount == 3;
}

// Her sounds are no longer cut once the level has ended.
bool Step1A_Velmora::heldBabyMatches(const std::string& copyName) const {
  return !endLevel && CareLevel::heldBabyMatches(copyName);
}

void Step1A_Velmora::timersBeforeFirstRequest() {
  // The tired whine goes on only while she is tired or just out of the bathroom.
  Clip& baby = clip("baby");
  Clip& tired = clip("baby_tired");
  const std::string& tl = tired.label();
  // A hidden figure's label is ignored, since it may be left over from an earlier scene.
  // "come_out" and "sob" count as tired here, so the whine carries on through them.
  if ((baby.shown() && baby.label() != "tired") ||
      (tired.shown() && tl != "tired" && tl != "come_out" && tl != "sob"))
    Velmora::sounds().stopSound(S::SOUND_TIRED);
}

void Step1A_Velmora::levelTimers() {
  Clip& baby = clip("baby");
  // The third stomach ache, 15 ticks after the glass is drunk.
  if (hintCount >= 15 && randomCount == -1 && baby.shown()) {
    // randomCount of -1 is the mark left by the clip of the emptied glass, which also zeroes
    // hintCount so that the 15 ticks start there. Putting it back to 0 makes the ache start once.
    hintCount = 0;
    randomCount = 0;
    baby.stopAt("pain");
    stopSounds({S::SOUND_CRY, S::SOUND_WATCH, S::SOUND_SOB, S::SOUND_TENSED, S::SOUND_NO,
                S::SOUND_CLAP, S::SOUND_LAUGH, S::SOUND_PAIN});
    playEffects("stomach");
  }
}

// Requests

void Step1A_Velmora::askForBed() {
  mirrorBubbleAt(kBedBubble.x, kBedBubble.y);
  showHint("bed");
}

// Draws the next request without repeats. It is called after the nuts, after the first visit and
// after the second: the first two calls use up "baby" and "bee", and the third finds the list
// empty, sets randomComplete and asks for water.
void Step1A_Velmora::showHintRandom() {
  if (hintArray.empty()) {
    randomComplete = true;
    showHint("water");
    return;
  }
  size_t index = static_cast<size_t>(std::floor(engine::random() * hintArray.size()));
  // With two entries a draw of 0.5 gives index 1. A draw of exactly 1.0 would give 2, one past the
  // end, and is pulled back to 1.
  if (index >= hintArray.size()) index = hintArray.size() - 1;
  std::string label = hintArray[index];
  hintArray.erase(hintArray.begin() + static_cast<long>(index));
  showHint(label);
}

// The second and third visits come out through the come-out clip, tired, then sobbing.
void Step1A_Velmora::comeOutDone() {
  // The first visit uses the pose "normal_come_out" and needs no follow-up here.
  if (bathCount != 2 && bathCount != 3) return;
  playEffects("tired");
  clip("baby_tired").stopAt(bathCount == 2 ? "tired" : "sob");
}

void Step1A_Velmora::showHand() {
  const std::string& request = inner();
  if (request == "nuts") {
    pointHand("nutsA");
    zone("hitNuts", true);
  } else if (hasPart(request, "bathroom")) {
    pointHand("bathroom");
    zone("hitBath", true);
    // The door clip is opened along with its zone because clickActivity accepts a press on either
    // name.
    zone("bathroom", true);
  } else if (request == "bed") {
    pointHand("bathroom1");
    // After a visit she stands in baby_tired, so that figure itself is what gets picked up.
    zone("baby_tired", true);
  } else if (request == "water") {
    pointHand("jug");
    zone("hitJug", true);
  } else if (request == "glass") {
    pointHand("glass");
    zone("hitGlass", true);
  } else if (request == "bee") {
    // No zone opens yet: hitBee is a drop target and opens in attachDragObject once she has been
    // lifted.
    pointHand("bee1");
  }
}

// Taps

void Step1A_Velmora::clickActivity(const std::string& name) {
  // A tap counts only when the pressed name, the request and the hand's place agree, and never
  // while something is being dragged.
  if (dragObject || !canAct()) return;
  const std::string& request = inner();
  if (name == "hitNuts" && request == "nuts" && handAt("nutsA")) {
    zone("nuts1", false);
    hideRequest();
    clip("baby").stopAt("open_jar");
    stopActionSounds();
    clip("nuts1").stopAt(2);
    inActivity = true;
    scored("hitNuts");
  } else if (name == "hitJug" && request == "water" && handAt("jug")) {
    stopActionSounds();
    Clip& water = clip("water");
    water.stopAt(2);
    water.childAs<Clip>("w1").playFrom(2);
    hideRequest();
    water.setTakesPresses(false);
    inActivity = true;
    scored("hitJug");
  } else if ((name == "hitBath" || name == "bathroom") && request == "bathroom" &&
             handAt("bathroom")) {
    doorTap();
  }
}

// The door: opened for the carry in, and again to let her out. Scored once a tap.
void Step1A_Velmora::doorTap() {
  zone("hitBath", false);
  Clip& door = clip("bathroom");
  if (door.frame() == 1) playEffects("door");
  door.stopAt(2);
  door.setTakesPresses(false);
  stopSounds({S::SOUND_FLUSH, S::SOUND_TIRED});
  hand().setShown(false);
  // Finds where she is by the first figure not on "blank", in the order floor, rocker, bed, and
  // points the hand there for the pick-up. With all three blank no hand is placed.
  if (clip("baby_floor").label() != "blank") {
    pointHand("ball1");
    zone("hitBall", true);
  } else if (clip("bee").label() != "blank") {
    pointHand("bee2");
    zone("hitBee", true);
  } else if (clip("baby").label() != "blank") {
    pointHand("bed");
  }
  if (inBath) {
    inBath = false;
    door.stopAt(2);
    playEffects("door");
    clip("bathShadow").stopAt(1);
    Clip& tired = clip("baby_tired");
    tired.setShown(true);
    // carryIn has already counted this visit, so 1 means the first time out; 2 and 3 share
    // "come_out" and are told apart later in comeOutDone.
    tired.stopAt(bathCount == 1 ? "normal_come_out" : "come_out");
    tired.childAs<Clip>("baby").playFrom(2);
  }
  scored(nullptr);
}

// Pick-up

void Step1A_Velmora::attachDragObject(engine::Node* pressed) {
  const std::string& name = str;
  const std::string& request = inner();
  auto* pressedClip = dynamic_cast<Clip*>(pressed);
  Clip* copy = nullptr;
  Clip* prop = nullptr;
  if (hasPart(name, "baby") && canAct() && (request == "bee" || request == "baby")) {
    copy = &clip("Dbaby");
    prop = pressedClip;
  } else if (hasPart(name, "baby") && request == "bed" && canAct()) {
    // The copy matches her state on leaving the bathroom: visit 1 gives Dbaby, 2 gives Dbaby_tired
    // and 3 gives Dbaby_sob.
    copy = &clip(bathCount <= 1 ? "Dbaby" : bathCount == 2 ? "Dbaby_tired" : "Dbaby_sob");
    Velmora::sounds().stopSound(S::SOUND_TIRED);
    prop = pressedClip;
  } else if (name == "baby" && request == "bathroom" && clip("bathroom").frame() == 2) {
    copy = &clip("Dbaby_pain");
    prop = &clip("baby");
  } else if (name == "hitBee" && hasPart(request, "bathroom")) {
    // The press lands on a zone here, so the prop is the figure she sits in and not the pressed
    // node.
    copy = &clip("Dbaby_pain");
    prop = &clip("bee");
  } else if (name == "hitBall" && hasPart(request, "bathroom")) {
    copy = &clip("Dbaby_pain");
    prop = &clip("baby_floor");
  } else if (name == "hitGlass" && canAct() && request == "glass") {
    copy = &clip("Dglass");
    prop = &clip("water");
  } else if (!hasPart(name, "baby") && !hasPart(name, "instance")) {
    // For example, "ball" leads to "Dball". If there is no such child, or the pressed node is not
    // a Clip, the check below ends the pick-up.
    copy = findAs<Clip>("D" + name);
    prop = pressedClip;
  }
  if (!copy || !prop) return;
  takeUp(*copy, prop);
  const std::string& c = copy->name();
  if (c == "Dbaby" && canAct()) {
    if (request == "bee") {
      zone("hitBee", true);
      // The bubble returns to frame 1 while she is carried. dropRules therefore checks the hand's
      // place for her drops, where the ball and the glass are checked with canAct().
      bubble().stopAt(1);
      pointHand("bee");
    } else if (request == "baby") {
      zone("hitBall", true);
      bubble().stopAt(1);
      pointHand("ball");
    } else if (request == "bed") {
      zone("hitBed", true);
      bubble().stopAt(1);
      pointHand("bed");
    }
  } else if ((c == "Dbaby_tired" || c == "Dbaby_sob") && request == "bed" && canAct()) {
    zone("hitBed", true);
    bubble().stopAt(1);
    pointHand("bed");
  } else if (c == "Dbaby_pain" && hasPart(request, "bathroom") && canAct()) {
    zone("hitBall", false);
    zone("hitBee", false);
    zone("hitBath", true);
    bubble().stopAt(1);
    pointHand("bathroom");
    clip("bathroom").stopAt(2);
  } else if (c == "Dglass") {
    hand().stopAt(1);
    clip("water").stopAt(4);
  } else if (c == "Dball" && request == "ball") {
    zone("hitBall", true);
  }
  markTaken(*prop);
}

void Step1A_Velmora::markTaken(Clip& prop) {
  if (prop.name() == "bee") {
    prop.stopAt("blank");  // the rocker stays in view
    prop.setTakesPresses(false);
  } else if (prop.name() == "water") {
    prop.stopAt(4);
    prop.setTakesPresses(false);
  } else {
    CareLevel::markTaken(prop);
  }
}

// Drops

bool Step1A_Velmora::dropRules() {
  Clip& copy = *dragObject;
  const std::string& c = copy.name();
  const std::string& request = inner();
  if (c == "Dbaby" || c == "Dbaby_tired" || c == "Dbaby_sob") {
    if (request == "bee" && handAt("bee") && meets(copy, child("hitBee"))) {
      Clip& baby = clip("baby");
      // Hiding her is not enough: a label other than "blank" would make doorTap point at the bed
      // while she is on the rocker.
      baby.stopAt("blank");
      baby.setShown(false);
      Clip& bee = clip("bee");
      bee.setShown(true);
      bee.stopAt("baby_play");
      closeRequest();
      stopActionSounds();
      playEffects("rocker");
      inActivity = true;
      removeDragObject();
      scored("hitBee");
    } else if (request == "baby" && handAt("ball") && meets(copy, child("hitBall"))) {
      Clip& baby = clip("baby");
      baby.stopAt("blank");
      baby.setShown(false);
      Clip& floor = clip("baby_floor");
      floor.setShown(true);
      floor.stopAt("normal");
      floor.setTakesPresses(false);
      stopActionSounds();
      closeRequest();
      hand().setShown(false);
      bubble().moveTo(556, 261.4);
      removeDragObject();
      scored("hitBall");
      // The floor scene has two steps. Setting her down leads straight to the request for the
      // ball, without another draw from hintArray.
      showHint("ball");
    } else if (request == "bed" && handAt("bed") && meets(copy, child("hitBed"))) {
      carryBack();
    }
  } else if (c == "Dbaby_pain") {
    if (hasPart(request, "bathroom") && handAt("bathroom") && meets(copy, child("hitBath")))
      carryIn();
  } else if (c == "Dball") {
    if (request == "ball" && canAct() && meets(copy, child("hitBall"))) {
      Clip& floor = clip("baby_floor");
      floor.setShown(true);
      floor.stopAt("ball");
      stopActionSounds();
      closeRequest();
      removeDragObject();
      scored("hitBall");
    }
  } else if (c == "Dglass") {
    // The glass is given to her on the bed, so it shares the target hitBed with the bed request.
    if (request == "glass" && canAct() && meets(copy, child("hitBed"))) {
      Clip& baby = clip("baby");
      baby.setShown(true);
      baby.stopAt("water");
      stopActionSounds();
      playEffects("drink");
      closeRequest();
      removeDragObject();
      scored("hitBed");
    }
  }
  // The result is false for accepted drops too; what marks those is that removeDragObject has been
  // called.
  return false;
}

void Step1A_Velmora::carryIn() {
  hintCount = 0;
  zone("hitBath", false);
  // Raised on the way in, so that doorTap, comeOutDone and carryBack all see the number of the
  // current visit, from 1 to 3.
  ++bathCount;
  bubble().stopAt(1);
  bubble().setShown(false);
  hand().setShown(false);
  clip("bathroom").stopAt(1);
  child("digiTime").setShown(true);
  child("digiClock").setShown(true);
  playEffects("closeDoor");
  playEffects("flush");
  clip("bathShadow").stopAt(2);
  clip("baby_tired").setShown(true);
  // Gives the next door tap its second meaning: doorTap lets her out and clears the flag.
  inBath = true;
  stopActionSounds();
  playEffects("closeDoor");
  removeDragObject();
  scored(nullptr);
}

void Step1A_Velmora::carryBack() {
  hintCount = 0;
  zone("hitBed", false);
  closeRequest();
  clip("bathroom").stopAt(1);
  playEffects("closeDoor");
  Clip& baby = clip("baby");
  baby.setShown(true);
  // Visits 1 and 2 lead on to another request. Visit 3 skips this and ends the level below.
  if (bathCount == 1 || bathCount == 2) {
    baby.stopAt(bathCount == 1 ? "normal" : "tired");
    unmirrorBubbleAt(336.3, 250.75);
    showHintRandom();
  }
  baby.setTakesPresses(true);
  stopActionSounds();
  stopSounds({S::SOUND_TIRED, S::SOUND_PAIN});
  removeDragObject();
  if (bathCount == 3) {
    baby.stopAt("tired");
    // Has to come after the stopSounds call above, which would otherwise silence this whine at
    // once.
    playEffects("tired");
    endLevel = true;
    busy = true;
  }
  scored(nullptr);
}

bool Step1A_Velmora::neverFliesBack(const Clip& copy) const {
  return hasPart(copy.name(), "Dbaby");
}

std::optional<engine::Point> Step1A_Velmora::flyBackPoint(const Clip& prop) const {
  // The prop is the whole jug clip, so the glass gets a landing point of its own. Other props give
  // no point here.
  if (prop.name() == "water") return engine::Point{573.2, 217};
  return std::nullopt;
}

void Step1A_Velmora::restoreProp(Clip& prop) {
  if (prop.name() == "water") {
    prop.stopAt(2);  // the glass poured again, ready for another pick-up
    // Goes straight to frame 85, where the tap on the jug plays the pouring from frame 2.
    prop.childAs<Clip>("w1").stopAt(85);
    return;
  }
  CareLevel::restoreProp(prop);
}

void Step1A_Velmora::afterFlyBack(Clip& prop, Clip&) {
  if (prop.name() == "water") {
    // The pick-up sent the hand back to frame 1, so it has to be pointed at the glass again for
    // another try.
    pointHand("glass");
    zone("hitGlass", true);
  }
  // attachDragObject opened this zone as the ball's target; it closes until the ball is lifted
  // again.
  if (prop.name() == "ball" && inner() == "ball") zone("hitBall", false);
}

void Step1A_Velmora::wrongDropMood() {
  static const auto baby = wrongDropLadder("baby"), floor = wrongDropLadder("baby_floor");
  wrongDropStep(baby);
  wrongDropStep(floor);
}

void Step1A_Velmora::idleAtT1() {
  static const MoodStep steps[] = {{"baby", "normal", "watch", -1, "watch"},
                                   {"baby_floor", "normal", "watch", -1, "watch"}};
  applyFirst(steps);
}

void Step1A_Velmora::idleAtT2() {
  // Built once, on the first call. The steps for the bed figure stand before those for the floor.
  static const auto steps = joinSteps(idleLadder("baby"), idleLadder("baby_floor"));
  applyFirst(steps);
}

}  // namespace velmora
