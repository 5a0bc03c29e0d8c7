/*
 * Frame scripts of the level 3 clips, which carry the story forward whenever an animation reaches
 * a certain frame. A typical script stops its clip, resets the level's counters, puts the used
 * prop back, sets the figure's next pose and lets the doctor ask for the next thing. The order of
 * the examination passes through the level's `nextAction`: a clip changes it, sends the doctor to
 * "talk", and the talking clip shows it as a hint. Scripts that need the level look it up when
 * they run and leave early if there is none.
 */
#include "levels/level3/level3_clips.h"

#include "engine/library.h"
#include "game/pointer.h"
#include "game/velmora.h"
#include "levels/level3/step3.h"

namespace velmora {

using engine::Clip;
using S = SoundController_Velmora;

// Both counters restart when the bubble becomes usable, so the time it took to open is not held
// against the player.
hintanimationthinkingPimsyste03_528::hintanimationthinkingPimsyste03_528() {
  onFrame(1, [this] { stop(); });
  onFrame("canAct", [this] {
    stop();
    if (!level()) return;
    level()->hintCount = 0;
    level()->responseTime = 0;
    level()->showHand();
  });
}

// The baby's own bubble has its own hand, and unlike the doctor's bubble it leaves the counters
// alone.
hintanimationthinkingPimsyste03baby_531::hintanimationthinkingPimsyste03baby_531() {
  onFrame(1, [this] { stop(); });
  onFrame("canAct", [this] {
    stop();
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    l->showHandB();
  });
}

doc_in_429::doc_in_429() {
  onFrame(1, [this] { stop(); });
  onFrame(7, [this] {
    stop();
    auto* doctor = parent() ? dynamic_cast<Clip*>(parent()) : nullptr;
    if (doctor) doctor->stopAt("normal");
  });
}

// The hint appears at frame 5 while the talking goes on to frame 29, so `nextAction` must be set
// before the doctor is sent to "talk". For the final rub the big hand is changed first, ready when
// the hint comes up.
doc_say_428::doc_say_428() {
  onFrame(5, [this] {
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    if (l->nextAction == "final_rub_hand") l->bighand().stopAt(2);
    l->showHint(l->nextAction);
  });
  onFrame(29, [this] {
    stop();
    figureTo("normal");
  });
}

// After writing, the doctor speaks again if "baby1" is the current request and otherwise just
// rests.
doc_WRITING_423::doc_WRITING_423() {
  onFrame(24, [this] {
    stop();
    if (!level()) return;
    figureTo(level()->inner() == "baby1" ? "talk" : "normal");
  });
}

doc_sayno_422::doc_sayno_422() {
  onFrame(19, [this] {
    stop();
    figureTo("normal");
  });
}

// The clip runs through frame 9 three times and ends on the fourth. `playCount` has to go back to
// 0 because the toy clip counts its passes in the same field.
bodyBabyrattleanimation_470::bodyBabyrattleanimation_470() {
  onFrame(9, [this] {
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    if (++l->playCount < 4) return;
    stop();
    l->playCount = 0;
    l->responseTime = 0;
    l->inActivity = false;
    if (auto* rattle = scene("rattle")) rattle->stopAt(1);
    stopSound(S::SOUND_RATTLE);
    effect("laugh");
    figureTo("laugh");
  });
}

// The second pass ends the laugh and brings the request for the torch.
bodyBabynormal03copy_472::bodyBabynormal03copy_472() {
  onFrame(7, [this] {
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    if (++l->laughCount < 2) return;
    stop();
    l->laughCount = 0;
    l->responseTime = 0;
    l->doctorSays("torch");
    stopSound(S::SOUND_LAUGH);
    figureTo("normal");
  });
}

bodyBabymouth_eyescheck_473::bodyBabymouth_eyescheck_473() {
  onFrame(21, [this] { effect("mouthOpen"); });
  onFrame(28, [this] { stopSound(S::SOUND_MOUTHOPEN); });
  onFrame(30, [this] {
    stop();
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    if (auto* torch = scene("torch")) torch->stopAt(1);
    // Cleared with the torch already back on frame 1, so the next request does not begin inside
    // the old activity.
    l->inActivity = false;
    l->responseTime = 0;
    l->doctorSays("baby1");
    figureTo("normal");
  });
}

// Serves two points of the examination: "baby2" leads on to "stethoscope1" and "baby7" to
// "injection". With another value `nextAction` stays as it is, and the doctor is still sent to
// talk.
bodyBabydressupani_478::bodyBabydressupani_478() {
  onFrame(7, [this] {
    stop();
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    if (l->nextAction == "baby2")
      l->nextAction = "stethoscope1";
    else if (l->nextAction == "baby7")
      l->nextAction = "injection";
    l->doctorTo("talk");
  });
}

bodyBabyRubthehand_479::bodyBabyRubthehand_479() {
  onFrame(37, [this] {
    stop();
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    l->hintCount = 0;
    l->responseTime = 0;
    l->bighand().setShown(true);
    hidePointer();
    l->flag = true;
    // SOUND_CRY is in this list, so the stop must come before the new cry is started.
    stopSounds({S::SOUND_WATCH, S::SOUND_TENSED, S::SOUND_SOB, S::SOUND_LAUGH, S::SOUND_CRY,
                S::SOUND_EAT});
    effect("cry");
    l->doctorTo("angry");
    figureTo("cry_sleep");
  });
}

// Counts passes without stopping the clip. The test is >= 3 and not == 3 because the bubble may
// still be up on the third pass; a later one then does the work. Changing `nextAction` makes the
// test fail from then on, so the step is taken once.
bodyBabycrying_482::bodyBabycrying_482() {
  onFrame(7, [this] {
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    ++l->cryCount;
    if (l->cryCount >= 3 && !l->bubble().shown() && l->nextAction == "baby3") {
      l->nextAction = "stethoscope";
      l->flag = true;
      l->doctorTo("talk");
    }
  });
}

namespace {
// Shared by the two undressing clips, which differ in length: "baby4" becomes "baby5" and "baby8"
// becomes "baby9". Other values are kept, and the doctor talks either way.
void dressDown(Step3_Velmora& l) {
  if (l.nextAction == "baby4")
    l.nextAction = "baby5";
  else if (l.nextAction == "baby8")
    l.nextAction = "baby9";
  l.doctorTo("talk");
}
}  // namespace

bodyBabydressdown_490::bodyBabydressdown_490() {
  onFrame(8, [this] {
    stop();
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    dressDown(*l);
    figureTo("normal_sleep");
  });
}

bodyBabydressdowncopy_502::bodyBabydressdowncopy_502() {
  onFrame(9, [this] {
    stop();
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    dressDown(*l);
    figureTo("normal_sleep");
  });
}

// The clip is not stopped here, so frame 11 can come round again. The check keeps an open bubble
// from being restarted, and a bubble that has been hidden comes back on a later pass while this
// clip is still playing.
bodyBabytensemood_498::bodyBabytensemood_498() {
  onFrame(11, [this] {
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    if (!l->babyBubble().shown()) l->showHintB("bathroom");
  });
}

bodyBabyinjection_499::bodyBabyinjection_499() {
  onFrame(20, [this] { effect("injectionCry"); });
  onFrame(23, [this] {
    stop();
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    // The syringe is given back before the baby goes to "cry_loop", so it can be pressed again
    // from then on.
    if (auto* syringe = scene("injection")) {
      syringe->stopAt(1);
      syringe->setTakesPresses(true);
    }
    l->doctorTo("normal");
    figureTo("cry_loop");
  });
}

// Asks for the bandage as soon as a pass finds the doctor's bubble hidden; later passes leave an
// open one alone.
bodyBabycryingloop_500::bodyBabycryingloop_500() {
  onFrame(7, [this] {
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    if (!l->bubble().shown()) l->doctorSays("bandage");
  });
}

// Works like the loop without the bandage, but asks for the final rub.
bodyBabycryingloopbandage_511::bodyBabycryingloopbandage_511() {
  onFrame(7, [this] {
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    if (!l->bubble().shown()) l->doctorSays("final_rub_hand");
  });
}

// Uses `playCount` like the rattle, but ends on the second pass, so a count left over from
// elsewhere would cut the play short.
bodyBabyplayingtoy_507::bodyBabyplayingtoy_507() {
  onFrame(13, [this] {
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    if (++l->playCount < 2) return;
    stop();
    l->playCount = 0;
    l->responseTime = 0;
    if (auto* toy = scene("toy")) {
      toy->stopAt(1);
      toy->setTakesPresses(true);
    }
    l->doctorSays("syrup");
    stopSound(S::SOUND_TOY);
    figureTo("normal");
  });
}

// The spoon is back in place at frame 22, before the swallowing ends at frame 27 and the next
// request is made.
bodyBabysyruponPimsymouth_509::bodyBabysyruponPimsymouth_509() {
  onFrame(6, [this] { effect("syrupDrink"); });
  onFrame(22, [this] {
    if (auto* spoon = scene("spoon")) {
      spoon->stopAt(1);
      spoon->setTakesPresses(true);
    }
    stopSound(S::SOUND_SYRUPDRINK);
  });
  onFrame(27, [this] {
    stop();
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    l->responseTime = 0;
    l->hintCount = 0;
    l->doctorSays("fr_instruction");
    l->inActivity = false;
    figureTo("normal");
  });
}

// The comparison is == 5 after counting, so the level is ended on the fifth pass and not again on
// the sixth, though the clip keeps running.
bodyBabylaughfinalsitcopy2_512::bodyBabylaughfinalsitcopy2_512() {
  onFrame(7, [this] {
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    if (++l->loopCnt == 5) l->endLevel1();
  });
}

Mc_Babystanding3_4_Rstep3_517::Mc_Babystanding3_4_Rstep3_517() {
  onFrame(1, [this] {
    stop();
    setChildrenTakePresses(false);
  });
}

Pimsycomecopy_522::Pimsycomecopy_522() {
  onFrame(1, [this] { stop(); });
  onFrame(5, [this] {
    stop();
    figureTo("normal");
  });
}

// The baby's bubble is mirrored and moved before its hint is shown. The sign test makes this
// repeatable: a scale of 1 becomes -1, and one already negative is left as it is.
bodyBaby3_4step03copy_523::bodyBaby3_4step03copy_523() {
  onFrame(9, [this] {
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    Clip& b = l->babyBubble();
    if (b.shown()) return;
    l->responseTime = 0;
    if (b.scaleX() > 0) b.setScaleX(-1);
    b.moveTo(622.15, 266.95);
    l->showHintB("baby2");
  });
}

// Frame 1 can be pressed and frame 2 cannot. The children are shut out on both, so a press counts
// for the clip itself and not for a shape inside it.
rattle_446::rattle_446() {
  onFrame(1, [this] {
    stop();
    setTakesPresses(true);
    setChildrenTakePresses(false);
  });
  onFrame(2, [this] {
    stop();
    setTakesPresses(false);
    setChildrenTakePresses(false);
  });
}

// Frame 2 does not touch the clip's own press setting, unlike the rattle's, so the value set
// before stays in force.
kitty_530::kitty_530() {
  onFrame(1, [this] {
    stop();
    setTakesPresses(true);
    setChildrenTakePresses(false);
  });
  onFrame(2, [this] {
    stop();
    setChildrenTakePresses(false);
  });
}

syringe_animation_462::syringe_animation_462() {
  onFrame(16, [this] {
    stop();
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    if (auto* vial = scene("bottle1")) vial->setShown(true);
    l->doctorSays("injection1");
    // The syringe waits on frame 3 for the "injection1" request; the injection clip later returns
    // it to frame 1.
    if (auto* syringe = scene("injection")) syringe->stopAt(3);
  });
}

syrup_01_450::syrup_01_450() {
  onFrame(1, [this] {
    stop();
    setTakesPresses(true);
    setChildrenTakePresses(false);
  });
  onFrame(3, [this] {
    stop();
    setChildrenTakePresses(false);
  });
}

// Runs the drop of syrup and then swaps the props: the spoon appears on frame 2 ready to be taken,
// the request moves to "spoon", and the syrup returns to frame 1.
dropsyrup_454::dropsyrup_454() {
  onFrame(5, [this] { effect("syrupDrop"); });
  onFrame(10, [this] { stopSound(S::SOUND_SYRUPDROP); });
  onFrame(17, [this] {
    stop();
    auto* l = levelAs<Step3_Velmora>();
    if (!l) return;
    if (auto* spoon = scene("spoon")) {
      spoon->setShown(true);
      spoon->stopAt(2);
      spoon->setTakesPresses(true);
      spoon->setChildrenTakePresses(false);
    }
    // The copy is set to the same frame as the spoon, so both are in the same state when it is
    // picked up.
    if (auto* copy = scene("Dspoon")) copy->stopAt(2);
    l->doctorSays("spoon");
    if (auto* syrup = scene("syrup")) syrup->stopAt(1);
  });
}

// Frame 2 has no script, so code that puts the spoon there must set its press flags itself, as
// dropsyrup_454 does.
Spoonnew_466::Spoonnew_466() {
  onFrame(1, [this] {
    stop();
    setTakesPresses(true);
    setChildrenTakePresses(false);
  });
  onFrame(3, [this] {
    stop();
    setTakesPresses(false);
    setChildrenTakePresses(false);
  });
}

// The text halts at frame 179 with the level marked busy and does not go on by itself. Something
// else has to move it on to frame 183, where the level is flagged as ended and the baby gets her
// last laugh.
Symbol116text_525::Symbol116text_525() {
  onFrame(8, [this] { effect("write"); });
  onFrame(179, [this] {
    stop();
    stopSound(S::SOUND_WRITE);
    if (level()) level()->busy = true;
  });
  onFrame(183, [this] {
    stop();
    CareLevel* l = level();
    if (!l) return;
    l->endLevel = true;
    l->busy = true;
    effect("laugh");
    if (auto* baby = scene("baby")) baby->stopAt("final_laugh");
  });
}

// Ties each class to its name as a string. A new clip class needs a line here, and the compiler
// does not notice a string that differs from the class name.
void registerLevel3Classes() {
  auto& lib = engine::library();
  lib.bind<Step3_Velmora>("Step3_Velmora");
  lib.bind<hintanimationthinkingPimsyste03_528>("hintanimationthinkingPimsyste03_528");
  lib.bind<hintanimationthinkingPimsyste03baby_531>("hintanimationthinkingPimsyste03baby_531");
  lib.bind<doc_in_429>("doc_in_429");
  lib.bind<doc_say_428>("doc_say_428");
  lib.bind<doc_WRITING_423>("doc_WRITING_423");
  lib.bind<doc_sayno_422>("doc_sayno_422");
  lib.bind<bodyBabyrattleanimation_470>("bodyBabyrattleanimation_470");
  lib.bind<bodyBabynormal03copy_472>("bodyBabynormal03copy_472");
  lib.bind<bodyBabymouth_eyescheck_473>("bodyBabymouth_eyescheck_473");
  lib.bind<bodyBabydressupani_478>("bodyBabydressupani_478");
  lib.bind<bodyBabyRubthehand_479>("bodyBabyRubthehand_479");
  lib.bind<bodyBabycrying_482>("bodyBabycrying_482");
  lib.bind<bodyBabydressdown_490>("bodyBabydressdown_490");
  lib.bind<bodyBabydressdowncopy_502>("bodyBabydressdowncopy_502");
  lib.bind<bodyBabytensemood_498>("bodyBabytensemood_498");
  lib.bind<bodyBabyinjection_499>("bodyBabyinjection_499");
  lib.bind<bodyBabycryingloop_500>("bodyBabycryingloop_500");
  lib.bind<bodyBabycryingloopbandage_511>("bodyBabycryingloopbandage_511");
  lib.bind<bodyBabyplayingtoy_507>("bodyBabyplayingtoy_507");
  lib.bind<bodyBabysyruponPimsymouth_509>("bodyBabysyruponPimsymouth_509");
  lib.bind<bodyBabylaughfinalsitcopy2_512>("bodyBabylaughfinalsitcopy2_512");
  lib.bind<Mc_Babystanding3_4_Rstep3_517>("Mc_Babystanding3_4_Rstep3_517");
  lib.bind<Pimsycomecopy_522>("Pimsycomecopy_522");
  lib.bind<bodyBaby3_4step03copy_523>("bodyBaby3_4step03copy_523");
  lib.bind<rattle_446>("rattle_446");
  lib.bind<kitty_530>("kitty_530");
  lib.bind<syringe_animation_462>("syringe_animation_462");
  lib.bind<syrup_01_450>("syrup_01_450");
  lib.bind<dropsyrup_454>("dropsyrup_454");
  lib.bind<Spoonnew_466>("Spoonnew_466");
  lib.bind<Symbol116text_525>("Symbol116text_525");
}

}  // namespace velmora
