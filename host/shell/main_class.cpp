/*
 * Builds the root clip, leads the player from the intro to a start button, and puts the loaded
 * game object on screen. Control passes along a chain: the intro's frame 12 calls playBar1, the
 * bar displays run to their last stop and arm a button, its click reaches loadSwf, and ClassLoader
 * later answers through classLoadedHandler or loadErrorHandler. loading_ and loadedObject together
 * decide whether a click may start a load, and loadedObject is also what pausing, setPortal and
 * the engine's game root look at. The classes must be bound before the root clip is made, which
 * startHost takes care of.
 */
#include "host/shell/main_class.h"

#include <iostream>
#include <stdexcept>

#include "engine/library.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "links/settings.h"

namespace host {

using engine::EventKind;
using engine::services;

// Both outcome handlers run through here, so what they throw as a std::exception ends in lastError
// and on the error stream instead of reaching the caller. An empty handler is skipped.
void ClassLoader::dispatch(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& e) {
    lastError = e.what();
    std::cerr << "error: " << e.what() << "\n";
  }
}

void ClassLoader::load(const std::string& lib) {
  fileName_ = lib;
  auto* modules = services().modules;
  if (!modules) {
    // Without a module service the failure is still reported through engine::later, so the caller
    // sees the same delayed outcome as with a real load.
    engine::later([this] { dispatch(onError); });
    return;
  }
  // The loader's own error text is dropped; the message that gets recorded is the one onError
  // throws.
  modules->load(
      lib, [this] { dispatch(onLoaded); }, [this](const std::string&) { dispatch(onError); });
}

// Looks in the shared class registry, not in a list of this module's classes; fileName_ serves
// only the message.
void ClassLoader::getClass(const std::string& className) const {
  if (!engine::library().isBound(className))
    throw std::runtime_error(className + " definition not found in " + fileName_);
}

std::shared_ptr<engine::Node> ClassLoader::create(const std::string& className) const {
  getClass(className);
  return engine::library().build(className);
}

// Runs while startHost makes the clip, before it is added to the stage, so the listeners go on
// Stage::current(). checkOs comes last because its viewport replaces the 800 by 480 set just
// before it.
MainClass::MainClass() {
  auto& s = services();
  // 1. One screen view where the analytics service exists.
  if (s.analytics && s.analytics->supported())
    s.analytics->screenView(velmora::settings::AnalyticsProperty, "Velmora");
  // 2. The orientation rule, on ARM only.
  if (s.device && s.device->architecture() == "ARM") registerOrientationRule();
  // 3. Activation and deactivation.
  if (auto* st = engine::Stage::current()) {
    st->listen(EventKind::Activate, this, &MainClass::handleActive);
    st->listen(EventKind::Deactivate, this, &MainClass::handleDeactive);
  }
  // 4, 5. The viewport.
  if (s.device) s.device->setViewport(800, 480);
  checkOs();
}

MainClass::~MainClass() {
  if (auto* st = engine::Stage::current()) {
    st->unlisten(EventKind::Activate, this, &MainClass::handleActive);
    st->unlisten(EventKind::Deactivate, this, &MainClass::handleDeactive);
  }
}

void MainClass::checkOs() {
  auto* d = services().device;
  if (!d) return;
  auto screen = d->screen();
  bool tall = screen.width > 0 && double(screen.height) / double(screen.width) > 0.65;
  d->setViewport(800, tall ? 600 : 480);  // always stretched to fill the screen
}

// Refuses one case only: a display wider than high, now turned sideways, asked to go upright. Any
// other combination is allowed.
bool MainClass::allowOrientationChange(bool widerThanHigh, Orientation current,
                                       Orientation target) {
  bool sideways = current == Orientation::RotatedLeft || current == Orientation::RotatedRight;
  bool upright = target == Orientation::Default || target == Orientation::UpsideDown;
  return !(widerThanHigh && sideways && upright);
}

void MainClass::registerOrientationRule() {
  // The desktop has no orientation changes to veto; the rule is recorded so that a platform that
  // has them can ask allowOrientationChange.
  orientationRuleRegistered = true;
}

void MainClass::handleActive(engine::Event&) {
  if (auto* d = services().device) {
    d->keepAwake();
    if (d->architecture() == "ARM") registerOrientationRule();
  }
}

void MainClass::handleDeactive(engine::Event&) {
  callPause();
}

void MainClass::callPause() {
  // The cast gives null while no game is loaded, so a deactivation during the intro does nothing.
  if (auto* game = dynamic_cast<engine::HostedGame*>(loadedObject.get())) game->pauseGame();
}

