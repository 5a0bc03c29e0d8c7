/*
 * Runs level 2 as a chain of requests: the label inside a bubble says what is wanted, and taps,
 * rubs, pick-ups and drops count when they fit that label. The timers open the mother's bubbles,
 * the first rub, the kisses and the painful waking, while the other handlers close one step and
 * often open the next. A carried step runs from attachDragObject, which opens the target zone,
 * through markTaken to dropRules. The handlers share hintCount as a clock, rubCount as a rub meter
 * and inActivity, busy and rubFlag as brakes on mood changes, so a step must leave them as the
 * next one expects.
 */
#include "levels/level2/step2.h"

#include "engine/stage.h"
#include "game/pointer.h"
#include "game/velmora.h"

namespace velmora {

using engine::Clip;
using S = SoundController_Velmora;

Step2_Velmora::Step2_Velmora() : CareLevel(kLevel2Column) {
  extraFields.flag("rubFlag", &rubFlag)
      .integer("rubCount", &rubCount)
      .integer("kissCount", &kissCount)
      .integer("cryCount", &cryCount)
      .integer("talkCount", &talkCount)
      .integer("swingCount", &swingCount)
      .flag("inBath", &inBath);
}

// The request is the label of the nested clip, which can still be read while the bubble around it
// is hidden; levelTimers depends on that during the pauses.
const std::string& Step2_Velmora::momRequest() const {
  return momBubble().childAs<Clip>("hint").label();
}

// Two clips change together: the outer bubble restarts from frame 2 and the nested one stands on
// the request. The phone rules test both, the outer for "canAct" and the nested for "mobile".
void Step2_Velmora::showMomBubble(const char* label) {
  Clip& b = momBubble();
  b.setShown(true);
  b.playFrom(2);
  b.childAs<Clip>("hint").stopAt(label);
}

// Start

void Step2_Velmora::setInitState() {
  showPointer();
  busy = false;
  // The clips are blanked as well as hidden, because many rules here go by a clip's label.
  for (const char* name : {"mom", "baby", "baby_tired"}) {
    Clip& c = clip(name);
    c.stopAt("blank");
    c.setShown(false);
  }
  // With "blank" in the mother's bubble no talk1 or talk2 branch of levelTimers matches, so her
  // bubbles wait for firstRequest.
  for (const char* name : {"hintM", "hint"}) {
    clip(name).childAs<Clip>("hint").stopAt("blank");
    clip(name).setShown(false);
  }
  child("digiClock").setShown(false);
  child("digiTime").setShown(false);
  // Looks for lip1 to lip53; a number with no clip is skipped.
  for (int n = 1; n <= kKissSpots; ++n)
    if (auto* spot = findAs<Clip>("lip" + std::to_string(n))) spot->setShown(false);
  // The zones start closed and are opened by the request or pick-up that needs them. Their
  // children refuse presses, since the handlers match on the zones' own names.
  for (const char* z :
       {"hitMom", "hitBaby", "hitStomatch", "hitSwing", "hitJug", "hitGlass", "hitBath"}) {
    zone(z, false);
    clip(z).setChildrenTakePresses(false);
  }
  playEffects("tired");
}

// Tick

void Step2_Velmora::tickEarly() {
  // A hidden clip has no say here, so the sound started by setInitState goes on while both are
  // hidden. The phone drop then shows the baby on "pain", which is also allowed; once she stands
  // on another label, such as "tense1", the sound stops.
  Clip& baby = clip("baby");
  Clip& tired = clip("baby_tired");
  if ((baby.shown() && baby.label() != "tense_pain" && baby.label() != "pain") ||
      (tired.shown() && tired.label() != "tired" && tired.label() != "come_out"))
    Velmora::sounds().stopSound(S::SOUND_TIRED);
}

void Step2_Velmora::tickCountdown() {
  if (bathroomCountdown(countdown)) offerBathroomDoor();
}

// The mother's first bubble; the base sets `startHint` and `hintCount` first.
void Step2_Velmora::firstRequest() {
  showMomBubble("talk1");
}

// The steps below share one clock, hintCount. A step that fires sets it back to 0, so the next
// delay is measured from that moment, and the else-if chain allows one change of the mother's
// bubble per call.
void Step2_Velmora::levelTimers() {
  Clip& mom = momBubble();
  const std::string& said = momRequest();
  // The mother's bubbles: talk1 for 20 ticks, a pause of 10, talk2 for 20, a pause of 5, mobile.
  if (hintCount >= 20 && mom.shown() && (said == "talk1" || said == "talk2")) {
    // Just the outer bubble is hidden. The label stays on talk1 or talk2, which tells the branches
    // below which bubble comes next.
    mom.setShown(false);
    hintCount = 0;
  } else if (hintCount >= 10 && !mom.shown() && said == "talk1") {
    showMomBubble("talk2");
    hintCount = 0;
  } else if (hintCount >= 5 && !mom.shown() && said == "talk2") {
    // The first branch does not match "mobile", so no timer here hides this bubble; the phone drop
    // does.
    showMomBubble("mobile");
    hintCount = 0;
  }
  Clip& baby = clip("baby");
  // The first rub request, 25 ticks after the mother has gone.
  if (hintCount >= 25 && !bubble().shown() && !clip("mom").shown() && baby.shown() &&
      baby.label() == "tense1" && inner() != "rub_hand1") {
    responseTime = hintCount = 0;
    // onMove accepts the first rub on this label alone.
    baby.stopAt("cry_pain");
    Velmora::sounds().stopSound(S::SOUND_SOB);
    playEffects("cry");
    showHint("rub_hand1");
    bighand().stopAt(2);
    inActivity = false;
    // rubFlag holds back the idle and wrong-drop moods. A mood that moved her off "cry_pain" would
    // make onMove refuse the rub.
    rubFlag = true;
  }
  // The kisses, once the first rub is done.
  if (!bubble().shown() && inner() == "rub_hand1" && rubCount >= 3 && hintCount >= 10 &&
      baby.shown()) {
    bighand().stopAt(1);
    // onMove leaves rubCount at 3 as the sign that the first rub is done. It is cleared here so
    // that the next rub starts from 0.
    hintCount = rubCount = 0;
    showHint("lips");
  }
  // She wakes on the swing in pain, 2 ticks after falling asleep.
  Clip& swing = clip("swing");
  if (hintCount >= 2 && !baby.shown() && swing.label() == "sleep") {
    auto* body = swing.findAs<engine::Container>("baby1");
    auto* sleeping = body ? body->findAs<Clip>("baby") : nullptr;
    // Besides the 2 ticks, the nested clip must have reached its last frame, so a longer animation
    // delays the waking. If the nested clips are not found, nothing happens.
    if (sleeping && sleeping->frame() == sleeping->frames()) {
      hintCount = 0;
      Velmora::sounds().stopSound(S::SOUND_SLEEPSOUND);
      swing.stopAt("pain");
      playEffects("stomach");
    }
  }
  // The hand points at the phone while she asks for it.
  if (mom.shown() && momRequest() == "mobile" && mom.label() == "canAct" &&
      !(dragObject && dragObject->name() == "Dmobile") && clip("mobile").frame() == 1)
    pointHand("mobile");
}

// Requests

void Step2_Velmora::showHand() {
  // Requests without a branch, such as "lips" or "final_rub_hand", get no hand or zone from here.
  const std::string& request = inner();
  if (request == "water") {
    pointHand("jug");
    zone("hitJug", true);
  } else if (request == "glass") {
    zone("hitGlass", true);
  } else if (hasPart(request, "bathroom")) {
    // A door already tapped open for this visit is not offered again: after the countdown the
    // door takes a tap before the bubble stands ready, and a second tap would score again.
    if (clip("bathroom").frame() != 1) return;
    pointHand("bathroom");
    // The zone and the door are both opened because the tap row accepts either name.
    zone("hitBath", true);
    zone("bathroom", true);
  } else if (request == "swing" || request == "baby1") {
    // Both requests share the hand and the zone but end differently: for "swing" a press on
    // hitBaby picks her up, for "baby1" it is a tap.
    pointHand("baby2");
    zone("hitBaby", true);
  } else if (request == "bed") {
    pointHand("bathroom");
    zone("hitBath", true);
    zone("bathroom", true);
  } else if (request == "rub_hand" && clip("baby").label() == "sob") {
    hand().stopAt("stomach");
    inActivity = true;
    zone("hitStomatch", true);
  }
}

// Out of the bathroom, she asks for her bed.
void Step2_Velmora::comeOutDone() {
  // The bubble stays mirrored until the bed drop calls unmirrorBubbleAt.
  mirrorBubbleAt(135, 236);
  playEffects("tired");
  showHint("bed");
}

// Taps

void Step2_Velmora::clickActivity(const std::string& name) {
  if (dragObject) return;
  // A row lists the pressed names, the requests it answers, a further test and the action. The
  // actions close their zone first, so that a second tap does not score again.
  const TapRow rows[] = {
      {{"hitJug"},
       {"water"},
       [&] { return handAt("jug"); },
       [&] {
         zone("hitJug", false);
         hideRequest();
         clip("baby").stopAt("normal");
         Clip& water = clip("water");
         water.stopAt(2);
         water.childAs<Clip>("w1").playFrom(2);
         stopCareSounds();
         inActivity = true;
         scored();
       }},
      {{"hitBath", "bathroom"},
       {"bathroom"},
       [&] { return handAt("bathroom"); },
       [&] { doorTap(); }},
      {{"hitBaby"},
       {"baby1"},
       [&] { return canAct() && handAt("baby2"); },
       [&] {
         zone("hitBaby", false);
         hideRequest();
         // The rub for "final_rub_hand" needs her on "sleep"; inActivity, set next, keeps the idle
         // moods from moving her off it.
         clip("baby").stopAt("sleep");
         inActivity = true;
         stopCareSounds();
         playEffects("sob");
         scored();
         // Comes after hideRequest, which would otherwise take the new request away.
         showHint("final_rub_hand");
       }},
  };
  applyFirstTap(rows, name);
}

// One tap serves both ways through the door. On the way in she is crying on the swing, so the
// swing zone opens for picking her up; on the way out inBath is set and she appears at the door.
void Step2_Velmora::doorTap() {
  zone("hitBath", false);
  Clip& door = clip("bathroom");
  if (door.frame() == 1) playEffects("door");
  door.stopAt(2);
  // A door left tappable would score again; showHand opens it for the next visit.
  door.setTakesPresses(false);
  Velmora::sounds().stopSound(S::SOUND_FLUSH);
  hand().setShown(false);
  if (clip("swing").label() == "cry") {
    pointHand("swing1");
    zone("hitSwing", true);
  }
  scored();
  // Set by the "Dbaby_cry" drop, which also puts the door back to frame 1. So the first tap skips
  // this block and the tap after the drop runs it.
  if (inBath) {
    inBath = false;
    door.stopAt(2);
    clip("bathShadow").stopAt(1);
    Clip& tired = clip("baby_tired");
    tired.setShown(true);
    tired.stopAt("come_out");
    tired.childAs<Clip>("baby").playFrom(2);
  }
}

// Rubs: the three rub rules, in order, on each pointer move with no copy held.

void Step2_Velmora::onMove(engine::Event& e) {
  CareLevel::onMove(e);
  if (dragObject) return;
  Clip& baby = clip("baby");
  const Clip& hand = bighand();
  const std::string& request = inner();
  if (request == "rub_hand1" && canAct()) {
    if (!baby.shown() || baby.label() != "cry_pain" || !meets(hand, child("hitBaby"))) return;
    // rubbed() counts as it tests, so it comes after the other checks and a move off the zone adds
    // nothing. From 0, the first two good moves return here and the third goes on.
    if (!rubbed()) return;
    bubble().setShown(false);
    inActivity = rubFlag = false;
    baby.stopAt("sob_pain");
    stopCareSounds();
    playEffects("sob");
    zone("hitBaby", false);
    scored();
  } else if (request == "rub_hand" && canAct()) {
    // The same request is used twice: on the swing, with the baby clip hidden, it lulls her to
    // sleep; later, with her on "sleep1", it ends the level.
    Clip& swing = clip("swing");
    if (!baby.shown() && swing.label() == "baby") {
      if (!meets(hand, child("hitSwing")) || !rubbed()) return;
      // Clearing hintCount starts the 2-tick wait after which levelTimers wakes her.
      rubCount = hintCount = 0;
      bubble().setShown(false);
      bighand().stopAt(1);
      swing.stopAt("sleep");
      if (auto* body = swing.findAs<engine::Container>("baby1"))
        if (auto* sleeping = body->findAs<Clip>("baby")) sleeping->playFrom(2);
      stopCareSounds();
      zone("hitSwing", false);
      scored();
    } else if (baby.shown() && baby.label() == "sleep1") {
      if (!(meets(hand, child("hitStomatch")) || meets(hand, child("hitBaby"))) || !rubbed())
        return;
      responseTime = rubCount = hintCount = 0;
      bubble().setShown(false);
      baby.stopAt("sleep_loop");
      stopCareSounds();
      playEffects("sleeping");
      zone("hitStomatch", false);
      zone("hitBaby", false);
      busy = endLevel = true;
      scored();
    }
  } else if (request == "final_rub_hand") {
    if (!baby.shown() || baby.label() != "sleep") return;
    // This rub also counts when the pointer itself is inside hitBaby. If the zone has no bounds,
    // inside is false and only the hand on hitStomatch counts.
    auto box = child("hitBaby").stageBounds();
    bool inside = box && box->contains(e.stagePos);
    if (!(meets(hand, child("hitStomatch")) || inside) || !rubbed()) return;
    responseTime = rubCount = hintCount = 0;
    bubble().setShown(false);
    inActivity = false;
    baby.stopAt("sleep1");
    stopCareSounds();
    playEffects("watch");
    zone("hitStomatch", false);
    scored();
    showHint("heating");
  }
}

// Pick-up

void Step2_Velmora::attachDragObject(engine::Node* pressed) {
  // Finds the copy to carry and the prop it stands for, which need not be the pressed node: with
  // "bed" asked, a press on hitBath takes up baby_tired. If either stays null, nothing is taken.
  const std::string& name = str;
  const std::string& request = inner();
  Clip* copy = nullptr;
  Clip* prop = nullptr;
  if (name == "mobile" && momRequest() == "mobile" && momBubble().label() == "canAct") {
    copy = &clip("Dmobile");
    prop = &clip("mobile");
    hand().setShown(false);
  } else if (name == "hitBaby" && request == "swing" && canAct()) {
    copy = &clip("Dbaby_pain");
    prop = &clip("baby");
  } else if (name == "hitSwing" && request == "bathroom" && clip("bathroom").frame() == 2) {
    copy = &clip("Dbaby_cry");
    prop = &clip("swing");
    hand().setShown(false);
  } else if (name == "lip" && request == "lips" && canAct()) {
    copy = &clip("Dlip");
    prop = &clip("lip");
  } else if (name == "hitGlass" && request == "glass" && canAct()) {
    copy = &clip("Dglass");
    prop = &clip("water");
  } else if (name == "hitBath" && request == "bed" && canAct()) {
    copy = &clip("Dbaby_tired");
    prop = &clip("baby_tired");
    Velmora::sounds().stopSound(S::SOUND_TIRED);
  } else if (name != "lip" && name != "baby") {
    // Other props go by name, so "heating_pad" gives "Dheating_pad". The phone also lands here
    // when it is not asked for, and its drop row then refuses it.
    copy = findAs<Clip>("D" + name);
    prop = dynamic_cast<Clip*>(pressed);
  }
  if (!copy || !prop) return;
  takeUp(*copy, prop);
  const std::string& c = copy->name();
  if (c == "Dbaby_pain") {
    bubble().setShown(false);  // it keeps its "canAct" frame
    zone("hitBaby", false);
    zone("hitSwing", true);
    pointHand("swing");
  } else if (c == "Dbaby_tired" && hasPart(request, "bed")) {
    zone("hitBath", false);
    zone("hitBaby", true);
    // The bed and bathroom rows test handAt, not canAct(), so the bubble may leave its "canAct"
    // frame; the swing row tests canAct().
    bubble().stopAt(1);
    pointHand("bed");
  } else if (c == "Dbaby_cry" && hasPart(request, "bathroom")) {
    zone("hitSwing", false);
    zone("hitBath", true);
    bubble().stopAt(1);
    // The label is needed even on a hidden hand, because the drop row tests handAt("bathroom").
    hand().stopAt("bathroom");  // it stays hidden
    clip("bathroom").stopAt(2);
  } else if (c == "Dglass") {
    zone("hitGlass", false);
    zone("hitBaby", true);
    pointHand("fr_tond");
  } else if (c == "Dheating_pad" && request == "heating") {
    zone("hitBaby", true);
    pointHand("stomach");
  }
  markTaken(*prop);
}

void Step2_Velmora::markTaken(Clip& prop) {
  if (isBabyLike(prop)) {
    // Saved before "blank" overwrites the label, or her pose would be lost.
    prevLabel = prop.label();
    prop.stopAt("blank");
    prop.setShown(false);
    prop.setTakesPresses(false);
  } else if (prop.name() == "water") {
    // The water clip stands on frame 2 after the jug tap, on 4 while the glass is carried and on 3
    // once it has flown back.
    prop.stopAt(4);
    prop.setTakesPresses(false);
  } else if (prop.name() == "swing") {
    prop.stopAt(1);
    prop.setTakesPresses(false);
  } else if (prop.frames() >= 2) {
    prop.stopAt(2);  // this level's props go on taking presses
  }
}

// Drops

bool Step2_Velmora::dropRules() {
  // Needs a held copy, as dragObject is dereferenced without a test. The row lambdas capture
  // locals by reference, so the table must not outlive this call.
  Clip& held = *dragObject;
  Clip& baby = clip("baby");
  auto hits = [this](Clip& copy, const char* zoneName) { return meets(copy, child(zoneName)); };
  auto done = [this] {
    removeDragObject();
    scored();
  };
  const DropRow rows[] = {
      {{"Dmobile"},
       {},  // the mother's bubble asks for the phone
       [&](Clip& c) {
         return momRequest() == "mobile" && momBubble().label() == "canAct" && hits(c, "hitMom");
       },
       [&] {
         responseTime = 0;
         Clip& lying = clip("baby_mom");
         lying.setShown(false);
         lying.setTakesPresses(false);
         Clip& mom = clip("mom");
         mom.setShown(true);
         mom.stopAt("mobile");
         playEffects("momTalk");
         baby.setShown(true);
         baby.stopAt("pain");
         hand().stopAt(1);
         hand().setShown(false);
         // attachDragObject reads this label without asking whether the bubble is shown, so
         // blanking it ends the phone request.
         momBubble().childAs<Clip>("hint").stopAt("blank");
         momBubble().setShown(false);
         inActivity = true;
         putAway();  // the phone stays taken until the call is over
         scored();
       }},
      {{"Dlip"}, {"lips"}, [](Clip&) { return true; }, [&] { kiss(); }},
      {{"Dglass"},
       {"glass"},
       [&](Clip& c) { return canAct() && hits(c, "hitBaby"); },
       [&] {
         zone("hitBaby", false);
         baby.setShown(true);
         baby.stopAt("water");
         stopCareSounds();
         playEffects("drink");
         inActivity = true;
         bubble().setShown(false);
         hand().stopAt(1);
         done();
       }},
      {{"Dbaby_pain"},
       {"swing"},
       [&](Clip& c) { return canAct() && hits(c, "hitSwing"); },
       [&] {
         hintCount = 0;
         zone("hitSwing", false);
         // The pick-up hid the baby clip, so with this label the swing is in the state that the
         // first "rub_hand" rule in onMove tests.
         clip("swing").stopAt("baby");
         stopCareSounds();
         playEffects("laugh");
         closeRequest();
         inActivity = true;
         done();
       }},
      {{"Dbaby_cry"},
       {},  // any request naming the bathroom
       [&](Clip& c) {
         return hasPart(inner(), "bathroom") && handAt("bathroom") && hits(c, "hitBath");
       },
       [&] {
         hintCount = 0;
         zone("hitBath", false);
         closeRequest();
         // Frame 1 matters twice: showHand offers the door again only from there, and doorTap
         // plays the door sound only from there.
         clip("bathroom").stopAt(1);
         child("digiClock").setShown(true);
         child("digiTime").setShown(true);
         playEffects("closeDoor");
         playEffects("flush");
         clip("bathShadow").stopAt(2);
         stopCareSounds();
         playEffects("closeDoor");
         clip("baby_tired").setShown(true);
         inBath = true;
         done();
       }},
      {{"Dbaby_tired"},
       {"bed"},
       [&](Clip& c) { return handAt("bed") && hits(c, "hitBaby"); },
       [&] {
         hintCount = 0;
         zone("hitBaby", false);
         closeRequest();
         clip("bathroom").stopAt(1);
         playEffects("closeDoor");
         baby.setShown(true);
         baby.stopAt("tense_pain");
         stopCareSounds();
         Velmora::sounds().stopSound(S::SOUND_TIRED);
         playEffects("tired");
         unmirrorBubbleAt(306.3, 230.75);
         done();
         showHint("baby1");
       }},
      {{"Dheating_pad"},
       {"heating"},
       [&](Clip& c) { return canAct() && hits(c, "hitBaby"); },
       [&] {
         zone("hitBaby", false);
         // Out of reach while it lies on her: the request still reads "heating" until her clip
         // gives the pad back, and a second pad would score again.
         clip("heating_pad").setTakesPresses(false);
         baby.setShown(true);
         baby.stopAt("heating_pad");
         stopCareSounds();
         // Keeps the idle moods from replacing the "heating_pad" pose while it plays.
         inActivity = true;
         bubble().setShown(false);
         hand().stopAt(1);
         done();
       }},
  };
  applyFirstDrop(rows, held);
  return false;
}

// The "Dlip" row lets any drop through, so judging the hit is left to kissPress.
void Step2_Velmora::kiss() {
  kissPress({"lip", kKissSpots, kKissesNeeded, nullptr,
             [this] {
               stopCareSounds();
               clip("baby").stopAt("normal");
               showHint("water");
             }},
            kissCount);
}

bool Step2_Velmora::neverFliesBack(const Clip& copy) const {
  const std::string& n = copy.name();
  return n == "Dbaby" || n == "Dbaby_sob" || n == "Dbaby_cry" || n == "Dbaby_pain" ||
         n == "Dbaby_tired" || n == "Dlip";
}

std::optional<engine::Point> Step2_Velmora::flyBackPoint(const Clip& prop) const {
  // The glass is part of the larger water clip, so it gets a landing point of its own.
  if (prop.name() == "water") return engine::Point{573.2, 217};
  return std::nullopt;
}

void Step2_Velmora::afterFlyBack(Clip& prop, Clip&) {
  if (prop.name() == "water") {
    prop.stopAt(3);
    hand().setShown(false);
    // The pick-up closed this zone; without reopening it the glass could not be taken again.
    zone("hitGlass", true);
  } else if (prop.name() == "heating_pad" && inner() == "heating") {
    hand().setShown(false);
  }
}

void Step2_Velmora::wrongDropMood() {
  static const auto steps = wrongDropLadder("baby");
  wrongDropStep(steps);
}

void Step2_Velmora::idleAtT1() {
  static const MoodStep steps[] = {{"baby", "normal", "watch", -1, "watch"}};
  applyFirst(steps);
}

void Step2_Velmora::idleAtT2() {
  // The ladder is built once and kept for the whole run, so its condition takes the level as an
  // argument instead of capturing this, which could outlive its object.
  static const auto steps = [] {
    auto s = idleLadder("baby");
    // From sob back to tense only while the mother is not talking.
    s.back().when = [](const CareLevel& l) { return l.clip("mom").label() != "talk"; };
    return s;
  }();
  applyFirst(steps);
}

}  // namespace velmora
