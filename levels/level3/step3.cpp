/*
 * Drives a visit to the doctor as two request channels side by side: the label inside the doctor's
 * bubble and the label inside the baby's own bubble. The timers move the story on when the shared
 * hintCount is high enough and the clips are in the right pose, and the doctor's next request
 * waits in nextAction until his talk delivers it. Showing a request points the hand and opens a
 * hit zone; the player then either drags a copy of a prop to a zone or taps a zone or prop. Clip
 * labels, frame numbers and the hand's place are the real state here, so changing a pose or a
 * label in one step can block a later one.
 */
#include "levels/level3/step3.h"

#include "engine/stage.h"
#include "game/pointer.h"
#include "game/velmora.h"

namespace velmora {

using engine::Clip;
using S = SoundController_Velmora;

Step3_Velmora::Step3_Velmora() : CareLevel(kLevel3Column) {
  extraFields.text("nextAction", &nextAction)
      .flag("startHintB", &startHintB)
      .integer("responseTime1", &responseTime1)
      .integer("noCount", &noCount)
      .flag("flag", &flag)
      .integer("cryCount", &cryCount)
      .integer("playCount", &playCount)
      .integer("loopCnt", &loopCnt)
      .integer("rubCount", &rubCount)
      .flag("inBath", &inBath);
}

// The hint is blanked as well as hidden because babyRequest() reads its label whether or not the
// bubble is shown. Hidden alone, the old request would still match in the drop and tap rules.
void Step3_Velmora::closeBabyRequest() {
  babyBubble().childAs<Clip>("hint").stopAt("blank");
  babyBubble().setShown(false);
}

// Only the name is stored here; the bubble does not change yet. A second call during a talk
// replaces the waiting name without restarting the talk.
void Step3_Velmora::doctorSays(const std::string& request) {
  nextAction = request;
  doctorTo("talk");
}

void Step3_Velmora::doctorTo(const char* label) {
  Clip& doctor = clip("doctor");
  if (doctor.label() != label) doctor.stopAt(label);  // a talk under way runs on
}

// The animation is looked up inside the baby's current contents on each call. Null means that
// baby1 or the animation is not there, so callers test the result before using it.
Clip* Step3_Velmora::stethoscopeAnim() const {
  auto* body = clip("baby").findAs<engine::Container>("baby1");
  return body ? body->findAs<Clip>("stethoscope_anim") : nullptr;
}

// Start

void Step3_Velmora::setInitState() {
  showPointer();
  busy = false;
  child("digiTime").setShown(false);
  child("digiClock").setShown(false);
  clip("baby").stopAt("sob_pain");
  playEffects("sob");
  Clip& popup = clip("notepad1");
  popup.setShown(false);
  popup.setTakesPresses(false);
  bubble().setShown(false);
  babyBubble().setShown(false);
  inActivity = true;  // no idle mood until the rattle
  // All the zones start closed and are opened one at a time by the step that needs them. Picking
  // up the stethoscope, for example, opens point 1 or point 11, and each point used then opens the
  // next.
  for (const char* z : {"hitBaby", "hitBaby2", "hitBath", "hitInjection", "hitStethoscope1",
                        "hitStethoscope2", "hitStethoscope3", "hitStethoscope4", "hitStethoscope11",
                        "hitStethoscope12", "hitStethoscope13", "hitStethoscope14"}) {
    zone(z, false);
    clip(z).setChildrenTakePresses(false);
  }
  Clip& tired = clip("baby_tired");
  tired.stopAt("blank");
  tired.setShown(false);
  clip("doctor").stopAt("come");
  Clip& bar = gameBar();
  // The capture refers to the bar clip itself, not to the local name, so it is still valid after
  // this function returns, for as long as the clip exists.
  bar.onFrame(100, [&bar] { bar.stop(); });
}

// Bubbles

void Step3_Velmora::showHintB(const std::string& label) {
  // The request is named on the inner hint, while babyCanAct() looks at the label of the outer
  // bubble. A request can therefore be named before it can be answered, and rules that need both
  // test both.
  Clip& b = babyBubble();
  b.setShown(true);
  b.playFrom(2);
  b.childAs<Clip>("hint").stopAt(label);
}

// The hand is more than a hint: babyTap() accepts a tap only when the hand is at the expected
// place, so a wrong target here makes the request impossible to answer. The exact names baby2,
// baby3 and baby7 must be tested before the general "baby" test, which would otherwise send them
// to baby3 instead of babyDress.
void Step3_Velmora::showHand() {
  const std::string& request = inner();
  if (request == "torch") {
    // Frame 1 means the prop is still in its place, as markTaken() moves a taken torch on to frame
    // 2 if it has one.
    if (clip("torch").frame() == 1) pointHand("torch");
  } else if (request == "baby2" || request == "baby3" || request == "baby7") {
    pointHand("babyDress");
    zone("hitBaby", true);
  } else if (hasPart(request, "baby")) {
    pointHand("baby3");
    zone("hitBaby", true);
  } else if (request == "stethoscope") {
    if (clip("stethoscope").frame() == 1) {
      pointHand("stethoscope");
      zone("stethoscope", true);
    } else if (holds("Dstethoscope")) {
      // This covers a stethoscope picked up before the doctor asked for it. attachDragObject()
      // prepares the pose and the first point only if the request is already there, so the same
      // work is done here once the request arrives.
      stopSixSounds();
      Clip& baby = clip("baby");
      if (baby.label() == "cry_sleep") {
        baby.stopAt("stethoscope_sleep");
        zone("hitStethoscope1", true);
      } else if (baby.label() == "tense") {
        baby.stopAt("stethoscope");
        zone("hitStethoscope11", true);
      }
    }
  } else if (request == "syrup" || request == "syrup1") {
    pointHand("syrup33");
  } else if (request == "spoon") {
    // The second tap on the syrup puts the spoon at frame 2, and markTaken() moves it to 3, so the
    // hand points at it only between those two steps.
    if (clip("spoon").frame() == 2) pointHand("Sspoon");
  } else if (request == "notepad") {
    pointHand("notepad");
  } else if (request == "bandage" && bubble().shown() && canAct()) {
    // With the bandage in its place the hand shows the bandage; once it is held, the hand shows
    // where it goes. While it is flying back neither test holds and the hand is left alone.
    if (clip("bandage").frame() == 1)
      pointHand("bandage");
    else if (holds("Dbandage"))
      pointHand("injection");
  }
}

// The baby's counterpart of showHand(). For "baby" and "baby2" the opened zone is the very thing
// to press: attachDragObject() knows the baby by the zone names hitBaby and hitBaby2, not by her
// clip.
void Step3_Velmora::showHandB() {
  const std::string& request = babyRequest();
  if (request == "rattle") {
    if (clip("rattle").frame() == 1) pointHand("rattle");
  } else if (request == "bathroom") {
    pointHand("bath2");
    zone("hitBath", true);
    clip("hitBath").setChildrenTakePresses(false);
  } else if (request == "baby") {
    pointHand("baby3");
    zone("hitBaby", true);
  } else if (request == "baby2") {
    pointHand("baby4");
    zone("hitBaby2", true);
  } else if (request == "toy") {
    pointHand("toy33");
  }
}

// The end: the popup's last frame sets `endLevel`, the final laugh calls this once.
void Step3_Velmora::endLevel1() {
  // levelup is set at the end of this method, so a repeated call leaves at once and does not start
  // the bar again.
  if (levelup) return;
  bighand().setShown(false);
  isClickable = true;
  blankRequest();
  bubble().setShown(false);
  babyBubble().setShown(false);
  hand().setShown(false);
  // The bar plays on by itself and holds at 100 (its frame script, setInitState).
  Clip& bar = gameBar();
  // From frame 40 the bar goes on at 41. At 100 it must not be started, since 101 lies beyond the
  // frame whose script stops it.
  if (bar.frame() < 100) bar.playFrom(bar.frame() + 1);
  levelup = true;
}

// Tick

void Step3_Velmora::tickCountdown() {
  // Nothing happens until the countdown reports true. Clearing inBath, moving the hand to bath2
  // and opening the zone are then all needed, because doorTaps() checks the first two and the zone
  // receives the tap.
  if (!bathroomCountdown(countdown, true)) return;  // this level keeps the clock's last text
  inBath = false;
  pointHand("bath2");
  zone("hitBath", true);
}

void Step3_Velmora::afterEndOfLevel() {
  // The prescription popup waits 5 ticks, on the counter the end delay also uses.
  auto* popup = clip("notepad1").findAs<Clip>("notepad");
  if (popup && popup->label() == "popupShown") {
    // The counter is not cleared here, so its starting value matters: from 0 the popup moves on at
    // the fifth call, from 2 at the third.
    if (++timeCounter1 >= 5) popup->playFrom("fr_up");
  }
}

// The test comes before the increment. From 0 the doctor's patience runs out on the 121st counted
// call; the counter then goes to 0 and straight on to 1, so later rounds take 120 calls. The round
// restarts even if he was not in his normal pose and did not turn angry.
void Step3_Velmora::afterBabyReaction() {
  if (busy || inActivity) return;
  if (responseTime1 == 120) {
    Clip& doctor = clip("doctor");
    if (doctor.shown() && doctor.label() == "normal") doctor.stopAt("angry");
    responseTime1 = 0;
  }
  ++responseTime1;
}

void Step3_Velmora::afterControls() {
  if (clip("baby").label() == "rub_hand") {
    bighand().setShown(false);
    showPointer();
  }
}

// The steps share hintCount, so a step that sets it to 0 also keeps the later steps from firing in
// the same pass. Moving a step or dropping its reset can make two of them run together.
void Step3_Velmora::levelTimers() {
  Clip& doctor = clip("doctor");
  Clip& baby = clip("baby");
  const std::string& request = inner();
  // 1. The doctor's first talk.
  if (hintCount >= 20 && !startHint && !busy) {
    startHint = true;
    hintCount = 0;
    doctorSays("talk");
  }
  // 2. The greeting is over.
  if (hintCount >= 30 && startHint && bubble().shown() && request == "talk") {
    hintCount = 0;
    doctor.stopAt("normal");
    // The bubble is hidden but not blanked. Step 3 knows the greeting is over by finding "talk"
    // still inside a hidden bubble, and it waits for another 15 counts.
    bubble().setShown(false);
  }
  // 3. The baby's first request.
  if (hintCount >= 15 && !startHintB && startHint && !bubble().shown() && request == "talk" &&
      !babyBubble().shown()) {
    hintCount = 0;
    startHintB = true;
    doctor.stopAt("normal");
    showHintB("rattle");
  }
  // 4 and 5. After the doctor's two waits.
  if (hintCount >= 30 && nextAction == "stethoscope1" && bubble().shown() && canAct()) {
    hintCount = responseTime = 0;
    bubble().setShown(false);
    // doctorSays() overwrites nextAction, which makes the condition above false and keeps this
    // step from repeating.
    doctorSays("baby3");
  }
  if (hintCount >= 30 && nextAction == "fr_instruction" && bubble().shown() && canAct()) {
    hintCount = responseTime = 0;
    doctorSays("notepad");
    baby.stopAt("normal");
  }
  // 6. A stethoscope series is done.
  Clip* anim = stethoscopeAnim();
  // Frame 5 is set by the tap on the last point, hitStethoscope4 or hitStethoscope14. That tap
  // also hides the bubble and zeroes hintCount, so the series ends only after 30 further counts.
  if (hintCount >= 30 && !bubble().shown() && anim && anim->frame() == 5) {
    hintCount = 0;
    blankRequest();
    if (baby.label() == "stethoscope_sleep") {
      anim->setShown(false);
      anim->setTakesPresses(false);
      doctorSays("baby4");
    } else if (baby.label() == "stethoscope") {
      // normal1 is the pose step 7 looks for. With hintCount just zeroed, the stomach ache cannot
      // start until it has climbed to 30 again.
      baby.stopAt("normal1");
      doctor.stopAt("normal");
    }
    stopSounds({S::SOUND_STETHOSCOPE, S::SOUND_STOMACH});
    Clip& stetho = clip("stethoscope");
    // The held copy was removed when it was dropped on the first point and did not fly back, so
    // the prop is returned to its place here.
    stetho.stopAt(1);
    stetho.setTakesPresses(false);
  }
  // 7. The stomach ache.
  if (hintCount >= 30 && !bubble().shown() && nextAction == "stethoscope" &&
      baby.label() == "normal1") {
    // nextAction still holds "stethoscope" from the seated examination. Clearing it marks that
    // request as used up.
    nextAction.clear();
    blankRequest();
    baby.stopAt("tense_pain");
    stopSounds(params().heldBabySounds);
    playEffects("stomach");
    doctor.stopAt("normal");
  }
  // 8. Back on the couch.
  if (hintCount >= 30 && hand().label() == "bed" && !hand().shown()) {
    hintCount = 0;
    // Taking the hand off "bed" ends the condition, which was left standing by the drop that
    // brought her back to the couch.
    hand().stopAt(1);
    doctorSays("baby6");
  }
}

// Presses

bool Step3_Velmora::pickUpAllowed() const {
  // flag goes down when the spoon is given, and also when the final rub first touches her, which
  // raises it again at the third touch. While it is down nothing can be picked up.
  return flag && !(canAct() && inner() == "rub_hand");
}

// Chooses a pair, the copy to carry and the prop it stands for, and then prepares the target. For
// the baby the pressed node is a zone, so her clip is named explicitly. If either half is missing,
// the press has no effect.
void Step3_Velmora::attachDragObject(engine::Node* pressed) {
  const std::string& name = str;
  const std::string& request = inner();
  Clip* copy = nullptr;
  Clip* prop = nullptr;
  if (name == "hitBaby" && babyRequest() == "baby" && babyCanAct()) {
    copy = &clip("Dbaby1");
    prop = &clip("baby");
  } else if (name == "hitBaby2" && babyRequest() == "baby2" && babyCanAct()) {
    copy = &clip("Dbaby");
    prop = &clip("baby_tired");
  } else if (name == "injection" && request == "injection1" && canAct()) {
    copy = &clip("Dinjection");
    prop = &clip("injection");
    hand().setShown(false);
  } else if (name != "injection" && name != "baby" && name != "baby1" &&
             clip("syrup").frame() != 3) {
    // A press on "torch" finds "Dtorch"; a name without such a copy gives null. A prop is taken up
    // whether or not it was asked for, and the request only decides if the hand is hidden. Nothing
    // is taken this way while the syrup is at frame 3, pouring.
    copy = findAs<Clip>("D" + name);
    prop = dynamic_cast<Clip*>(pressed);
    if (copy && (request == name || babyRequest() == name)) hand().setShown(false);
  }
  if (!copy || !prop) return;
  takeUp(*copy, prop);
  clip("tool").setX(-300);
  const std::string& c = copy->name();
  if (c == "Dbaby1") {
    // The drop into the bathroom tests both the hand at bath2 and the hitBath zone, so both are
    // set as soon as she is lifted. Her bubble is hidden with its label kept, because the drop
    // also needs "baby" there.
    pointHand("bath2");
    zone("hitBath", true);
    zone("hitBaby", false);
    babyBubble().setShown(false);
  } else if (c == "Dbaby") {
    zone("hitBaby2", false);
    pointHand("bed");
    zone("hitBaby", true);
    zone("hitBath", false);
    unmirrorBubbleB(420.7, 230.95);
  } else if (c == "Dstethoscope" && request == "stethoscope") {
    stopSixSounds();
    Clip& baby = clip("baby");
    if (baby.label() == "cry_sleep") {
      baby.stopAt("stethoscope_sleep");
      zone("hitStethoscope1", true);
    } else {
      baby.stopAt("stethoscope");
      zone("hitStethoscope11", true);
    }
  } else if (c == "Dinjection" && request == "injection1") {
    pointHand("injection");
    zone("hitInjection", true);
  } else if (c == "Dspoon" && request == "spoon") {
    // The carried spoon shows its second frame only when the doctor asked for it. The drop puts
    // the copy back to frame 1 for the next time.
    copy->stopAt(2);
  } else if ((c == "Dtoy" && babyRequest() == "toy") ||
             (c == "Drattle" && babyRequest() == "rattle")) {
    zone("hitBaby", true);
  } else if (c == "Dtorch" && request == "torch") {
    pointHand("baby3");
  } else if (c == "Dbandage" && request == "bandage") {
    pointHand("injection");
    zone("hitInjection", true);
  }
  markTaken(*prop);
}

void Step3_Velmora::unmirrorBubbleB(double x, double y) {
  Clip& b = babyBubble();
  if (b.scaleX() < 0) b.setScaleX(1);
  b.moveTo(x, y);
  b.setShown(false);
}

// The baby's pose is saved in prevLabel before she is blanked; the other way round, "blank" would
// be saved. The injection and the spoon have frames of their own for being taken, 4 and 3, while
// other props use frame 2. A prop with a single frame stays as it looks but no longer takes
// presses.
void Step3_Velmora::markTaken(Clip& prop) {
  if (prop.name() == "baby") {
    prevLabel = prop.label();
    prop.stopAt("blank");
    prop.setShown(false);
  } else if (prop.name() == "injection" && inner() == "injection1") {
    prop.stopAt(4);
  } else if (prop.name() == "spoon") {
    prop.stopAt(3);
  } else if (prop.frames() >= 2) {
    prop.stopAt(2);
  }
  prop.setTakesPresses(false);
}

// A row holds the copies it accepts, the doctor's requests it answers, a further test and the
// effect. An empty request list leaves the choice to the test, which then reads the baby's bubble.
// The two rows for the carried baby exclude each other through "baby" and "baby2".
bool Step3_Velmora::dropRules() {
  Clip& held = *dragObject;
  Clip& baby = clip("baby");
  auto hits = [this](Clip& copy, const char* zoneName) { return meets(copy, child(zoneName)); };
  auto done = [this] {
    removeDragObject();
    scored();
  };
  // The stethoscope goes on point 1 with her lying, on point 11 with her seated.
  auto lying = [&](Clip& c) {
    return baby.label() == "stethoscope_sleep" && hits(c, "hitStethoscope1");
  };
  auto seated = [&](Clip& c) {
    return baby.label() == "stethoscope" && hits(c, "hitStethoscope11");
  };
  const DropRow rows[] = {
      {{"Drattle"},
       {},  // the baby's bubble asks for it
       [&](Clip& c) { return babyRequest() == "rattle" && babyCanAct() && hits(c, "hitBaby"); },
       [&] {
         baby.setShown(true);
         baby.stopAt("rattle");
         clip("doctor").stopAt("normal");
         handDown();
         closeBabyRequest();
         stopSixSounds();
         playEffects("rattle");
         done();
       }},
      {{"Dtorch"},
       {"torch"},
       [&](Clip& c) { return canAct() && hits(c, "hitBaby"); },
       [&] {
         baby.setShown(true);
         baby.stopAt("torch");
         clip("doctor").stopAt("write");
         handDown();
         blankRequest();
         bubble().setShown(false);
         stopSixSounds();
         done();
       }},
      {{"Dstethoscope"},
       {"stethoscope"},
       [&](Clip& c) { return canAct() && (lying(c) || seated(c)); },
       [&] {
         // Worked out before any zone changes, since lying() tests the copy against
         // hitStethoscope1, which is closed on the next line.
         bool onBack = lying(held);
         zone(onBack ? "hitStethoscope1" : "hitStethoscope11", false);
         zone(onBack ? "hitStethoscope2" : "hitStethoscope12", true);
         stopSixSounds();
         playEffects(onBack ? "stethoStomach" : "stethoscope");
         // clickActivity() accepts the remaining points only while that label is there, so
         // blanking it would end the series after its first point.
         bubble().setShown(false);  // its label stays "stethoscope"
         if (Clip* anim = stethoscopeAnim()) anim->stopAt(2);
         clip("doctor").stopAt("write");
         handDown();
         done();
       }},
      {{"Dbaby1", "Dbaby"},
       {},  // into the bathroom, as her bubble asks
       [&](Clip& c) { return babyRequest() == "baby" && handAt("bath2") && hits(c, "hitBath"); },
       [&] {
         zone("hitBath", false);
         hintCount = 0;
         clip("doctor").stopAt("normal");
         handDown();
         // "baby" stays in the hidden bubble for the whole bathroom visit. doorTaps() needs it to
         // let her out again.
         babyBubble().setShown(false);
         clip("bathroom").stopAt(1);
         child("digiClock").setShown(true);
         child("digiTime").setShown(true);
         playEffects("doorClose");
         playEffects("flush");
         // Keeps the door shut to taps until tickCountdown() clears it.
         inBath = true;
         stopSixSounds();
         done();
       }},
      {{"Dbaby1", "Dbaby"},
       {},  // back on the couch, as her bubble asks
       [&](Clip& c) { return babyRequest() == "baby2" && handAt("bed") && hits(c, "hitBaby"); },
       [&] {
         hintCount = 0;
         zone("hitBaby", false);
         clip("doctor").stopAt("normal");
         baby.setShown(true);
         baby.stopAt("normal");
         // The hand is hidden but left at "bed". Step 8 of levelTimers() recognises her return by
         // exactly that and then has the doctor speak.
         hand().setShown(false);
         closeBabyRequest();
         clip("bathroom").stopAt(1);
         playEffects("doorClose");
         stopSixSounds();
         done();
       }},
      {{"Dinjection"},
       {"injection1"},
       [&](Clip& c) { return canAct() && baby.label() == "dress_up" && hits(c, "hitInjection"); },
       [&] {
         hintCount = 0;
         blankRequest();
         zone("hitInjection", false);
         bubble().setShown(false);
         hand().stopAt(1);
         baby.stopAt("injection");
         clip("doctor").stopAt("normal");
         stopSixSounds();
         removeDragObject();
         held.stopAt(1);
         scored();
       }},
      {{"Dbandage"},
       {"bandage"},
       [&](Clip& c) { return canAct() && baby.label() == "cry_loop" && hits(c, "hitInjection"); },
       [&] {
         hintCount = 0;
         zone("hitInjection", false);
         bubble().setShown(false);
         hand().setShown(false);
         hand().stopAt(1);
         baby.stopAt("bandage");
         clip("doctor").stopAt("normal");
         stopSixSounds();
         done();
       }},
      {{"Dtoy"},
       {},  // the baby's bubble asks for it
       [&](Clip& c) { return babyRequest() == "toy" && babyCanAct() && hits(c, "hitBaby"); },
       [&] {
         hintCount = 0;
         closeBabyRequest();
         baby.stopAt("toy");
         clip("doctor").stopAt("normal");
         stopSixSounds();
         playEffects("toy");
         done();
       }},
      {{"Dspoon"},
       {"spoon"},
       [&](Clip& c) { return canAct() && hits(c, "hitBaby"); },
       [&] {
         hintCount = 0;
         hideRequest();
         baby.stopAt("syrup");
         // Blocks picking up props and the instrument tooltips from the moment she gets the syrup.
         flag = false;
         clip("doctor").stopAt("write");
         stopSixSounds();
         removeDragObject();
         held.stopAt(1);
         scored();
       }},
  };
  applyFirstDrop(rows, held);
  return false;
}

// Lifting the baby has blanked her clip, and lifting the requested stethoscope has changed her
// pose and opened a point. A flight back would leave those changes standing with nothing in the
// hand. An unrequested stethoscope has changed none of this and may go back.
bool Step3_Velmora::neverFliesBack(const Clip& copy) const {
  const std::string& n = copy.name();
  return n == "Dbaby" || n == "Dbaby1" || (n == "Dstethoscope" && inner() == "stethoscope");
}

// The hand survives a wrong drop only at the listed places. At another one, such as "injection",
// it is hidden, and for the bandage afterFlyBack() then shows it at the prop again.
void Step3_Velmora::wrongDropHand() {
  static const char* kept[] = {"bandage", "torch", "toy33", "rattle",  "baby3",      "babyDress",
                               "syrup33", "bath2", "baby4", "notepad", "stethoscope"};
  for (const char* k : kept)
    if (handAt(k)) return;
  hand().setShown(false);
}

void Step3_Velmora::afterFlyBack(Clip& prop, Clip&) {
  const std::string& n = prop.name();
  const std::string& request = inner();
  bool doctorAsks = canAct();
  if (n == "bandage" && request == "bandage" && doctorAsks) pointHand("bandage");
  if (n == "torch" && request == "torch") pointHand("torch");
  if (n == "rattle" && babyRequest() == "rattle") pointHand("rattle");
  if (n == "toy" && babyRequest() == "toy") pointHand("toy33");
  if (n == "notepad" && request == "notepad") pointHand("notepad");
  if (n == "stethoscope" && request == "stethoscope") pointHand("stethoscope");
  // Undoes the frame markTaken() set: the spoon goes from 3 to 2, where showHand() looks for it,
  // and the injection from 4 to 3. The else belongs to the spoon test alone, not to the hand tests
  // above.
  if (n == "spoon" && request == "spoon")
    prop.stopAt(2);
  else if (n == "injection" && request == "injection1")
    prop.stopAt(3);
}

// The two bubbles are judged separately, so one wrong drop can count for both. On the doctor's
// side, from "normal" with noCount 0, the first mistake gives "no", the second "angry", and
// further ones keep him angry, with barBack(2) each time.
void Step3_Velmora::wrongDropMood() {
  Clip& baby = clip("baby");
  Clip& doctor = clip("doctor");
  if (baby.shown() && babyBubble().shown() && babyCanAct()) {
    static const auto steps = wrongDropLadder("baby");
    // Read before the ladder runs, because the step may move her out of "sob".
    bool atSob = baby.label() == "sob";
    if (wrongDropStep(steps) && atSob) doctor.stopAt("angry");
    if (doctor.label() == "normal")
      doctor.stopAt("watch");
    else if (doctor.label() == "watch")
      doctor.stopAt("normal");
  }
  if (doctor.shown() && bubble().shown() && canAct()) {
    if (doctor.label() == "normal" && noCount == 0) {
      noCount = 1;
      doctor.stopAt("no");
      barBack(2);
    } else if (noCount == 1) {
      noCount = 0;
      doctor.stopAt("angry");
      barBack(2);
    } else if (doctor.label() == "angry") {
      barBack(2);
    }
    if (baby.label() == "normal") {
      baby.stopAt("watch");
      playEffects("watch");
    } else if (baby.label() == "watch") {
      baby.stopAt("normal");
      Velmora::sounds().stopSound(S::SOUND_WATCH);
    }
  }
}

void Step3_Velmora::idleAtT1() {
  static const MoodStep steps[] = {{"baby", "normal", "watch", -1, "watch"}};
  applyFirst(steps);
}

void Step3_Velmora::idleAtT2() {
  static const auto steps = idleLadder("baby");
  // Taken before applyFirst(), which can change the pose being tested.
  bool atSob = clip("baby").shown() && clip("baby").label() == "sob";
  if (applyFirst(steps) && atSob) clip("doctor").stopAt("angry");
}

// Taps

void Step3_Velmora::clickActivity(const std::string& name) {
  if (dragObject) return;
  const std::string& request = inner();
  // A tap on the baby ends here even if babyTap() finds nothing to do. While the doctor is talking
  // it is not passed on, so a request cannot be answered before he has finished saying it.
  if (name == "hitBaby" && canAct() && clip("doctor").label() != "talk") {
    babyTap();
    return;
  }
  struct Point {
    const char* zone;
    const char* next;
    int animFrame;
    const char* effect;
    bool last;
  };
  // The drop handles point 1 or 11 and sets animation frame 2; the taps continue from there.
  // Lying, hitStethoscope2 gives frame 3 and opens 3, hitStethoscope3 gives frame 4 and opens 4,
  // and hitStethoscope4 gives frame 5, which levelTimers() takes as the end. The seated points 12
  // to 14 run the same way.
  static const Point points[] = {{"hitStethoscope2", "hitStethoscope3", 3, "stethoStomach", false},
                                 {"hitStethoscope3", "hitStethoscope4", 4, "stethoStomach", false},
                                 {"hitStethoscope4", nullptr, 5, "stethoStomach", true},
                                 {"hitStethoscope12", "hitStethoscope13", 3, "stethoscope", false},
                                 {"hitStethoscope13", "hitStethoscope14", 4, "stethoscope", false},
                                 {"hitStethoscope14", nullptr, 5, "stethoscope", true}};
  for (auto& p : points) {
    if (name != p.zone || request != "stethoscope") continue;
    zone(p.zone, false);
    if (p.next) zone(p.next, true);
    if (Clip* anim = stethoscopeAnim()) anim->stopAt(p.animFrame);
    Velmora::sounds().stopSound(S::SOUND_STETHOSCOPE);
    playEffects(p.effect);
    if (p.last) {
      responseTime = 0;
      hintCount = 0;
      // The lying series blanks its request at once. The seated one keeps "stethoscope" in the
      // hidden bubble until step 6 of levelTimers() clears it.
      if (std::string_view(p.zone) == "hitStethoscope4") blankRequest();
      bubble().setShown(false);
    }
    updateScoreBar();
    return;
  }
  if (name == "hitBath" && doorTaps()) return;
  const TapRow rows[] = {
      {{"injection"},
       {"injection"},
       [&] { return canAct() && clip("injection").frame() == 1; },
       [&] {
         hintCount = 0;
         // Leaving frame 1 also makes the row's test fail, so a second tap cannot fill the syringe
         // again.
         clip("injection").stopAt(2);
         clip("bottle1").setShown(false);
         blankRequest();
         bubble().setShown(false);
         clip("doctor").stopAt("normal");
         scored();
       }},
      // The first tap opens the bottle, the second fills the spoon; while it pours a tap does
      // nothing.
      {{"syrup"},
       {},  // any request naming the syrup
       [&] { return canAct() && hasPart(inner(), "syrup"); },
       [&] {
         hintCount = 0;
         Clip& syrup = clip("syrup");
         if (syrup.frame() == 1) {
           syrup.stopAt(2);
           // Only the inner label changes and the bubble stays open, so the second tap can follow
           // without a new talk from the doctor.
           bubbleInner().stopAt("syrup1");
           hand().stopAt(1);
         } else if (syrup.frame() == 2) {
           Clip& spoon = clip("spoon");
           // The spoon is already put at the frame showHand() expects, but it stays hidden while
           // the bottle pours.
           spoon.stopAt(2);
           spoon.setShown(false);
           syrup.stopAt(3);
           blankRequest();
           bubble().setShown(false);
           hand().setShown(false);
         } else {
           return;
         }
         clip("doctor").stopAt("normal");
         scored();
       }},
      {{"notepad"},
       {"notepad"},
       [&] { return canAct() && clip("notepad").frame() == 1; },
       [&] {
         hintCount = 0;
         clip("notepad").stopAt(2);
         Clip& popup = clip("notepad1");
         popup.setShown(true);
         popup.stopAt(2);
         blankRequest();
         bubble().setShown(false);
         hand().setShown(false);
         clip("doctor").stopAt("normal");
         clip("baby").stopAt("normal");
         // While busy is set, idle moods, moods after wrong drops and the doctor's growing
         // impatience are all held off, so the popup is not disturbed.
         busy = true;
         stopSixSounds();
         scored();
       }},
  };
  applyFirstTap(rows, name);
}

// The door is tapped twice, and whether the baby clip is shown tells the visits apart. Before, she
// is visible and asks for "bathroom": the door opens and her request becomes "baby", to be carried
// in. Afterwards she is hidden with "baby" still set, and the door opens only once inBath is
// cleared and the hand is back at bath2.
bool Step3_Velmora::doorTaps() {
  Clip& baby = clip("baby");
  if (baby.shown() && babyRequest() == "bathroom") {
    hintCount = 0;
    zone("hitBath", false);
    hand().stopAt(1);
    clip("bathroom").stopAt(2);
    playEffects("door");
    clip("doctor").stopAt("normal");
    showHintB("baby");
    scored();
    return true;
  }
  if (!baby.shown() && babyRequest() == "baby" && hand().shown() && handAt("bath2") && !inBath) {
    hintCount = 0;
    zone("hitBath", false);
    hand().stopAt(1);
    clip("bathroom").stopAt(2);
    Velmora::sounds().stopSound(S::SOUND_FLUSH);
    playEffects("door");
    clip("doctor").stopAt("normal");
    Clip& tired = clip("baby_tired");
    tired.setShown(true);
    tired.stopAt("come_out");
    tired.childAs<Clip>("baby").playFrom(2);
    scored();
    return true;
  }
  return false;
}

// Each step needs the right request and hand position, and nearly always the right pose. Lying
// down (baby1, baby6) leads to lifting the shirt (baby2, baby7); baby3 starts the rub; baby4 and
// baby8 lower the shirt; baby5 seats her for the stethoscope, and baby9 seats her and makes her
// ask for the toy. With no match nothing is changed and false is returned.
bool Step3_Velmora::babyTap() {
  Clip& baby = clip("baby");
  // Request and pose are copied so that later reads in a branch still see the values at the tap,
  // whatever the clips have been moved to meanwhile.
  const std::string request = inner();
  const std::string pose = baby.label();
  auto close = [this](bool blank) {
    if (blank) hideRequest();
  };
  if ((request == "baby2" || request == "baby7") && pose == "normal_sleep" && handAt("babyDress")) {
    zone("hitBaby", false);
    close(true);
    baby.stopAt("dress_up");
  } else if (request == "baby3" && pose == "dress_up" && handAt("babyDress")) {
    zone("hitBaby", false);
    close(true);
    baby.stopAt("rub_hand");
    clip("doctor").stopAt("write");
    bighand().setShown(false);
  } else if ((request == "baby1" || request == "baby6") && handAt("baby3")) {
    zone("hitBaby", false);
    bubble().setShown(false);  // the label is kept
    clip("doctor").stopAt("talk");
    hand().stopAt(1);
    baby.stopAt("normal_sleep");
    stopSixSounds();
    // Setting the name after the talk has begun is early enough, as it is needed only at the
    // talk's frame 5. The first time on the couch goes on to baby2, the second to baby7.
    nextAction = request == "baby1" ? "baby2" : "baby7";
  } else if (((request == "baby4" && pose == "stethoscope_sleep") ||
              (request == "baby8" && pose == "normal_dress_up")) &&
             handAt("baby3")) {
    zone("hitBaby", false);
    close(true);
    baby.stopAt(pose == "stethoscope_sleep" ? "dress_down" : "normal_dress_down");
  } else if ((request == "baby5" || request == "baby9") && pose == "normal_sleep" &&
             handAt("baby3")) {
    if (request == "baby5") {
      baby.stopAt("tense");
      stopSixSounds();
      playEffects("tense");
      doctorSays("stethoscope");
    } else {
      baby.stopAt("normal");
      Clip& b = babyBubble();
      if (b.scaleX() < 0) b.setScaleX(1);
      b.moveTo(365.7, 230.95);
      showHintB("toy");
      clip("doctor").stopAt("normal");
    }
    zone("hitBaby", false);
    // Blanking after doctorSays("stethoscope") does not lose the new request: it waits in
    // nextAction, and only the answered one is in the bubble.
    close(true);
  } else {
    return false;
  }
  scored();
  return true;
}

// Moves: the instrument tooltips, then the rub.

void Step3_Velmora::onMove(engine::Event& e) {
  CareLevel::onMove(e);
  if (!dragObject && !clip("notepad1").shown() && bighand().shown() && flag) {
    static const ToolTip tips[] = {{"injection", "injection", 442.2, 281.05},
                                   {"stethoscope", "stetho", 494, 300},
                                   {"syrup", "syrup", 483.25, 220.05},
                                   {"torch", "torch", 545.25, 284.8}};
    showToolTip(tips, *e.target);
  }
  if (inner() == "final_rub_hand" && clip("doctor").label() != "talk") {
    Clip& baby = clip("baby");
    if (!baby.shown() || baby.label() != "bandage" || !meets(bighand(), child("hitBaby"))) return;
    // Move events are counted, not strokes: three moves with the big hand over hitBaby are enough.
    // The first two only count and hold flag down; the third changes her pose from "bandage", so
    // later moves stop at the pose test.
    ++rubCount;
    flag = false;
    if (rubCount != 3) return;
    bubble().setShown(false);
    baby.stopAt("normal_dress_up");
    bighand().stopAt(1);
    Velmora::sounds().stopSound(S::SOUND_INJECTIONCRY);
    zone("hitBaby", false);
    blankRequest();
    flag = true;
    doctorSays("baby8");
    updateScoreBar();
  }
}

}  // namespace velmora
