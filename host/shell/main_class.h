#pragma once
// The host: the program's root clip. It fixes the viewport, keeps the screen awake, plays the
// intro and, when a start button is clicked, loads the game module, creates the game object and
// hands it the screen. After that it only turns deactivations into pause requests.

#include <functional>
#include <memory>
#include <string>

#include "engine/clip.h"
#include "engine/fields.h"
#include "engine/hosted.h"

namespace host {

// The game module that the intro's start button loads.
inline constexpr const char* kModuleName = "Velmora";

// Loads the game module and looks its classes up by name.
class ClassLoader {
 public:
  static inline const std::string CLASS_LOADED = "classLoaded";
  static inline const std::string LOAD_ERROR = "loadError";

  std::function<void()> onLoaded;  // CLASS_LOADED
  std::function<void()> onError;   // LOAD_ERROR

  // Loads the module into the one class registry; the outcome arrives later as an event.
  void load(const std::string& lib);
  // Builds an object of a class of the loaded module. Throws when the module has no such class.
  std::shared_ptr<engine::Node> create(const std::string& className) const;
  void getClass(const std::string& className) const;  // throws unless the class exists

  // Errors raised by a handler end only that handler (the application keeps running); the last
  // one is kept for tests.
  static inline std::string lastError;

 private:
  static void dispatch(const std::function<void()>& handler);
  std::string fileName_;
};

enum class Orientation { Default, RotatedLeft, RotatedRight, UpsideDown };

class MainClass : public engine::Clip, public engine::HostState, public engine::Inspectable {
 public:
  MainClass();
  ~MainClass() override;

  void checkOs();
  // The orientation rule: may the display turn from `current` to `target`?
  static bool allowOrientationChange(bool widerThanHigh, Orientation current, Orientation target);
  void callPause();
  void playBar1();
  void loadSwf();
  void removePreloader();
  void setPortal(const std::string& pType = "GP");

  std::string GameState = "menu";
  std::shared_ptr<engine::Node> loadedObject;
  std::unique_ptr<ClassLoader> loader;
  const std::string moduleName = kModuleName;
  bool orientationRuleRegistered = false;

  const std::string& hostGameState() const override { return GameState; }
  std::optional<std::string> field(std::string_view name) const override;
  bool setField(std::string_view name, std::string_view value) override;

 private:
  void handleActive(engine::Event&);
  void handleDeactive(engine::Event&);
  void loadErrorHandler();
  void classLoadedHandler();
  void registerOrientationRule();
  bool loading_ = false;
};

// The intro animation: its frame 12 starts the two bar displays.
class PNY_Panfolly_preloader_animationpre_61 : public engine::Clip {
 public:
  PNY_Panfolly_preloader_animationpre_61();
};

// A bar display: waits on frame 1, plays to frame 200 and arms its start button there.
class Velvo_preloader_BarDisplay_sg_gfxprecopy_64 : public engine::Clip {
 public:
  Velvo_preloader_BarDisplay_sg_gfxprecopy_64();

 private:
  void onStart(engine::Event&);
};

class buttonspre_71 : public engine::Clip {
 public:
  buttonspre_71();
};

// Binds the host's own classes to their art symbols.
void registerHostClasses();
// Builds the host's root clip onto the stage: the program's content.
std::shared_ptr<MainClass> startHost(engine::Stage& stage);

}  // namespace host