// The outer "bar" is a container holding the two displays "bar" and "bar1". They stop themselves
// on frame 1, so they are started from frame 2. Without the first display the second is not
// started either.
void MainClass::playBar1() {
  auto* intro = findAs<engine::Container>("bar");
  if (!intro) return;
  auto* first = intro->findAs<engine::Clip>("bar");
  auto* second = intro->findAs<engine::Clip>("bar1");
  if (!first) return;
  first->playFrom(2);
  if (second) second->playFrom(2);
}

void MainClass::loadSwf() {
  // Two start buttons are armed at once: only the first click counts, until a load has failed.
  if (loading_ || loadedObject) return;
  loading_ = true;
  loader = std::make_unique<ClassLoader>();
  loader->onError = [this] { loadErrorHandler(); };
  loader->onLoaded = [this] { classLoadedHandler(); };
  loader->load(moduleName);
}

// loading_ is cleared before the throw, so a later click can try again. The exception is caught by
// ClassLoader::dispatch and becomes lastError.
void MainClass::loadErrorHandler() {
  loading_ = false;
  throw std::runtime_error("Cannot load the specified file.");
}

// loadedObject is set only after the class and type checks, so a failure there leaves it null and
// a new click can load again. It must be set before setPortal, which finds the game through it.
// GameState turns to "play" only once Main has returned.
void MainClass::classLoadedHandler() {
  loading_ = false;
  auto obj = loader->create(moduleName);  // throws when the module lacks the class
  auto* game = dynamic_cast<engine::HostedGame*>(obj.get());
  if (!game) throw std::runtime_error(moduleName + " is not a game object");
  loadedObject = obj;
  add(obj);
  setPortal("GP");
  removePreloader();
  game->Main();
  GameState = "play";
}

void MainClass::removePreloader() {
  if (Node* mc2 = find("mc2")) remove(mc2);
  if (Node* bar = find("bar")) remove(bar);
}

void MainClass::setPortal(const std::string& pType) {
  if (auto* game = dynamic_cast<engine::HostedGame*>(loadedObject.get())) game->setPortal(pType);
}

std::optional<std::string> MainClass::field(std::string_view name) const {
  if (name == "GameState") return GameState;
  if (name == "orientationRuleRegistered") return orientationRuleRegistered ? "true" : "false";
  if (name == "lastError") return ClassLoader::lastError;
  return std::nullopt;
}

// GameState is the one writable field; the others in field() can only be read.
bool MainClass::setField(std::string_view name, std::string_view value) {
  if (name != "GameState") return false;
  GameState = std::string(value);
  return true;
}

// Works only as a direct child of MainClass; under another parent it just stops.
PNY_Panfolly_preloader_animationpre_61::PNY_Panfolly_preloader_animationpre_61() {
  onFrame(12, [this] {
    stop();
    if (auto* host = dynamic_cast<MainClass*>(parent())) host->playBar1();
  });
}

Velvo_preloader_BarDisplay_sg_gfxprecopy_64::Velvo_preloader_BarDisplay_sg_gfxprecopy_64() {
  onFrame(1, [this] { stop(); });
  onFrame(200, [this] {
    stop();
    if (auto* button = find("start2"))
      button->listen(EventKind::Click, this, &Velvo_preloader_BarDisplay_sg_gfxprecopy_64::onStart);
  });
}

// The display sits inside the "bar" container, so the host is two levels up.
void Velvo_preloader_BarDisplay_sg_gfxprecopy_64::onStart(engine::Event&) {
  engine::Node* grand = parent() ? parent()->parent() : nullptr;
  if (auto* host = dynamic_cast<MainClass*>(grand)) host->loadSwf();
}

buttonspre_71::buttonspre_71() {
  onFrame(1, [this] { setHandCursor(true); });
}

void registerHostClasses() {
  auto& lib = engine::library();
  lib.bind<MainClass>("MainClass");
  lib.bind<PNY_Panfolly_preloader_animationpre_61>("PNY_Panfolly_preloader_animationpre_61");
  lib.bind<Velvo_preloader_BarDisplay_sg_gfxprecopy_64>(
      "Velvo_preloader_BarDisplay_sg_gfxprecopy_64");
  lib.bind<buttonspre_71>("buttonspre_71");
}

// The engine's roots hold weak pointers, so they don't keep the host alive and yield null once it
// is gone. The game root also stays null until classLoadedHandler has stored the object.
std::shared_ptr<MainClass> startHost(engine::Stage& stage) {
  registerHostClasses();
  auto host = engine::library().make<MainClass>("MainClass");
  stage.add(host);
  std::weak_ptr<MainClass> weak = host;
  engine::roots().host = [weak]() -> engine::Node* { return weak.lock().get(); };
  engine::roots().game = [weak]() -> engine::Node* {
    auto h = weak.lock();
    return h ? h->loadedObject.get() : nullptr;
  };
  return host;
}

}  // namespace host
