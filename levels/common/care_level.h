#pragma once
// The care-level frame and interaction that every level shares: the clock, the score and the
// happy bar, the end of the level with the score box and the stars, the press dispatch, the
// request bubble, the cursor hand, pick-up and drop with the fly-back, the mood ladder and the
// effect names. A level class gives its column of constants (care_columns.h) and its scene's
// rules through the override points below.

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip.h"
#include "engine/drawables.h"
#include "engine/fields.h"
#include "engine/tween.h"
#include "game/level_container.h"
#include "levels/common/bathroom.h"
#include "levels/common/care_columns.h"

namespace velmora {

class Velmora;

// A level's kisses: the tool whose copy ("D" + tool) is held, the spots "lip1".."lip<spots>"
// laid over the baby, the kisses needed, what each kiss does before its mark shows and what the
// level does after the last one (the tool is back at frame 1 by then).
struct KissRow {
  const char* tool;
  int spots;
  int needed;
  std::function<void()> eachKiss = nullptr;
  std::function<void()> afterLast = nullptr;
};

// One row of a level's table of drops: the copies and the requests it takes (none: any request),
// its test of the held copy and what it does.
struct DropRow {
  std::vector<std::string_view> copies;
  std::vector<std::string_view> requests;
  std::function<bool(engine::Clip& copy)> tests;
  std::function<void()> effects;
};

// One row of a level's table of taps: the names it takes, the requests (none: any request), its
// test and what it does.
struct TapRow {
  std::vector<std::string_view> pressed;
  std::vector<std::string_view> requests;
  std::function<bool()> tests;
  std::function<void()> effects;
};

// A name under the pointer that shows the tooltip clip `tool` at a label and a place.
struct ToolTip {
  const char* instance;
  const char* label;
  double x, y;
};

class CareLevel;

// One step of the mood ladder: a figure at `from` goes to `to`, stopping a sound and playing an
// effect. Plain data, so that a level's ladders are fixed tables built once.
struct MoodStep {
  const char* figure;
  const char* from;
  const char* to;  // null: the figure stays (a wrong drop still costs the bar)
  int stop = -1;
  const char* effect = nullptr;
  bool (*when)(const CareLevel&) = nullptr;
  bool costsBar = true;  // a wrong drop's step takes the happy bar two frames back
};

// Mood ladders joined into one table, in order.
template <size_t... N>
std::array<MoodStep, (N + ...)> joinSteps(const std::array<MoodStep, N>&... parts) {
  std::array<MoodStep, (N + ...)> all{};
  size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
  return all;
}

class CareLevel : public Step_Velmora {
 public:
  explicit CareLevel(const CareColumn& column);
  ~CareLevel() override;

  // Entry points (the container calls them).
  void init() final;
  void onEnter(engine::Event& e) final;
  void onDown(engine::Event& e) final;
  void onMove(engine::Event& e) override;
  void onOut(engine::Event&) override {}

  // Hooks the scene's clips call.
  virtual void showHint(const std::string& label);
  virtual void showHand() {}
  virtual void showHintRandom() {}
  void playEffects(std::string_view name);
  // Hooks of clips several levels share: the come-out clip at its end, and the jug's pouring
  // clip at its end (by default the jug then offers the glass).
  virtual void comeOutDone() {}
  virtual void pouringDone();
  // The bubble mirrored (where it is not already) and placed, as the waiting clips ask.
  void mirrorBubbleAt(double x, double y);
  // The bubble facing the normal way (where it was mirrored) and placed.
  void unmirrorBubbleAt(double x, double y);
  bool busy = false;
  bool inActivity = false;
  bool endLevel = false;
  int responseTime = 0;
  int hintCount = 0;
  int laughCount = 0;

  // State of the frame.
  int levelTime = 0;
  int tempTime = 0;
  int gameScore = 0;
  int bonusScore = 0;
  int timeCounter1 = 0;
  int happyCount = 0;
  bool barFilling = false;
  bool startHint = false;
  bool isClickable = false;
  bool levelup = false;
  std::string str;
  std::string pointerOver;  // the name under the pointer at its last move
  std::string prevLabel;
  engine::Clip* dragObject = nullptr;
  engine::Clip* targetObject = nullptr;
  std::shared_ptr<engine::Tween> t1, t2;

