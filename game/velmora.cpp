/*
 * Runs the game as a set of screens, of which the create functions build one at a time. Each makes
 * its screen if there is none, starts its listeners, sets GameState and leaves playTransition to
 * drop the screens left behind and show the new one. A screen pointer that is set means the screen
 * exists, even if it is not on display yet. GameState ("menu", "play" or "pause") decides what the
 * back key does. Main has to run first, because it makes the sound controller that nearly every
 * step uses.
 */
#include "game/velmora.h"

#include "engine/library.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "game/level_container.h"
#include "game/menu_screens.h"
#include "game/overlays.h"
#include "game/result_screens.h"
#include "links/url_handler.h"

namespace velmora {

using engine::library;
using S = SoundController_Velmora;

namespace {
void setViewport(int w, int h) {
  if (auto* d = engine::services().device) d->setViewport(w, h);
}
}  // namespace

Velmora::Velmora() {
  URLHandler::setPortal("GP");
  stop();
  setViewport(800, 480);
}

// Main put these listeners on the stage, not on this clip, so they have to be taken off here or
// the stage would go on calling a game that is gone.
Velmora::~Velmora() {
  if (auto* st = engine::Stage::current()) {
    st->unlisten(engine::EventKind::KeyDown, this, &Velmora::onBackPressed);
    st->unlisten(engine::EventKind::Activate, this, &Velmora::handleActive);
    st->unlisten(engine::EventKind::Deactivate, this, &Velmora::handleDeactive);
  }
}

// These fields belong to the class and outlive a game object, so a new game would otherwise start
// with the old one's values. The sound controller is null from here until the next Main.
void Velmora::resetClassState() {
  soundController.reset();
  currentLevel = 1;
  levelup1 = levelup = isLevelUp = Paused = false;
  time1 = 0;
  barFrame = 0;
  levelScore1 = totalScore1 = totalScore2 = totalScore3 = totalScore4 = 0;
  finalScore = 0;
  star = 0;
  starCount = 0;
  babyHappy = musicOff = soundOff = false;
}

// Starts at the node itself and climbs through its parents. The result is null for a node outside
// a game, which is why the screens' press handlers test it.
Velmora* Velmora::of(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->parent())
    if (auto* v = dynamic_cast<const Velmora*>(n)) return const_cast<Velmora*>(v);
  return nullptr;
}

const std::string& Velmora::hostGameState() const {
  static const std::string none;
  auto* host = dynamic_cast<const engine::HostState*>(parent());
  return host ? host->hostGameState() : none;
}

void Velmora::setPortal(const std::string& pType) {
  URLHandler::setPortal(pType);
}

void Velmora::Main() {
  // Made before initialise(), which ends by playing the welcome music.
  soundController = std::make_unique<SoundController_Velmora>();
  pauseScreen = library().make<PauseScreen_Velmora>("PauseScreen_Velmora");
  pauseScreen->setName("pauseScreen");
  setViewport(800, 480);
  // The listeners can go on the current stage even when the game is not on it, but initialise()
  // shows the welcome screen only when it is.
  engine::Stage* st = stage() ? stage() : engine::Stage::current();
  if (st) {
    st->listen(engine::EventKind::KeyDown, this, &Velmora::onBackPressed);
    st->listen(engine::EventKind::Activate, this, &Velmora::handleActive);
    st->listen(engine::EventKind::Deactivate, this, &Velmora::handleDeactive);
  }
  initialise();
}

void Velmora::initialise() {
  engine::Stage* st = stage();
  if (!st) return;
  // Keys travel from the focus node up to the stage, where onBackPressed listens.
  st->setFocus(this);
  createWelcome();
}

void Velmora::handleActive(engine::Event&) {
  // Under the pause overlay the sound stays off when the application comes back; unpauseGame turns
  // it up again.
  if (pauseScreen && pauseScreen->parent() == this) {
    sounds().setMusicVolume(0);
    sounds().setSoundVolume(0);
    return;
  }
  if (!musicOff) sounds().setMusicVolume(40);
  if (!soundOff) sounds().setSoundVolume(100);
}

void Velmora::handleDeactive(engine::Event&) {
  pauseGame();
}

