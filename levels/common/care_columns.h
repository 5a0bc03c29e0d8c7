#pragma once
// Every care level's column of constants, as data: one block per level in care_columns.cpp. What a
// level decides from its scene is a rule and stays in its class.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace velmora {

using EffectMap = std::map<std::string, int, std::less<>>;
using SoundGroup = std::vector<int>;

// The group of sounds most successful actions stop, and the same group without the drink.
extern const SoundGroup kActionSounds;
extern const SoundGroup kSixSounds;
// A group with a level's own sounds added.
SoundGroup withSounds(const SoundGroup& group, std::initializer_list<int> own);
// The effect names every level knows, with a level's own.
EffectMap withCommonEffects(std::initializer_list<EffectMap::value_type> own);

// Where a busy level stops a press: before the pressed name is noted, or after it.
enum class BusyGate { beforeName, afterName };

struct CareColumn {
  int clockSeconds = 0;
  const double* clockFrom = nullptr;       // a clock carried over from the half before
  const double* scoreShownFrom = nullptr;  // the score shown at the start, if not the level's own
  int scoreStart = 0;
  int happyN = 5, happyM = 20;  // bar step every N ticks of a period of M ticks
  int endDelayK = 0;            // 0: no end delay
  int bonusB = 0;               // points per second left
  int star3Above = 0, star2Above = 0;
  bool setsSmiley = false;
  double* totalField = nullptr;  // the game's total written by showScore
  bool busyAtStart = false;
  bool nextNeedsBusyClear = false;
  bool finishedIsLevelup1 = false;  // the first half's finished flag is the game's levelup1
  int firstRequestAt = 20;
  bool lossDropsCopy = false;  // a loss lets go of a held copy and shows the pointer
  int idleT1 = 40, idleT2 = 70;
  bool kidVistaIgnored = true;  // on the ignore list of the dispatch
  bool removeDragShowsPointer = false;
  bool pickUpHidesPointer = false;
  bool cursorNeedsNoCopy = false;  // the cursor hand is shown only while no copy is held
  bool controlsNeedCursorShown = false;

  // The baby's pose that wins the level when the clock runs out (none: running out loses).
  const char* winningPose = nullptr;
  // With the level ended at the winning pose the end block runs every tick: the hand and the
  // bubble go, the bar fills (at once, or a frame a tick).
  bool endBlock = false;
  bool endBarAtOnce = false;
  bool endBlanksRequest = false;  // the end block also blanks the request
  // What the end delay waits for besides the full bar and the ended level.
  bool endDelayNeedsLevelup = false;
  bool endDelayNeedsPose = false;
  // The controls are not given back while the baby shows this pose.
  const char* controlsOffAtPose = nullptr;
  // The held baby copy (its name, or a part of it) whose sounds are stopped every tick.
  const char* heldBaby = "Dbaby";
  bool heldBabyByPart = false;
  SoundGroup heldBabySounds;
  SoundGroup careSounds = {};  // the level's own group that many of its actions stop
  BusyGate busyGate = BusyGate::afterName;
  bool endLevelGates = false;  // an ended level also stops presses at the busy gate
  bool pickUpWhileClickable = false;
  EffectMap effects;
};

extern const CareColumn kFirstHalfColumn;
extern const CareColumn kSecondHalfColumn;
extern const CareColumn kLevel2Column;
extern const CareColumn kLevel3Column;
extern const CareColumn kLevel4Column;

}  // namespace velmora