  // Operations of the frame.
  void getGameTime(int seconds);
  void countDown1();
  void countDown();
  void updateScoreBar();
  void ShowLevelUp();
  void calculateStar();
  void showScore();
  // Leaves the level; true when the game showed another screen (the caller returns at once).
  bool gameOver(int code);
  void removeDragObject();
  void setTweenValue();
  void BabyReaction();

  // The scene, by instance name.
  engine::Clip& clip(std::string_view name) const { return childAs<engine::Clip>(name); }
  engine::Clip& bubble() const { return clip("hint"); }
  engine::Clip& bubbleInner() const { return bubble().childAs<engine::Clip>("hint"); }
  bool canAct() const { return bubble().label() == "canAct"; }
  const std::string& inner() const { return bubbleInner().label(); }
  engine::Clip& bighand() const { return clip("bighand"); }
  engine::Clip& hand() const { return clip("hand"); }
  engine::Clip& gameBar() const { return clip("gameBar"); }
  // Do the bounding boxes of two nodes meet?
  static bool meets(const engine::Node& a, const engine::Node& b);
  bool finished() const;  // the game's finished flag of this level
  const CareColumn& params() const { return P; }

  std::optional<std::string> field(std::string_view name) const override;
  bool setField(std::string_view name, std::string_view value) override;

 protected:
  // Start (init): per-class extras before setInitState.
  virtual void initExtra() {}
  virtual void setInitState() = 0;

  // Tick override points, in the tick's order.
  virtual void tickBeforeGate() {}
  virtual void tickEarly() {}
  virtual void tickCountdown() {}
  virtual bool writesClockText() const { return true; }
  virtual void clockWritten(int /*mins*/, int /*secs*/) {}
  // The baby at the column's winning pose (a level may ask more of her).
  virtual bool atWinningPose() const;
  virtual bool endBlockRuns() const;
  // Extra steps of some levels: after the end of the level's step, after the idle mood, after
  // the controls.
  virtual void afterEndOfLevel() {}
  virtual void afterBabyReaction() {}
  virtual void afterControls() {}
  // Is the held copy the baby whose sounds are stopped every tick?
  virtual bool heldBabyMatches(const std::string& copyName) const;
  // The level's timers, before and after the first request (the last steps of the tick).
  virtual void timersBeforeFirstRequest() {}
  virtual void levelTimers() {}
  virtual void firstRequest() = 0;
  // Leaving a won level (level 4 goes to the game's startGame).
  virtual void leaveWon();

  // Press override points, in the dispatch's order. Each returns true when the level was left.
  virtual bool extraButton(const std::string&) { return false; }
  // The drop rules of the held copy; true when the press ends here.
  virtual bool dropRules() = 0;
  // Applies the first row that takes the held copy; true if one did.
  bool applyFirstDrop(std::span<const DropRow> rows, engine::Clip& held);
  // Applies the first row that takes the tap on `name`; true if one did.
  bool applyFirstTap(std::span<const TapRow> rows, const std::string& name);
  virtual bool neverFliesBack(const engine::Clip& copy) const = 0;
  virtual void clickActivity(const std::string& name) = 0;
  virtual bool pickUpAllowed() const { return P.pickUpWhileClickable || !isClickable; }
  // Chooses and takes up a copy for the pressed name (using takeUp and markTaken).
  virtual void attachDragObject(engine::Node* pressed) = 0;

  // Pick-up helpers.
  // Step 1 of every pick-up: the copy on the pointer, standing for `prop`.
  void takeUp(engine::Clip& copy, engine::Clip* prop);
  // The general rule: the copy "D" + the pressed name, standing for the pressed instance.
  bool generalPickUp(engine::Node* pressed);
  // The general rule by name: the copy "D" + name, standing for the level's child of that name
  // (none if there is no such child), whatever node took the press. The prop keeps its look.
  engine::Clip* takeUpByName(const std::string& name);
  // The prop's taken look (a baby-like prop keeps its label, goes blank and hides).
  virtual void markTaken(engine::Clip& prop);
  virtual bool isBabyLike(const engine::Clip& prop) const;

