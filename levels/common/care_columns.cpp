/*
 * Builds the sound groups, the effect maps and the constant columns that tune the care levels. Two
 * small helpers each take a shared base and add a level's own entries, and the columns store the
 * results by value. A setting that a column leaves out keeps the default from CareColumn, and
 * those that are given must follow the order of its declaration, as C++ requires of designated
 * initializers. Clocks, scores and totals kept by the game are stored as addresses of Velmora's
 * static fields, so a const column still reads the current value and lets a level write its total.
 */
#include "levels/common/care_columns.h"

#include "audio/sound_controller.h"
#include "game/velmora.h"

namespace velmora {

using S = SoundController_Velmora;

// Level 4 uses this group as it stands for its held baby, while levels 2 and 3 get it through
// kActionSounds, so a sound added here reaches the held baby of all three.
const SoundGroup kSixSounds = {S::SOUND_WATCH, S::SOUND_TENSED, S::SOUND_SOB,
                               S::SOUND_LAUGH, S::SOUND_CRY,    S::SOUND_EAT};
// Copies kSixSounds while the program's statics are being set up, which run from top to bottom
// within one source file, so this has to stay below it. A static in another source file has no
// such promise about the order.
const SoundGroup kActionSounds = withSounds(kSixSounds, {S::SOUND_DRINK});

// Works on a copy, so the shared group stays as it was. The new sounds go at the end and
// duplicates are kept: the seven of kActionSounds plus the three of level 2 give ten entries.
SoundGroup withSounds(const SoundGroup& group, std::initializer_list<int> own) {
  SoundGroup all = group;
  all.insert(all.end(), own);
  return all;
}

// Starts from the eight shared names and then adds the level's own, so a level lists only what is
// particular to it.
EffectMap withCommonEffects(std::initializer_list<EffectMap::value_type> own) {
  EffectMap map = {{"watch", S::SOUND_WATCH}, {"tense", S::SOUND_TENSED}, {"sob", S::SOUND_SOB},
                   {"cry", S::SOUND_CRY},     {"laugh", S::SOUND_LAUGH},  {"clap", S::SOUND_CLAP},
                   {"click", S::SOUND_CLICK}, {"drop", S::SOUND_DROP}};
  // A map's insert leaves a key that is already present alone, so the shared names win: passing
  // {"cry", S::SOUND_NO} would still leave "cry" on SOUND_CRY. Giving a level its own sound for a
  // shared name needs an assignment here instead.
  map.insert(own);
  return map;
}

namespace {
// The held baby's sounds of the first levels: the mood sounds, no, clap and laugh.
const SoundGroup kLevel1HeldSounds = {S::SOUND_CRY, S::SOUND_WATCH, S::SOUND_SOB,  S::SOUND_TENSED,
                                      S::SOUND_NO,  S::SOUND_CLAP,  S::SOUND_LAUGH};
}  // namespace

// With no winningPose this half is lost when its 300 seconds run out. The end delay, the bonus and
// the star limits stay at zero, and finishing is recorded in levelup1 rather than in a flag of the
// level's own. The total goes to totalScore1, the same field the second half writes.
const CareColumn kFirstHalfColumn = {
    .clockSeconds = 300,
    .scoreStart = 0,
    .happyN = 5,
    .happyM = 20,
    .totalField = &Velmora::totalScore1,
    .busyAtStart = true,
    .nextNeedsBusyClear = true,
    .finishedIsLevelup1 = true,
    .firstRequestAt = 20,
    .lossDropsCopy = true,
    .idleT1 = 40,
    .idleT2 = 70,
    .pickUpHidesPointer = true,
    .controlsNeedCursorShown = true,
    .controlsOffAtPose = "happy",
    .heldBaby = "Dbaby",
    .heldBabySounds = kLevel1HeldSounds,
    .busyGate = BusyGate::beforeName,
    .effects = withCommonEffects({{"drink", S::SOUND_DRINK},
                                  {"ugly", S::SOUND_UGLYFOOD},
                                  {"dislike", S::SOUND_DISLIKE},
                                  {"rabbitEat", S::SOUND_RABBITEAT}}),
};

// The second half goes on with the first half's clock and shows its score at the start.
const CareColumn kSecondHalfColumn = {
    .clockFrom = &Velmora::time1,
    .scoreShownFrom = &Velmora::levelScore1,
    .scoreStart = 700,
    .happyN = 5,
    .happyM = 18,
    .endDelayK = 15,
    .bonusB = 5,
    .star3Above = 30,
    .star2Above = 15,
    .setsSmiley = true,
    .totalField = &Velmora::totalScore1,
    .busyAtStart = true,
    .nextNeedsBusyClear = true,
    .firstRequestAt = 10,
    .lossDropsCopy = true,
    .idleT1 = 40,
    .idleT2 = 70,
    .pickUpHidesPointer = true,
    .controlsNeedCursorShown = true,
    .winningPose = "tired",
    .endBlock = true,
    .endDelayNeedsPose = true,
    .controlsOffAtPose = "happy",
    .heldBaby = "Dbaby",
    .heldBabyByPart = true,
    .heldBabySounds = withSounds(kLevel1HeldSounds, {S::SOUND_PAIN, S::SOUND_TIRED}),
    .busyGate = BusyGate::beforeName,
    .endLevelGates = true,
    .effects = withCommonEffects({{"drink", S::SOUND_DRINK},
                                  {"stomach", S::SOUND_STOMACH},
                                  {"pain", S::SOUND_STOMACH},
                                  {"tired", S::SOUND_TIRED},
                                  {"water", S::SOUND_WATER},
                                  {"door", S::SOUND_DOOROPEN},
                                  {"closeDoor", S::SOUND_DOORCLOSE},
                                  {"flush", S::SOUND_FLUSH},
                                  {"eat", S::SOUND_EAT},
                                  {"yummy", S::SOUND_YUMMY},
                                  {"cookie", S::SOUND_COOKIE},
                                  {"tease", S::SOUND_TEASE},
                                  {"ball", S::SOUND_BALL},
                                  {"rocker", S::SOUND_BEE}}),
};

// The clock running out wins only while the baby shows "sleep_loop". The end block then fills the
// bar at once, and the end delay waits for the full bar, the ended level, levelup and that pose
// together. Each second left is worth 5 points, so 30 seconds give 150. The name "pain" maps to
// the stomach sound, while SOUND_PAIN itself appears only in the held baby's group.
const CareColumn kLevel2Column = {
    .clockSeconds = 210,
    .happyN = 8,
    .happyM = 60,
    .endDelayK = 15,
    .bonusB = 5,
    .star3Above = 90,
    .star2Above = 60,
    .totalField = &Velmora::totalScore2,
    .firstRequestAt = 20,
    .idleT1 = 40,
    .idleT2 = 70,
    .kidVistaIgnored = false,  // its ignore list carries the name with another case
    .removeDragShowsPointer = true,
    .cursorNeedsNoCopy = true,
    .winningPose = "sleep_loop",
    .endBlock = true,
    .endBarAtOnce = true,
    .endBlanksRequest = true,
    .endDelayNeedsLevelup = true,
    .endDelayNeedsPose = true,
    .heldBaby = "Dbaby",
    .heldBabyByPart = true,
    .heldBabySounds = withSounds(kActionSounds, {S::SOUND_PAIN, S::SOUND_TIRED, S::SOUND_STOMACH}),
    .effects = withCommonEffects({{"drink", S::SOUND_DRINK},
                                  {"stomach", S::SOUND_STOMACH},
                                  {"pain", S::SOUND_STOMACH},
                                  {"tired", S::SOUND_TIRED},
                                  {"water", S::SOUND_WATER},
                                  {"door", S::SOUND_DOOROPEN},
                                  {"closeDoor", S::SOUND_DOORCLOSE},
                                  {"flush", S::SOUND_FLUSH},
                                  {"sleeping", S::SOUND_SLEEPSOUND},
                                  {"yawn", S::SOUND_YAWN},
                                  {"kiss", S::SOUND_KISS},
                                  {"swing", S::SOUND_SWING},
                                  {"momTalk", -1}}),
};

// There is no end block here, so the bar that the end delay waits for has to be filled by other
// means, and the delay asks for levelup but not for the pose. The idle limits are 90 and 150,
// against 40 and 70 in the other columns. Effect names must match exactly: the closing door is
// "doorClose" here but "closeDoor" in level 2 and the second half.
const CareColumn kLevel3Column = {
    .clockSeconds = 360,
    .happyN = 5,
    .happyM = 15,
    .endDelayK = 5,
    .bonusB = 10,
    .star3Above = 90,
    .star2Above = 60,
    .totalField = &Velmora::totalScore3,
    .firstRequestAt = -1,  // the doctor's first talk is one of the level's own timers
    .idleT1 = 90,
    .idleT2 = 150,
    .kidVistaIgnored = false,
    .removeDragShowsPointer = true,
    .cursorNeedsNoCopy = true,
    .winningPose = "final_laugh",
    .endDelayNeedsLevelup = true,
    .heldBaby = "Dbaby",
    .heldBabyByPart = true,
    .heldBabySounds = withSounds(kActionSounds, {S::SOUND_PAIN, S::SOUND_TIRED}),
    .effects = withCommonEffects({{"stomach", S::SOUND_STOMACH},
                                  {"pain", S::SOUND_STOMACH},
                                  {"tired", S::SOUND_TIRED},
                                  {"door", S::SOUND_DOOROPEN},
                                  {"doorClose", S::SOUND_DOORCLOSE},
                                  {"flush", S::SOUND_FLUSH},
                                  {"sleeping", S::SOUND_SLEEPSOUND},
                                  {"rattle", S::SOUND_RATTLE},
                                  {"toy", S::SOUND_TOY},
                                  {"injectionCry", S::SOUND_INJECTIONCRY},
                                  {"stethoscope", S::SOUND_STETHOSCOPE},
                                  {"stethoStomach", S::SOUND_STETHOSTOMACH},
                                  {"syrupDrop", S::SOUND_SYRUPDROP},
                                  {"syrupDrink", S::SOUND_SYRUPDRINK},
                                  {"mouthOpen", S::SOUND_MOUTHOPEN},
                                  {"write", S::SOUND_WRITE}}),
};

// Unlike level 2, the end block fills the bar a frame a tick, since endBarAtOnce keeps its default
// of false. The held copy has to be named exactly "Dbaby", because heldBabyByPart is left off. Its
// group is kSixSounds, so holding the baby does not stop the drink sound, which levels 2 and 3 do
// stop.
const CareColumn kLevel4Column = {
    .clockSeconds = 360,
    .happyN = 20,
    .happyM = 40,
    .endDelayK = 5,
    .bonusB = 10,
    .star3Above = 90,
    .star2Above = 60,
    .totalField = &Velmora::totalScore4,
    .firstRequestAt = 10,
    .idleT1 = 40,
    .idleT2 = 70,
    .kidVistaIgnored = false,
    .removeDragShowsPointer = true,
    .cursorNeedsNoCopy = true,
    .winningPose = "final_laugh",
    .endBlock = true,
    .endBlanksRequest = true,
    .endDelayNeedsLevelup = true,
    .endDelayNeedsPose = true,
    .heldBaby = "Dbaby",
    .heldBabySounds = kSixSounds,
    .pickUpWhileClickable = true,
    .effects = withCommonEffects({{"drink", S::SOUND_DRINK},
                                  {"stomach", S::SOUND_STOMACH},
                                  {"water", S::SOUND_WATER},
                                  {"eat", S::SOUND_EAT},
                                  {"sleeping", S::SOUND_SLEEPSOUND},
                                  {"yawn", S::SOUND_YAWN},
                                  {"kiss", S::SOUND_KISS},
                                  {"toy", S::SOUND_TOY},
                                  {"syrupDrop", S::SOUND_SYRUPDROP},
                                  {"syrupDrink", S::SOUND_SYRUPDRINK},
                                  {"no", S::SOUND_NO},
                                  {"yuk", S::SOUND_YUK},
                                  {"oilDrop", -1},
                                  {"massage", -1}}),
};

}  // namespace velmora
