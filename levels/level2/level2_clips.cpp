/*
 * Carries level 2 forward from frame hooks on its clips: the mother's two talks, the baby's poses
 * and the swing. Hooks change sounds, reset props, switch poses and raise the next request on the
 * level. Talks and loops are counted in fields of the level, and looping clips check that the
 * bubble is hidden before they ask. Where a body sits inside the swing, the swing clip is posed
 * directly.
 */
#include "levels/level2/level2_clips.h"

#include "engine/library.h"
#include "game/velmora.h"
#include "levels/level2/step2.h"

namespace velmora {

using engine::Clip;
using S = SoundController_Velmora;

hintanimationthinkingPimsyste02_393::hintanimationthinkingPimsyste02_393() {
  onFrame(1, [this] { stop(); });
  onFrame("canAct", [this] {
    stop();
    // The hand waits until the bubble has played through to this label, so it does not point
    // before the request can be seen.
    if (level()) level()->showHand();
  });
}

// The mother's thought bubble only stands still; the level reads its frame.
hintMom_l2::hintMom_l2() {
  onFrame(1, [this] { stop(); });
  onFrame("canAct", [this] { stop(); });
}

momstep2talkstodoctor_366::momstep2talkstodoctor_366() {
  onFrame(3, [this] {
    if (auto* b = findAs<Clip>("bubble")) b->playFrom(2);
  });
  onFrame(31, [this] {
    auto* l = levelAs<Step2_Velmora>();
    if (!l) return;
    // The first time here the count is 1, so the words change and the clip jumps back to frame 15.
    // The second time it is 2, the count is cleared for the other talk, and the clip runs on to
    // frame 32.
    if (++l->talkCount < 2) {
      if (auto* b = findAs<Clip>("bubble")) {
        if (auto* words = b->findAs<Clip>("bubble1")) words->stopAt(2);
        // The jump to frame 15 skips the hook on frame 3, so the speech bubble has to be started
        // again by hand.
        b->playFrom(2);
      }
      playFrom(15);
    } else {
      l->talkCount = 0;
    }
  });
  onFrame(32, [this] {
    if (auto* phone = scene("mobile")) {
      phone->stopAt(1);
      phone->setTakesPresses(true);
    }
    stopSound(S::SOUND_MOMTALK);
    figureTo("talk");
  });
}

momstep2talkstoPimsy_378::momstep2talkstoPimsy_378() {
  onFrame(3, [this] {
    if (auto* b = findAs<Clip>("bubble")) {
      b->playFrom(2);
      if (auto* words = b->findAs<Clip>("bubble1")) words->stopAt(3);
    }
  });
  // Lies before frame 17, where the loop below starts, so the second round does not start the
  // voice again.
  onFrame(12, [this] { effect("momTalk"); });
  onFrame(26, [this] {
    auto* l = levelAs<Step2_Velmora>();
    if (!l) return;
    if (++l->talkCount < 2)
      playFrom(17);
    else
      l->talkCount = 0;
  });
  onFrame(33, [this] {
    stop();
    stopSound(S::SOUND_MOMTALK);
    figureTo("go");
  });
}

Symbol80_382::Symbol80_382() {
  onFrame(7, [this] {
    stop();
    CareLevel* l = level();
    if (!l) return;
    l->hintCount = 0;
    // The baby's new pose and sound are set before the mother's figure, which holds this clip, is
    // hidden.
    if (auto* baby = scene("baby")) baby->stopAt("tense1");
    effect("tense");
    stopSound(S::SOUND_SOB);
    if (figure()) figure()->setShown(false);
  });
}

hintanimation1_379::hintanimation1_379() {
  onFrame(1, [this] { stop(); });
  // playFrom(2) lets the bubble run just to this stop, where it stays open until it is played
  // again.
  onFrame(3, [this] { stop(); });
}

bodyBabycryholdinghisstomach_347::bodyBabycryholdinghisstomach_347() {
  onFrame(1, [this] { setTakesPresses(false); });
  onFrame(9, [this] {
    auto* l = levelAs<Step2_Velmora>();
    // cryCount is not cleared here, so from the second pass on this point is reached each time,
    // and the bubble check keeps the request from repeating.
    if (!l || ++l->cryCount < 2) return;
    if (!l->bubble().shown()) l->showHint("rub_hand");
    l->inActivity = true;
  });
}

bodyBabyglass_021_349::bodyBabyglass_021_349() {
  onFrame(5, [this] { stopSound(S::SOUND_DRINK); });
  onFrame(13, [this] {
    stop();
    CareLevel* l = level();
    if (!l) return;
    l->inActivity = false;
    l->responseTime = 0;
    // Puts the jug clip on its frame for after the drink before she moves to the aching pose.
    if (auto* water = scene("water")) water->stopAt(6);
    effect("stomach");
    figureTo("tense_pain");
  });
}

bodyBabywatchtenseholdingstomach_353::bodyBabywatchtenseholdingstomach_353() {
  onFrame(2, [this] {
    // Clears the glass from the bubble now that she has drunk it. Other requests are left alone.
    if (level() && level()->inner() == "glass") level()->bubbleInner().stopAt("blank");
  });
  onFrame(13, [this] {
    if (level() && !level()->bubble().shown()) level()->showHint("swing");
  });
}

swing_332::swing_332() {
  onFrame(3, [this] { effect("swing"); });
  onFrame(9, [this] {
    auto* l = levelAs<Step2_Velmora>();
    if (!l) return;
    ++l->swingCount;
    stopSound(S::SOUND_SWING);
    // The first full swing is enough, as the count is then 1.
    if (l->swingCount >= 1 && !l->bubble().shown()) {
      // Moved first, so that the request appears beside the swing.
      l->bubble().moveTo(626, 250);
      l->showHint("rub_hand");
      l->bighand().stopAt(2);
    }
  });
}

bodyBaby3_4sleep_336::bodyBaby3_4sleep_336() {
  onFrame(7, [this] { effect("yawn"); });
  onFrame(21, [this] { effect("sleeping"); });
  // Uses the clip's own length, so the hook still falls on the last frame if the art gets longer.
  onFrame(frames(), [this] {
    stop();
    if (level()) level()->hintCount = 0;  // the level wakes her 2 ticks later
  });
}

bodyBaby3_4sleepholdherstomach_340::bodyBaby3_4sleepholdherstomach_340() {
  onFrame(3, [this] { effect("stomach"); });
  onFrame(12, [this] {
    stop();
    stopSound(S::SOUND_STOMACH);
    effect("cry");
    // The next body belongs to the swing's "cry" pose, so it is the swing that changes and this
    // clip goes with it.
    if (auto* swing = scene("swing")) swing->stopAt("cry");
  });
}

bodyBaby3_4cry1_342::bodyBaby3_4cry1_342() {
  onFrame(7, [this] {
    auto* l = levelAs<Step2_Velmora>();
    if (!l || l->bubble().shown()) return;
    l->showHint("bathroom");
    // Opened together with the request, so that she can be pressed on the swing when the bathroom
    // is wanted.
    if (auto* zone = scene("hitSwing")) zone->setTakesPresses(true);
  });
}

bodyBabydressupstep4sleepcopy2_360::bodyBabydressupstep4sleepcopy2_360() {
  onFrame(33, [this] {
    stop();
    CareLevel* l = level();
    if (!l) return;
    if (auto* pad = scene("heating_pad")) {
      // The pad returns to its first frame and takes presses again before the next request is
      // made.
      pad->stopAt(1);
      pad->setTakesPresses(true);
    }
    // Runs before the request, so that sounds left from the warming do not carry over into it.
    CareLevel::stopActionSounds();
    l->showHint("rub_hand");
    l->bighand().stopAt(2);
    figureTo("sleep1");
  });
}

warmpad_317::warmpad_317() {
  onFrame(1, [this] {
    stop();
    // A press then counts for the pad as a whole and not for one of its parts.
    setChildrenTakePresses(false);
  });
}

// Binds the level class as well as its clips, each under a string that has to match the symbol's
// name in the art.
void registerLevel2Classes() {
  auto& lib = engine::library();
  lib.bind<Step2_Velmora>("Step2_Velmora");
  lib.bind<hintanimationthinkingPimsyste02_393>("hintanimationthinkingPimsyste02_393");
  lib.bind<hintMom_l2>("hintMom_l2");
  lib.bind<momstep2talkstodoctor_366>("momstep2talkstodoctor_366");
  lib.bind<momstep2talkstoPimsy_378>("momstep2talkstoPimsy_378");
  lib.bind<Symbol80_382>("Symbol80_382");
  lib.bind<hintanimation1_379>("hintanimation1_379");
  lib.bind<bodyBabycryholdinghisstomach_347>("bodyBabycryholdinghisstomach_347");
  lib.bind<bodyBabyglass_021_349>("bodyBabyglass_021_349");
  lib.bind<bodyBabywatchtenseholdingstomach_353>("bodyBabywatchtenseholdingstomach_353");
  lib.bind<swing_332>("swing_332");
  lib.bind<bodyBaby3_4sleep_336>("bodyBaby3_4sleep_336");
  lib.bind<bodyBaby3_4sleepholdherstomach_340>("bodyBaby3_4sleepholdherstomach_340");
  lib.bind<bodyBaby3_4cry1_342>("bodyBaby3_4cry1_342");
  lib.bind<bodyBabydressupstep4sleepcopy2_360>("bodyBabydressupstep4sleepcopy2_360");
  lib.bind<warmpad_317>("warmpad_317");
}

}  // namespace velmora