// Runs whenever the welcome screen opens. The current level and the mute flags are left as they
// are.
void Velmora::resetScore() {
  finalScore = 0;
  totalScore1 = totalScore2 = totalScore3 = totalScore4 = 0;
  levelScore1 = 0;
  star = 0;
  starCount = 0;
  levelup1 = false;
}

void Velmora::show(engine::Node& screen) {
  if (screen.parent() != this) add(screen.shared_from_this());
  // Depth 0 is the bottom, so a pause overlay or exit popup stays above the screen.
  moveChild(&screen, 0);
}

// Takes the member pointer by reference and clears it, so later tests see that the screen is gone.
// A null pointer is fine, and a screen that was made but not added skips the removal.
template <class T>
void Velmora::drop(std::shared_ptr<T>& screen) {
  if (!screen) return;
  if (screen->parent() == this) remove(screen.get());
  screen.reset();
}

void Velmora::leaveWelcome() {
  if (!welcome) return;
  // Sends the baby out of its loop to the rest frame while the screen can still be reached; after
  // the drop the pointer is null.
  welcome->animBaby().stopAt(1);
  drop(welcome);
}

void Velmora::dropContainer() {
  if (!container) return;
  // The level is torn down before its container leaves the display, so no event reaches a
  // half-removed level.
  container->removeListeners();
  drop(container);
}

void Velmora::createWelcome() {
  clearGraphics();
  if (!welcome) {
    welcome = library().make<Welcome_Velmora>("Welcome_Velmora");
    welcome->setName("welcome");
  }
  welcome->init();
  GameState = "menu";
  resetScore();
  // Any of these screens may be the one being left, and transition 1 drops them all. Without one
  // there is nothing to drop and the welcome screen is simply shown.
  if (youWin || instruction || youLose || creditScreen || tutorial)
    playTransition(1);
  else
    show(*welcome);
  welcome->animBaby().playFrom(2);
  // Has to come before the sob starts, or it would cut it off.
  sounds().stopAllSoundEffects();
  sounds().playMusic(S::MUSIC_WELCOME);
  sounds().playSound(S::SOUND_SOB);
}

void Velmora::createInstruction() {
  sounds().stopAllSoundEffects();
  if (!instruction) {
    instruction = library().make<Instruction_Velmora>("Instruction_Velmora");
    instruction->setName("instruction");
  }
  // "play" covers the information screens too: it makes the back key return to the welcome screen
  // instead of opening the exit popup.
  GameState = "play";
  instruction->init();
  playTransition(2);
}

void Velmora::createCreditScreen() {
  sounds().stopAllSoundEffects();
  if (!creditScreen) {
    creditScreen = library().make<CreditScreen_Velmora>("CreditScreen_Velmora");
    creditScreen->setName("creditScreen");
  }
  GameState = "play";
  creditScreen->init();
  playTransition(3);
}

void Velmora::createTutorial() {
  GameState = "play";
  if (!tutorial) {
    tutorial = library().make<Tutorial_Velmora>("Tutorial_Velmora");
    tutorial->setName("tutorial");
  }
  tutorial->init();
  playTransition(4);
  static constexpr int kMusic[] = {S::MUSIC_INGAME1, S::MUSIC_INGAME2, S::MUSIC_INGAME3,
                                   S::MUSIC_INGAME4};
  int level = static_cast<int>(currentLevel);
  // Level 3 takes kMusic[2]. A level outside 1 to 4 leaves the current music alone.
  if (level >= 1 && level <= 4) sounds().playMusic(kMusic[level - 1]);
}

void Velmora::startGame() {
  if (currentLevel <= 1)
    startLevel();
  else
    nextLevel();
}

void Velmora::nextLevel() {
  // Level maxLevel itself is still played; one more brings the win screen.
  if (currentLevel <= maxLevel)
    startLevel();
  else
    createYouWin();
}

void Velmora::startLevel() {
  clearGraphics();
  // Always a new container, so nothing of the previous level carries over in it.
  container = library().make<Container_Velmora>("Container_Velmora");
  container->setName("container");
  container->init();  // creates the level before the container is on display
  GameState = "play";
  playTransition(5);
}

