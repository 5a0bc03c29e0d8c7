/*
 * Runs a care level from its start to its score box: a fixed tick drives the clock, the happy bar,
 * the requests and the idle mood, while presses tap, pick up and drop things in the scene. Virtual
 * hooks supply each level's rules and the column P its constants. init has to come before the
 * first tick, since it sets the clock and clears finished flags that outlive a level. Ticks and
 * presses meet in shared state: scoring opens the happy window, dragObject and targetObject name
 * the held copy and its prop, and the finished flag halts everything after the tick's first hook.
 */
#include "levels/common/care_level.h"

#include <cstdio>

#include "engine/stage.h"
#include "game/pointer.h"
#include "game/velmora.h"

namespace velmora {

using engine::Clip;
using engine::Event;
using engine::Node;
using S = SoundController_Velmora;

namespace {
engine::Text& text(const engine::Container& c, std::string_view name) {
  return c.childAs<engine::Text>(name);
}
}  // namespace

// The column is kept by reference, so it must outlive the level. The field table is given
// addresses inside this object, and barFrame looks up the gameBar clip when it is read, so the
// scene must exist by then.
CareLevel::CareLevel(const CareColumn& column) : P(column) {
  gameScore = P.scoreStart;
  busy = P.busyAtStart;
  fields_.integer("levelTime", &levelTime)
      .integer("tempTime", &tempTime)
      .integer("gameScore", &gameScore)
      .integer("bonusScore", &bonusScore)
      .integer("timeCounter1", &timeCounter1)
      .integer("happyCount", &happyCount)
      .flag("barFilling", &barFilling)
      .integer("hintCount", &hintCount)
      .flag("startHint", &startHint)
      .integer("responseTime", &responseTime)
      .flag("busy", &busy)
      .flag("inActivity", &inActivity)
      .flag("isClickable", &isClickable)
      .flag("endLevel", &endLevel)
      .flag("levelup", &levelup)
      .integer("laughCount", &laughCount)
      .text("str", &str)
      .text("prevLabel", &prevLabel)
      .computed("dragObject", [this] { return dragObject ? dragObject->name() : "none"; })
      .computed("barFrame", [this] { return std::to_string(gameBar().frame()); });
}

CareLevel::~CareLevel() {
  // The fly-back tweens name this level as their owner and their finish callback captures it, so
  // none may run on after it is gone.
  engine::Tween::stopAllOwnedBy(this);
}

// The shared table is asked first, so an extra field with the same name as a shared one is not
// reached.
std::optional<std::string> CareLevel::field(std::string_view name) const {
  if (auto v = fields_.get(name)) return v;
  return extraFields.get(name);
}

bool CareLevel::setField(std::string_view name, std::string_view value) {
  return fields_.set(name, value) || extraFields.set(name, value);
}

// With finishedIsLevelup1 the score box does not close the tick's gate: ShowLevelUp sets levelup,
// while this reads levelup1.
bool CareLevel::finished() const {
  return P.finishedIsLevelup1 ? Velmora::levelup1 : Velmora::levelup;
}

void CareLevel::setFinished() {
  if (P.finishedIsLevelup1)
    Velmora::levelup1 = true;
  else
    Velmora::levelup = true;
}

// A node without stage bounds meets nothing.
bool CareLevel::meets(const Node& a, const Node& b) {
  auto ba = a.stageBounds(), bb = b.stageBounds();
  return ba && bb && ba->overlaps(*bb);
}

// Start

void CareLevel::init() {
  levelTime = P.clockFrom ? static_cast<int>(*P.clockFrom) : P.clockSeconds;
  getGameTime(levelTime);
  // scoreShownFrom changes only this first text; the first tick past the gate writes gameScore
  // over it.
  text(*this, "scoreText")
      .setText(engine::formatNumber(P.scoreShownFrom ? *P.scoreShownFrom : gameScore));
  // The flags are static, so a true left by the level before would close the gate in onEnter at
  // once.
  Velmora::levelup = false;
  if (P.finishedIsLevelup1) Velmora::levelup1 = false;
  Velmora::babyHappy = false;
  initExtra();
  setInitState();
}

// The tick, in its fixed order.

void CareLevel::onEnter(Event&) {
  auto self = shared_from_this();  // the level may ask for a new screen
  // This hook runs even while the game is paused or the level is finished.
  tickBeforeGate();
  if (finished() || Velmora::Paused) return;
  clip("btnPause").stopAt(1);
  tickEarly();
  text(*this, "scoreText").setText(std::to_string(gameScore));
  tickCountdown();
  if (clockTick()) return;
  // The window is counted before the bar moves, so on the tick that closes it the bar stays still:
  // a fresh window with happyM at 50 gives 49 happy ticks.
  if (barFilling) countDown1();
  if (Velmora::babyHappy) happyStep();
  endOfLevel();
  afterEndOfLevel();
  hidePointer();
  // cursorHand can show the hand again while a copy is held, and controls then hides it, so the
  // two must keep this order.
  cursorHand();
  BabyReaction();
  afterBabyReaction();
  controls();
  afterControls();
  ++hintCount;
  if (dragObject && heldBabyMatches(dragObject->name())) stopSounds(P.heldBabySounds);
  timersBeforeFirstRequest();
  // hintCount has already gone up in this tick, so with firstRequestAt at 50 and no reset on the
  // way, the request comes on the 50th tick past the gate. startHint keeps it from coming again.
  if (hintCount == P.firstRequestAt && !startHint) {
    startHint = true;
    hintCount = 0;
    firstRequest();
  }
  levelTimers();
}

// One second of the clock takes 25 ticks: tempTime climbs from 0 to 24 in 24 of them, and the 25th
// resets it and lowers levelTime. Once levelTime is 0 the clock does nothing more.
bool CareLevel::clockTick() {
  if (levelTime <= 0) return false;
  if (tempTime < 24) {
    ++tempTime;
    return false;
  }
  tempTime = 0;
  --levelTime;
  if (writesClockText()) getGameTime(levelTime);
  if (levelTime > 0) return false;
  Velmora::sounds().stopAllSoundEffects();
  // levelTime is 0 here, so ShowLevelUp adds no time bonus. The level stays on the stage under its
  // score box, hence the false.
  if (wonAtClockZero()) {
    Velmora::levelup = true;
    showPointer();
    ShowLevelUp();
    return false;
  }
  // Set before gameOver, so the gate closes even if gameOver finds no game and returns false.
  setFinished();
  if (P.lossDropsCopy) {
    removeDragObject();
    showPointer();
  }
  return gameOver(1);
}

// 75 seconds are written as 01:15.
void CareLevel::getGameTime(int seconds) {
  int mins = seconds / 60, secs = seconds % 60;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", mins, secs);
  text(*this, "txtTime").setText(buf);
  clockWritten(mins, secs);
}

// timeCounter1 is not restarted, so a second score inside an open happy window does not lengthen
// it.
void CareLevel::updateScoreBar() {
  gameScore += 100;
  Velmora::babyHappy = true;
  barFilling = true;
}

// Closes the happy window. The end-of-level delay counts on the same timeCounter1.
void CareLevel::countDown1() {
  if (++timeCounter1 == P.happyM) {
    timeCounter1 = 0;
    barFilling = false;
    Velmora::babyHappy = false;
  }
}

// Moves the bar one frame every happyN ticks. With happyN at 5 and the count at 0, the first happy
// tick moves the bar and sets the count to 1, four more bring it to 5, and the sixth moves the bar
// again. The count carries over from one window to the next.
void CareLevel::happyStep() {
  if (happyCount % P.happyN == 0) {
    happyCount = 1;
    Clip& bar = gameBar();
    if (bar.frame() < 100) bar.stopAt(bar.frame() + 1);
  } else {
    ++happyCount;
  }
}

void CareLevel::countDown() {
  ++timeCounter1;
}

bool CareLevel::atWinningPose() const {
  return P.winningPose && clip("baby").label() == P.winningPose;
}

bool CareLevel::endBlockRuns() const {
  return P.endBlock && endLevel && atWinningPose();
}

// The conditions are tested anew each tick, so the delay stops counting whenever one no longer
// holds. An endDelayK of 0 turns it off.
bool CareLevel::endDelayCounts() const {
  return P.endDelayK > 0 && gameBar().frame() == 100 && endLevel &&
         (!P.endDelayNeedsLevelup || levelup) && (!P.endDelayNeedsPose || atWinningPose());
}

bool CareLevel::controlsReleaseAllowed() const {
  return !P.controlsOffAtPose || clip("baby").label() != P.controlsOffAtPose;
}

bool CareLevel::heldBabyMatches(const std::string& copyName) const {
  return P.heldBabyByPart ? hasPart(copyName, P.heldBaby) : copyName == P.heldBaby;
}

// This gate turns a press away before str changes, while gateAfterName lets str record the name
// first.
bool CareLevel::gateBeforeName() const {
  return P.busyGate == BusyGate::beforeName && (busy || (P.endLevelGates && endLevel));
}

bool CareLevel::gateAfterName() const {
  return P.busyGate == BusyGate::afterName && busy;
}

void CareLevel::endOfLevel() {
  if (endBlockRuns()) {
    bighand().setShown(false);
    // From here the pause button does nothing, and pick-ups stop too by default unless the column
    // has pickUpWhileClickable.
    isClickable = true;
    if (P.endBlanksRequest) bubbleInner().stopAt("blank");
    bubble().setShown(false);
    // The bar has to reach frame 100, at once or one frame a tick, because the delay below counts
    // only there.
    Clip& bar = gameBar();
    if (P.endBarAtOnce)
      bar.stopAt(100);
    else if (bar.frame() < 100)
      bar.stopAt(bar.frame() + 1);
    // Set before the delay is tested, so that endDelayNeedsLevelup can be met in this same tick.
    levelup = true;
  }
  if (endDelayCounts()) {
    countDown();
    if (timeCounter1 >= P.endDelayK) {
      bighand().setShown(false);
      levelup = true;
      showPointer();
      ShowLevelUp();
    }
  }
}

// Where finished() reads levelup1, ticks go on after the box is up and endOfLevel can call this
// again. levelUpShown_ turns those calls away, so the stars are added to starCount once.
void CareLevel::ShowLevelUp() {
  if (levelUpShown_) return;  // once per level, even when the clock and the delay end together
  levelUpShown_ = true;
  Clip& bh = bighand();
  bh.setShown(false);
  bh.setX(-700);
  Velmora::levelup = true;
  Velmora::sounds().stopAllSoundEffects();
  // 30 seconds left with bonusB at 10 give 300. With no time left bonusScore keeps its value.
  if (levelTime > 0) bonusScore = levelTime * P.bonusB;
  Clip& box = clip("levelUp");
  auto& scoreBox = box.childAs<engine::Container>("scoreBox");
  auto& level = scoreBox.childAs<engine::Text>("levelScore");
  auto& bonus = scoreBox.childAs<engine::Text>("bonusScore");
  level.setTakesPresses(false);
  bonus.setTakesPresses(false);
  level.setText(std::to_string(gameScore));
  bonus.setText(std::to_string(bonusScore));
  calculateStar();
  box.playFrom(2);
  Velmora::isLevelUp = true;
}

void CareLevel::calculateStar() {
  // The limits are exclusive: with star3Above at 60 and star2Above at 30, 61 seconds left give
  // three stars, 60 give two and 30 give one. The smiley's frames run the other way, from 1 for
  // three stars to 3 for one.
  int stars = levelTime > P.star3Above ? 3 : levelTime > P.star2Above ? 2 : 1;
  Velmora::star = stars;
  Velmora::starCount += stars;
  if (P.setsSmiley)
    clip("levelUp")
        .childAs<engine::Container>("scoreBox")
        .childAs<Clip>("mySmiley")
        .stopAt(4 - stars);
  Velmora::sounds().stopAllSoundEffects();
}

void CareLevel::showScore() {
  if (P.totalField) *P.totalField = gameScore + bonusScore;
}

// The game is looked for two parents up; without it nothing changes and the caller carries on. The
// total is stored before the next screen is made. Code 0 leaves the level as won, any other code
// as lost.
bool CareLevel::gameOver(int code) {
  Node* container = parent();
  auto* game = container ? dynamic_cast<Velmora*>(container->parent()) : nullptr;
  if (!game) return false;
  showScore();
  if (code == 0) {
    leaveWon();
  } else {
    Velmora::sounds().stopAllSoundEffects();
    game->createYouLose();
  }
  return true;
}

void CareLevel::leaveWon() {
  // Raised first, so that whatever createTutorial runs sees the new level number.
  Velmora::currentLevel += 1;
  if (auto* game = Velmora::of(this)) game->createTutorial();
}

void CareLevel::cursorHand() {
  Clip& bh = bighand();
  if (finished()) {
    bh.setShown(false);
    return;
  }
  // The hand then stays as takeUp left it, hidden, while a copy is held.
  if (P.cursorNeedsNoCopy && dragObject) return;
  bh.setShown(true);
  engine::Point p = pointerHere();
  bh.moveTo(p.x, p.y);
  // Added again each tick to stay above clips added since. It takes no presses, so a press reaches
  // what lies under it.
  add(bh.shared_from_this());
  bh.setTakesPresses(false);
  bh.setChildrenTakePresses(false);
}

// While a copy is held these buttons take no presses, so a drop over them does not press them.
// Later ticks without a copy give them back, unless the baby is at controlsOffAtPose.
void CareLevel::controls() {
  bool held = dragObject && (!P.controlsNeedCursorShown || bighand().shown());
  auto set = [this](bool on) {
    for (const char* name : {"soundBn", "soundBnEffects", "btnPause"}) {
      Clip& c = clip(name);
      c.setTakesPresses(on);
      if (std::string_view(name) != "btnPause") c.setChildrenTakePresses(on);
    }
  };
  if (held) {
    bighand().setShown(false);
    set(false);
  } else if (controlsReleaseAllowed()) {
    set(true);
  }
}

// Presses

void CareLevel::onDown(Event& e) {
  // A press can replace the screen and release this level, so it is kept alive until the dispatch
  // returns.
  auto self = shared_from_this();
  Node* pressed = e.target;
  std::string name = pressed->name();
  if (name == "btnPause") {
    // A pause or link press does not end here: its name goes on through the gates and hooks below.
    pausePress();
  } else if (name == "btnNext") {
    if (nextPress()) return;
  } else if (name == "button_FB") {
    if (auto* g = Velmora::of(this)) g->facebookURL();
  } else if (name == "kidVista") {
    if (auto* g = Velmora::of(this)) g->playMoreGames();
  } else if (extraButton(name)) {
    return;
  }
  if (gateBeforeName()) return;
  str = name;
  // During a fly-back dragObject and targetObject are still in use, until onMotionFinish clears
  // them.
  if (t1 && t1->playing()) return;
  if (gateAfterName()) return;
  // The drop rules come first; a copy they leave in hand with its prop flies back. Both steps
  // stand before the ignored names, so a wrong drop on the bar or the clock text flies back too.
  if (dragObject && dropRules()) return;
  if (dragObject && targetObject) setTweenValue();
  if (ignored(str)) return;
  clickActivity(str);
  // A copy that has just begun its fly-back is still in dragObject, so the same press cannot pick
  // up another.
  if (!dragObject && bighand().shown() && pickUpAllowed()) attachDragObject(pressed);
}

bool CareLevel::pausePress() {
  if (isClickable) return false;
  bighand().setShown(false);
  clip("btnPause").stopAt(2);
  if (!Velmora::Paused)
    if (auto* g = Velmora::of(this)) g->pauseGame();
  return false;
}

bool CareLevel::nextPress() {
  if (P.nextNeedsBusyClear && busy) return false;
  Velmora::sounds().playSound(S::SOUND_CLICK);
  Velmora::isLevelUp = false;
  return gameOver(0);
}

bool CareLevel::ignored(const std::string& name) const {
  return name.find("instance") != std::string::npos || name == "hint" ||
         (P.kidVistaIgnored && name == "kidVista") || name == "scoreText" || name == "txtTime" ||
         name == "gameBar";
}

// The first levels only note what the pointer is over; the rubs of later levels override this.
void CareLevel::onMove(Event& e) {
  pointerOver = e.target->name();
}

// Pick-up, drop and fly-back

void CareLevel::takeUp(Clip& copy, Clip* prop) {
  bighand().setShown(false);
  copy.setShown(true);
  // The copy lies under the pointer, so it must let the next press through to the thing it is
  // dropped on.
  copy.setTakesPresses(false);
  copy.setChildrenTakePresses(false);
  add(copy.shared_from_this());
  if (auto* st = stage()) st->startDrag(copy);
  if (P.pickUpHidesPointer) hidePointer();
  dragObject = &copy;
  targetObject = prop;
}

// Pressing "cup" takes up "Dcup". Both clips are found before anything changes, so a name without
// a copy leaves the scene as it was. The name comes from str, which onDown has set.
bool CareLevel::generalPickUp(Node* pressed) {
  auto* copy = findAs<Clip>("D" + str);
  auto* prop = dynamic_cast<Clip*>(pressed);
  if (!copy || !prop) return false;
  takeUp(*copy, prop);
  markTaken(*prop);
  return true;
}

// With no prop of that name targetObject is null, and onDown then starts no fly-back for the copy.
Clip* CareLevel::takeUpByName(const std::string& name) {
  auto* copy = findAs<Clip>("D" + name);
  if (!copy) return nullptr;
  takeUp(*copy, findAs<Clip>(name));
  return copy;
}

bool CareLevel::isBabyLike(const Clip& prop) const {
  return prop.name().find("baby") != std::string::npos;
}

// restoreProp undoes this look and onMotionFinish gives the presses back, so a change here needs
// its reverse there.
void CareLevel::markTaken(Clip& prop) {
  if (isBabyLike(prop)) {
    prevLabel = prop.label();
    if (prop.hasLabel("blank")) prop.stopAt("blank");
    prop.setShown(false);
  } else if (prop.frames() >= 2) {
    prop.stopAt(2);
  }
  prop.setTakesPresses(false);
}

// The drag is stopped only if it is this copy's, since a fly-back has already ended it. The copy
// is parked at x -700 and not hidden, and targetObject is left to the caller.
void CareLevel::removeDragObject() {
  if (!dragObject) return;
  if (auto* st = stage())
    if (st->dragged() == dragObject) st->stopDrag();
  dragObject->setX(-700);
  dragObject = nullptr;
  if (P.removeDragShowsPointer) showPointer();
}

namespace {
bool among(const std::vector<std::string_view>& names, std::string_view s) {
  for (auto n : names)
    if (n == s) return true;
  return false;
}
}  // namespace

// Rows are tried in order, and tests is called only once the copy and the request fit. An empty
// copies list matches nothing. Every row that can get that far needs both functions, since calling
// an empty std::function throws.
bool CareLevel::applyFirstDrop(std::span<const DropRow> rows, Clip& held) {
  for (auto& r : rows) {
    if (!among(r.copies, held.name())) continue;
    if (!r.requests.empty() && !among(r.requests, inner())) continue;
    if (!r.tests(held)) continue;
    r.effects();
    return true;
  }
  return false;
}

// The loop returns right after the effects, so a request label they change cannot make a later row
// match the same tap.
bool CareLevel::applyFirstTap(std::span<const TapRow> rows, const std::string& name) {
  for (auto& r : rows) {
    if (!among(r.pressed, name)) continue;
    if (!r.requests.empty() && !among(r.requests, inner())) continue;
    if (!r.tests()) continue;
    r.effects();
    return true;
  }
  return false;
}

std::optional<engine::Point> CareLevel::flyBackPoint(const Clip&) const {
  return std::nullopt;
}

// The caller must have checked targetObject, which is used here without a test.
void CareLevel::setTweenValue() {
  Clip* copy = dragObject;
  if (!copy || neverFliesBack(*copy)) return;
  wrongDropHand();
  // The drag ends first, or the pointer and the tweens would both place the copy.
  if (auto* st = stage()) st->stopDrag();
  engine::Point end;
  if (auto fixed = flyBackPoint(*targetObject)) {
    end = *fixed;
  } else {
    // The prop's position, in the copy's parent's coordinates.
    engine::Point onStage =
        targetObject->parent()->localToStage({targetObject->x(), targetObject->y()});
    // The prop and the copy may have different parents. Unscaled, a prop at (40, 10) in a parent
    // at stage (100, 0) stands at (140, 10) on the stage, which is (120, 10) inside a parent at
    // (20, 0).
    end = copy->parent()->stageToLocal(onStage);
  }
  engine::Point from = copy->parent()->pointerHere();
  auto node = copy->shared_from_this();
  t1 = engine::Tween::start(node, engine::Prop::X, engine::easeOutQuad, from.x, end.x, 0.4, this);
  t2 = engine::Tween::start(node, engine::Prop::Y, engine::easeOutQuad, from.y, end.y, 0.4, this);
  // Both tweens last 0.4, so the end of the X tween serves for the pair.
  t1->onFinish([this] { onMotionFinish(); });
  playEffects("drop");
  responseTime = 0;
  if (wrongDropMoodAllowed()) wrongDropMood();
}

void CareLevel::restoreProp(Clip& prop) {
  if (isBabyLike(prop)) {
    if (!prevLabel.empty() && prop.hasLabel(prevLabel)) prop.stopAt(prevLabel);
    prop.setShown(true);
  } else {
    prop.stopAt(1);
  }
}

void CareLevel::onMotionFinish() {
  if (targetObject) {
    Clip& prop = *targetObject;
    prop.setTakesPresses(true);
    restoreProp(prop);
    // The hook needs the copy before removeDragObject parks it and clears the pointer.
    if (dragObject) afterFlyBack(prop, *dragObject);
  }
  targetObject = nullptr;
  removeDragObject();
  bighand().setShown(true);
}

// Mood

bool CareLevel::applyFirst(std::span<const MoodStep> steps) {
  // Returning at the first match keeps a figure to one step a call; otherwise one just moved from
  // watch to tense would go on to sob in the same pass.
  for (auto& s : steps) {
    auto* fig = findAs<Clip>(s.figure);
    if (!fig || !fig->shown() || fig->label() != s.from || (s.when && !s.when(*this))) continue;
    if (s.stop >= 0) Velmora::sounds().stopSound(s.stop);
    if (s.to) fig->stopAt(s.to);
    if (s.effect) playEffects(s.effect);
    return true;
  }
  return false;
}

bool CareLevel::wrongDropStep(std::span<const MoodStep> steps) {
  for (auto& s : steps) {
    // Steps are passed one at a time so that the matching one is known and its costsBar can be
    // read.
    if (!applyFirst(std::span(&s, 1))) continue;
    if (s.costsBar) barBack(2);
    return true;
  }
  return false;
}

std::array<MoodStep, 4> CareLevel::wrongDropLadder(const char* figure) {
  return {{{figure, "normal", "watch", -1, "watch"},
           {figure, "watch", "tense", S::SOUND_WATCH, "tense"},
           {figure, "tense", "sob", S::SOUND_TENSED, "sob"},
           {figure, "sob", nullptr}}};
}

std::array<MoodStep, 3> CareLevel::idleLadder(const char* figure) {
  return {{{figure, "watch", "tense", S::SOUND_WATCH, "tense"},
           {figure, "tense", "sob", S::SOUND_TENSED, "sob"},
           {figure, "sob", "tense", S::SOUND_SOB, "tense"}}};
}

// With idleT1 at 100, idleT2 at 200 and the count at 0, the first idle step comes on the 101st
// tick and the second on the 201st, after which the count starts over. Scored actions and wrong
// drops reset it, and it stands still while idleSkipped holds.
void CareLevel::BabyReaction() {
  if (idleSkipped()) return;
  if (responseTime == P.idleT1) {
    idleAtT1();
  } else if (responseTime >= P.idleT2) {
    idleAtT2();
    responseTime = 0;
  }
  ++responseTime;
}

// The countdown advances only while its text is shown, so hiding the text at the end also keeps
// later calls from reporting the end again.
bool CareLevel::bathroomCountdown(BathroomCountdown& countdown, bool keepText) {
  auto& digiTime = childAs<engine::Text>("digiTime");
  if (!digiTime.shown() || !countdown.getTime(digiTime, keepText)) return false;
  digiTime.setShown(false);
  child("digiClock").setShown(false);
  Velmora::sounds().stopSound(S::SOUND_FLUSH);
  return true;
}

void CareLevel::offerBathroomDoor() {
  pointHand("bathroom");
  bubble().playFrom(2);
  bubbleInner().stopAt("bathroom");
  zone("hitBath", true);
  zone("bathroom", true);
}

void CareLevel::pointHand(const char* label) {
  hand().setShown(true);
  hand().stopAt(label);
}

void CareLevel::scored(const char* zoneName) {
  responseTime = 0;
  if (zoneName) zone(zoneName, false);
  updateScoreBar();
}

void CareLevel::putAway() {
  removeDragObject();
  targetObject = nullptr;
}

void CareLevel::closeRequest() {
  blankRequest();
  bubble().stopAt(1);
  bubble().setShown(false);
  hand().stopAt(1);
}

void CareLevel::hideRequest() {
  blankRequest();
  bubble().setShown(false);
  hand().stopAt(1);
}

void CareLevel::barBack(int frames) {
  Clip& bar = gameBar();
  // Frame 1 is the floor: two frames back from frame 2 would be 0 and becomes 1.
  bar.stopAt(std::max(1, bar.frame() - frames));
}

// Sounds and small helpers

void CareLevel::playEffects(std::string_view name) {
  // Effects are silent once the clock is at zero or the level is finished. A name the column
  // lacks, or one with a negative id, plays nothing.
  if (levelTime <= 0 || finished()) return;
  auto& map = P.effects;
  auto it = map.find(name);
  if (it != map.end() && it->second >= 0) Velmora::sounds().playSound(it->second);
}

void CareLevel::stopSounds(std::initializer_list<int> ids) {
  for (int id : ids) Velmora::sounds().stopSound(id);
}

void CareLevel::stopSounds(const SoundGroup& ids) {
  // This overload is static and can run without a level, so it first checks that there is a
  // controller.
  if (!Velmora::soundController) return;
  for (int id : ids) Velmora::sounds().stopSound(id);
}

// The caller owns kissCount; it is raised here but not reset. Spots are found by the pointer's
// place, whatever node took the press, and a spot the level lacks is skipped.
void CareLevel::kissPress(const KissRow& row, int& kissCount) {
  engine::Point p = stage() ? stage()->pointer() : engine::Point{};
  auto spot = [this](int n) { return findAs<Clip>("lip" + std::to_string(n)); };
  for (int n = 1; n <= row.spots; ++n) {
    Clip* s = spot(n);
    if (!s) continue;
    auto box = s->stageBounds();
    if (!box || !box->contains(p)) continue;
    responseTime = 0;
    if (row.eachKiss) row.eachKiss();
    s->setShown(true);
    s->stopAt(2);
    playEffects("kiss");
    ++kissCount;
    break;
  }
  // The finishing steps depend on the count alone, not on whether this press hit a spot.
  if (kissCount < row.needed) return;
  for (int n = 1; n <= row.spots; ++n) {
    Clip* s = spot(n);
    if (!s) continue;
    s->stopAt(1);
    s->setTakesPresses(false);
    s->setX(-300);
  }
  Velmora::sounds().stopSound(S::SOUND_KISS);  // the completing kiss is cut at once
  bubble().setShown(false);
  clip("baby").setTakesPresses(true);
  inActivity = false;
  removeDragObject();
  updateScoreBar();
  clip(row.tool).stopAt(1);
  if (row.afterLast) row.afterLast();
}

void CareLevel::showHint(const std::string& label) {
  Clip& b = bubble();
  b.setShown(true);
  b.playFrom(2);
  bubbleInner().stopAt(label);
}

void CareLevel::pouringDone() {
  // A bubble already on show is left as it is, so the glass does not replace its request.
  if (bubble().shown()) return;
  inActivity = false;
  hintCount = 0;
  responseTime = 0;
  if (auto* jug = findAs<Clip>("water")) jug->setTakesPresses(true);
  showHint("glass");
}

void CareLevel::mirrorBubbleAt(double x, double y) {
  Clip& b = bubble();
  // Only a positive scale is changed, so repeated calls leave the bubble mirrored.
  if (b.scaleX() > 0) b.setScaleX(-1);
  b.moveTo(x, y);
}

void CareLevel::unmirrorBubbleAt(double x, double y) {
  Clip& b = bubble();
  if (b.scaleX() < 0) b.setScaleX(1);
  b.moveTo(x, y);
}

void CareLevel::showToolTip(std::span<const ToolTip> tips, const Node& over) {
  Clip& tool = clip("tool");
  for (auto& t : tips) {
    if (over.name() != t.instance) continue;
    tool.stopAt(t.label);
    tool.moveTo(t.x, t.y);
    add(tool.shared_from_this());
    return;
  }
  tool.moveTo(-300, -300);
}

void CareLevel::zone(std::string_view name, bool takesPresses) {
  child(name).setTakesPresses(takesPresses);
}

}  // namespace velmora
