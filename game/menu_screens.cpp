/*
 * Handles presses on the menu screens and moves the game from one to the next. Each screen listens
 * on itself, reads the name of the touched instance and calls the game, which drops the screen and
 * shows another. Listeners are therefore paired: init() puts them on and the matching remove call
 * takes them off when the screen is left.
 */
#include "game/menu_screens.h"

#include "game/pointer.h"
#include "game/velmora.h"
#include "links/settings.h"
#include "links/url_handler.h"

namespace velmora {

using engine::EventKind;
using S = SoundController_Velmora;

namespace {
void click() {
  Velmora::sounds().playSound(S::SOUND_CLICK);
}
}  // namespace

void Welcome_Velmora::init() {
  listen(EventKind::Press, this, &Welcome_Velmora::onPress);
}

void Welcome_Velmora::remove() {
  Velmora::sounds().stopSound(S::SOUND_SOB);
  unlisten(EventKind::Press, this, &Welcome_Velmora::onPress);
}

void Welcome_Velmora::onPress(engine::Event& e) {
  Velmora* game = Velmora::of(this);
  if (!game) return;
  const std::string& name = e.target->name();
  // A change that fails part way leaves this screen standing and answering, not a dead one.
  auto change = [&](void (Velmora::*create)()) {
    // The listener goes first because a successful change drops this screen. If the change throws,
    // the catch puts GameState back, as the create functions may already have set it to "play",
    // and init() listens again.
    remove();
    try {
      (game->*create)();
    } catch (...) {
      game->GameState = "menu";
      init();
      throw;
    }
  };
  // The order inside each row matters: the click comes after the next screen's stop-all.
  if (name == "BtnPlay") {
    change(&Velmora::createTutorial);
    click();
  } else if (name == "BtnInstruction") {
    change(&Velmora::createInstruction);
    click();
  } else if (name == "BtnCredit") {
    change(&Velmora::createCreditScreen);
    click();
  } else if (name == "BtnMoreGame") {
    game->playMoreGames();
    click();
  } else if (name == "BtnAddGame") {
    game->addMoreGames();
    click();
  } else if (name == "kidVista") {
    game->playMoreGames();
  }
}

void InfoScreen::init() {
  listen(EventKind::Press, this, &InfoScreen::onPress);
  listen(EventKind::Tick, this, &InfoScreen::onTick);
}

void InfoScreen::removeListeners() {
  unlisten(EventKind::Press, this, &InfoScreen::onPress);
  unlisten(EventKind::Tick, this, &InfoScreen::onTick);
}

// Repeated on every tick, so a pointer hidden by other code comes back by the next one.
void InfoScreen::onTick(engine::Event&) {
  showPointer();
}

void InfoScreen::onPress(engine::Event& e) {
  Velmora* game = Velmora::of(this);
  if (!game) return;
  const std::string& name = e.target->name();
  if (name == "BtnBack") {
    // createWelcome lets go of this screen, so the listeners come off before it; click()
    // afterwards uses no member.
    removeListeners();
    game->createWelcome();
    click();
  } else if (name == "kidVista") {
    game->playMoreGames();
  } else if (name == "button_FB") {
    game->facebookURL();
  } else {
    onLink(name);
  }
}

void CreditScreen_Velmora::onLink(const std::string& name) {
  if (name == "btnZQWUrl")
    URLHandler::open(std::string(settings::ZQWLogo));
  else if (name == "btnKVPUrl")
    URLHandler::open(std::string(settings::KVPLogo));
}

void Tutorial_Velmora::init() {
  showPointer();
  listen(EventKind::Press, this, &Tutorial_Velmora::onPress);
  // The card has one frame for each level: level 3 shows frame 3.
  stopAt(static_cast<int>(Velmora::currentLevel));
}

void Tutorial_Velmora::remove() {
  unlisten(EventKind::Press, this, &Tutorial_Velmora::onPress);
}

void Tutorial_Velmora::onPress(engine::Event& e) {
  Velmora* game = Velmora::of(this);
  if (!game) return;
  const std::string& name = e.target->name();
  if (name == "btnStart") {
    // Holding a reference keeps remove() below valid once the game's own pointer has been reset.
    auto self = shared_from_this();  // startGame drops this card
    game->startGame();
    click();
    remove();
  } else if (name == "button_FB") {
    game->facebookURL();
  } else if (name == "kidVista") {
    game->playMoreGames();
  }
}

bodyBabysobbingsitwelcom_720::bodyBabysobbingsitwelcom_720() {
  // Frame 1 is the silent rest position. The controller is checked because this script can run
  // while none exists.
  onFrame(1, [this] {
    stop();
    if (Velmora::soundController) Velmora::sounds().stopSound(S::SOUND_SOB);
  });
  // Once started at frame 2 the sobbing loops over 2 to 16 and does not pass the rest frame.
  onFrame(16, [this] { playFrom(2); });
}

Orrindale_21::Orrindale_21() {
  // With its children taking no presses, the clip itself is the target of a press.
  onFrame(1, [this] {
    setHandCursor(true);
    setChildrenTakePresses(false);
  });
}

}  // namespace velmora