void Velmora::createYouWin() {
  if (!youWin) {
    youWin = library().make<YouWin_Velmora>("YouWin_Velmora");
    youWin->setName("youWin");
  }
  GameState = "play";
  youWin->init();
  playTransition(6);
  sounds().playMusic(S::MUSIC_YOUWIN);
}

void Velmora::createYouLose() {
  if (!youLose) {
    youLose = library().make<YouLose_Velmora>("YouLose_Velmora");
    youLose->setName("youLose");
  }
  youLose->init();
  GameState = "play";
  playTransition(7);
  sounds().stopAllSoundEffects();
  sounds().playMusic(S::MUSIC_GAMEOVER);
}

// The number names the screen to show: 1 welcome, 2 instructions, 3 credits, 4 tutorial card, 5
// level, 6 win, 7 lose. Each case first drops the screens that can come before it. A target that
// was not made is skipped, and an unknown number does nothing.
void Velmora::playTransition(int n) {
  switch (n) {
    case 1:
      drop(instruction);
      drop(creditScreen);
      drop(tutorial);
      drop(youWin);
      drop(youLose);
      if (welcome) show(*welcome);
      break;
    case 2:
      leaveWelcome();
      if (instruction) show(*instruction);
      break;
    case 3:
      leaveWelcome();
      if (creditScreen) show(*creditScreen);
      break;
    case 4:
      leaveWelcome();
      dropContainer();
      if (tutorial) show(*tutorial);
      break;
    case 5:
      leaveWelcome();
      drop(tutorial);
      if (container) show(*container);
      break;
    case 6:
      drop(tutorial);
      dropContainer();
      if (youWin) show(*youWin);
      break;
    case 7:
      drop(tutorial);
      if (container) {
        container->removeListeners();
        // Silences effects once the level has stopped receiving events and so cannot start another
        // in answer to one.
        sounds().stopAllSoundEffects();
        drop(container);
      }
      if (youLose) show(*youLose);
      break;
  }
}

// Takes down one thing only, the first found in this order: container, welcome, lose, win. If both
// a container and a welcome screen exist, only the container goes; the rest is left to
// playTransition.
void Velmora::clearGraphics() {
  if (container) {
    auto& s = sounds();
    s.stopCurrentSound();
    s.stopCurrentMusic();
    s.stopAllSoundEffects();
    s.stopAllMusics();
    container->removeListeners();
    if (container->parent() == this) remove(container.get());
    if (auto* mixer = engine::services().sound) mixer->stopAll();
    container.reset();
    // Asked for only after the reset, when the game no longer holds the level.
    if (auto* d = engine::services().device) d->collectMemory();
  } else if (welcome) {
    if (welcome->parent() == this) {
      welcome->animBaby().stopAt(1);
      sounds().stopSound(S::SOUND_SOB);
      remove(welcome.get());
    }
    welcome.reset();
  } else if (youLose) {
    drop(youLose);
  } else if (youWin) {
    drop(youWin);
  }
}

void Velmora::onBackPressed(engine::Event& e) {
  if (e.key != engine::KeyBack) return;
  e.preventDefault();  // the back key never closes or hides the application
  if (hostGameState() != "play") return;
  if (GameState == "menu") {
    // One popup at a time; removeExitScreen clears the pointer, which lets the key open the next.
    if (exitScreen) return;
    exitScreen = library().make<ExitScreen_Velmora>("ExitScreen_Velmora");
    exitScreen->setName("exitScreen");
    add(exitScreen);
    exitScreen->init();
  } else if (GameState == "play") {
    // Leaving by the back key gives up the progress: the next game starts at level 1, and
    // createWelcome clears the scores.
    currentLevel = 1;
    Paused = false;
    // Left true, this flag would keep pauseGame from showing the overlay in the next level.
    isLevelUp = false;
    createWelcome();
  } else if (GameState == "pause") {
    unpauseGame();
  }
}

