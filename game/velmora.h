#pragma once
// The game object: the root of the game module. It holds the global game state in class-level
// fields, owns every screen, the level container and the overlays, and decides which screen shows.

#include <memory>
#include <string>

#include "audio/sound_controller.h"
#include "engine/clip.h"
#include "engine/drawables.h"
#include "engine/fields.h"
#include "engine/hosted.h"

namespace velmora {

class Welcome_Velmora;
class Instruction_Velmora;
class CreditScreen_Velmora;
class Tutorial_Velmora;
class Container_Velmora;
class YouWin_Velmora;
class YouLose_Velmora;
class PauseScreen_Velmora;
class ExitScreen_Velmora;

class Velmora : public engine::Clip, public engine::HostedGame, public engine::Inspectable {
 public:
  Velmora();
  ~Velmora() override;

  // Global game state (one copy for the whole run).
  static inline std::unique_ptr<SoundController_Velmora> soundController;
  static inline double currentLevel = 1;
  static inline bool levelup1 = false;
  static inline bool levelup = false;
  static inline bool isLevelUp = false;
  static inline bool Paused = false;
  static inline double time1 = 0;
  static inline int barFrame = 0;
  static inline double levelScore1 = 0;
  static inline double totalScore1 = 0, totalScore2 = 0, totalScore3 = 0, totalScore4 = 0;
  static inline int finalScore = 0;
  static inline double star = 0;
  static inline int starCount = 0;
  static inline bool babyHappy = false;
  static inline bool musicOff = false;
  static inline bool soundOff = false;
  // Back to the values the module starts with (tests that load it once and play many games).
  static void resetClassState();

  // The game object above a node (screens are its children, levels its grandchildren).
  static Velmora* of(const engine::Node* node);
  static SoundController_Velmora& sounds() { return *soundController; }

  // Host calls.
  void setPortal(const std::string& pType = "GP") override;
  void Main() override;
  void pauseGame() override;

  void initialise();
  void handleActive(engine::Event&);
  void handleDeactive(engine::Event&);
  void resetScore();

  // Screen flow.
  void createWelcome();
  void createInstruction();
  void createCreditScreen();
  void createTutorial();
  void startGame();
  void startLevel();
  void nextLevel();
  void createYouWin();
  void createYouLose();
  void playTransition(int n);
  void clearGraphics();
  void onBackPressed(engine::Event& e);
  void unpauseGame();
  void closeGame();
  void removeExitScreen();
  void addMoreGames();
  void playMoreGames() {}
  void facebookURL() {}
  void game1URL() {}
  void game2URL() {}
  void game3URL() {}

  std::shared_ptr<Welcome_Velmora> welcome;
  std::shared_ptr<Instruction_Velmora> instruction;
  std::shared_ptr<CreditScreen_Velmora> creditScreen;
  std::shared_ptr<Tutorial_Velmora> tutorial;
  std::shared_ptr<Container_Velmora> container;
  std::shared_ptr<YouWin_Velmora> youWin;
  std::shared_ptr<YouLose_Velmora> youLose;
  std::shared_ptr<PauseScreen_Velmora> pauseScreen;
  std::shared_ptr<engine::BitmapView> pausedBmp;
  std::shared_ptr<ExitScreen_Velmora> exitScreen;
  std::string GameState = "menu";
  const int maxLevel = 4;

  // Inspectable: the global state and GameState by name.
  std::optional<std::string> field(std::string_view name) const override;
  bool setField(std::string_view name, std::string_view value) override;

 private:
  // Puts a main screen at the bottom of our children.
  void show(engine::Node& screen);
  // Takes a screen off the display if it is ours and drops it.
  template <class T>
  void drop(std::shared_ptr<T>& screen);
  void leaveWelcome();
  const engine::FieldTable& fields() const;
  void dropContainer();
  const std::string& hostGameState() const;
};

}  // namespace velmora