  // Fly-back override points.
  virtual void wrongDropHand() {}
  virtual std::optional<engine::Point> flyBackPoint(const engine::Clip& prop) const;
  virtual void restoreProp(engine::Clip& prop);
  virtual void afterFlyBack(engine::Clip& /*prop*/, engine::Clip& /*copy*/) {}
  virtual bool wrongDropMoodAllowed() const { return true; }
  virtual void wrongDropMood() = 0;

  // Idle mood.
  virtual bool idleSkipped() const { return false; }
  virtual void idleAtT1() = 0;
  virtual void idleAtT2() = 0;

  // Applies the first step of `steps` whose figure is shown at its `from`; true if one did.
  bool applyFirst(std::span<const MoodStep> steps);
  // A wrong drop's step for one figure (if shown): the first matching step, and two frames off
  // the happy bar when one matched that costs it.
  bool wrongDropStep(std::span<const MoodStep> steps);
  // The ladders every figure has: a wrong drop's normal, watch, tense, sob (where she stays), and
  // the idle steps from watch to tense, tense to sob and sob back to tense. A level keeps the
  // tables it builds from them in statics.
  static std::array<MoodStep, 4> wrongDropLadder(const char* figure);
  static std::array<MoodStep, 3> idleLadder(const char* figure);
  void stopSounds(std::initializer_list<int> ids);
  static void stopSounds(const SoundGroup& ids);
  // A press with the kiss tool's copy held while the request is "lips": the first spot (in
  // numeric order) whose box holds the pointer is kissed, at most one a press; at the needed
  // count the spots leave the stage and the request is done.
  void kissPress(const KissRow& row, int& kissCount);

 public:
  // The sound groups of care_columns.h, stopped.
  static void stopActionSounds() { stopSounds(kActionSounds); }
  static void stopSixSounds() { stopSounds(kSixSounds); }
  void stopCareSounds() const { stopSounds(P.careSounds); }

 protected:
  void barBack(int frames);
  // One tick of the bathroom countdown while its clock shows; true on the tick the wait is
  // over, with the clock and its text hidden and the flush stopped.
  bool bathroomCountdown(BathroomCountdown& countdown, bool keepText = false);
  // After the wait the door offers the way out: the hand at "bathroom", the bubble played again
  // at "bathroom" (its visibility unchanged: a hidden bubble still reaches "canAct").
  void offerBathroomDoor();
  // The pointing hand shown at a label, and is it at one?
  void pointHand(const char* label);
  bool handAt(const char* label) const { return hand().label() == label; }
  // A scored action: the idle wait starts again, the zone (if any) stops taking presses, +100.
  void scored(const char* zoneName = nullptr);
  // The held copy put away with its prop forgotten, so no fly-back follows.
  void putAway();
  // The request answered: its inner clip blank, the bubble hidden and the pointing hand at its
  // frame 1; closeRequest also takes the bubble back to its frame 1, hideRequest leaves it there.
  void blankRequest() { bubbleInner().stopAt("blank"); }
  void closeRequest();
  void hideRequest();
  // The pointing hand back at its frame 1 and hidden.
  void handDown() {
    hand().stopAt(1);
    hand().setShown(false);
  }
  // Does a name contain a part? (Many rules test names that way.)
  static bool hasPart(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
  }
  void zone(std::string_view name, bool takesPresses);
  // The tooltip of the name under the pointer, on top; none parks the tooltip off the stage.
  void showToolTip(std::span<const ToolTip> tips, const engine::Node& over);

  // Extra inspectable fields of a level class.
  engine::FieldTable extraFields;

 private:
  void onMotionFinish();
  bool clockTick();  // true when the level was left
  void happyStep();
  void endOfLevel();
  bool wonAtClockZero() const { return P.winningPose && atWinningPose(); }
  bool endDelayCounts() const;
  bool controlsReleaseAllowed() const;
  bool gateBeforeName() const;
  bool gateAfterName() const;
  void cursorHand();
  void controls();
  bool pausePress();
  bool nextPress();
  bool ignored(const std::string& name) const;
  void setFinished();

  const CareColumn& P;
  bool levelUpShown_ = false;
  engine::FieldTable fields_;
};

}  // namespace velmora