void Velmora::pauseGame() {
  if (!soundController) return;  // not started yet
  // The overlay needs a level in play. On a menu, or while isLevelUp is set, only the volumes drop
  // to 0.
  if (container && !isLevelUp) {
    add(pauseScreen);  // an overlay already shown moves to the top
    pauseScreen->init();
    GameState = "pause";
    if (!pausedBmp)
      pausedBmp = std::make_shared<engine::BitmapView>(
          std::make_shared<engine::Bitmap>(800, 640, false, 0xFFFFFFFF));
    // Draws the level as it stands now, to serve as a still picture behind the overlay's buttons.
    pausedBmp->bitmap()->draw(*container);
    // Index 0 puts the picture beneath the buttons. A second deactivation during a pause finds it
    // already there and only redraws it.
    if (pausedBmp->parent() != pauseScreen.get()) pauseScreen->addAt(pausedBmp, 0);
    Paused = true;
  }
  sounds().setMusicVolume(0);
  sounds().setSoundVolume(0);
}

void Velmora::unpauseGame() {
  if (pauseScreen && pauseScreen->parent() == this) {
    // Without an argument this is the overlay's own teardown; the call with a pointer below takes
    // the overlay off the display.
    pauseScreen->remove();
    sounds().playSound(S::SOUND_CLICK);
    Paused = false;
    remove(pauseScreen.get());
    GameState = "play";
  }
  if (pausedBmp) {
    if (pausedBmp->parent() == pauseScreen.get()) pauseScreen->remove(pausedBmp.get());
    pausedBmp.reset();
  }
  // A channel the player has muted stays at 0.
  if (!musicOff) sounds().setMusicVolume(80);
  if (!soundOff) sounds().setSoundVolume(80);
}

void Velmora::closeGame() {
  if (auto* d = engine::services().device) d->exit();
}

void Velmora::removeExitScreen() {
  if (exitScreen && exitScreen->parent() == this) remove(exitScreen.get());
  exitScreen.reset();
}

void Velmora::addMoreGames() {
  URLHandler::openAddMoreGames();
}

std::optional<std::string> Velmora::field(std::string_view name) const {
  // GameState is text and is answered here; other names go to the table.
  if (name == "GameState") return GameState;
  return fields().get(name);
}

bool Velmora::setField(std::string_view name, std::string_view value) {
  if (name == "GameState") {
    GameState = std::string(value);
    return true;
  }
  return fields().set(name, value);
}

const engine::FieldTable& Velmora::fields() const {
  // Built on the first call and then shared. It holds the addresses of class-wide fields, so it
  // stays valid from one game object to the next.
  static const engine::FieldTable table = [] {
    engine::FieldTable t;
    t.whole("currentLevel", &currentLevel, 1, 4)  // the levels there are
        .flag("levelup1", &levelup1)
        .flag("levelup", &levelup)
        .flag("isLevelUp", &isLevelUp)
        .flag("Paused", &Paused)
        .real("time1", &time1)
        .integer("barFrame", &barFrame)
        .real("levelScore1", &levelScore1)
        .real("totalScore1", &totalScore1)
        .real("totalScore2", &totalScore2)
        .real("totalScore3", &totalScore3)
        .real("totalScore4", &totalScore4)
        .integer("finalScore", &finalScore)
        .real("star", &star)
        .integer("starCount", &starCount)
        .flag("babyHappy", &babyHappy)
        .flag("musicOff", &musicOff)
        .flag("soundOff", &soundOff)
        .computed(
            "currentMusicIndex",
            [] {
              // Without a controller the index reads -1.
              return std::to_string(soundController ? soundController->currentMusicIndex : -1);
            })
        .computed(
            "currentSoundIndex",
            [] {
              return std::to_string(soundController ? soundController->currentSoundIndex : -1);
            })
        .computed("musicVolume",
                  [] {
                    // Shown as a percentage: a volume of 0.8 reads 80. With no controller it reads
                    // 60.
                    return engine::formatNumber(
                        soundController ? soundController->musicVolume() * 100 : 60);
                  })
        .computed("soundVolume",
                  [] {
                    return engine::formatNumber(
                        soundController ? soundController->soundVolume() * 100 : 60);
                  })
        .computed("PORTAL", [] { return URLHandler::PORTAL; })
        .computed("mainsiteURL", [] { return URLHandler::mainsiteURL.value_or(""); })
        .computed("addgamesURL", [] { return URLHandler::addgamesURL.value_or(""); });
    return t;
  }();
  return table;
}

}  // namespace velmora
