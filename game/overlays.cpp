/*
 * Handles the pause overlay and the exit popup, which the game object adds as its children before
 * it calls their init. The pause overlay keeps a hand at the pointer on each tick and resumes on a
 * press; the popup slides in and ignores presses until its panel has arrived. Both reach the game
 * through Velmora::of, so their buttons work only while they are attached below it.
 */
#include "game/overlays.h"

#include "game/velmora.h"

namespace velmora {

using engine::EventKind;
using engine::Prop;
using engine::Tween;
using S = SoundController_Velmora;

PauseScreen_Velmora::PauseScreen_Velmora() {
  onFrame(1, [this] { setHandCursor(true); });
}

void PauseScreen_Velmora::init() {
  listen(EventKind::Press, this, &PauseScreen_Velmora::onPress);
  listen(EventKind::Tick, this, &PauseScreen_Velmora::onTick);
}

// Only presses stop: the tick listener stays, harmless while the overlay is off the stage.
void PauseScreen_Velmora::remove() {
  unlisten(EventKind::Press, this, &PauseScreen_Velmora::onPress);
}

void PauseScreen_Velmora::onTick(engine::Event&) {
  auto* hand = dynamic_cast<engine::Container*>(find("bighand"));
  if (!hand) return;
  engine::Point p = pointerHere();
  hand->moveTo(p.x, p.y);
  // The hand sits under the pointer, so it must take no presses or it would catch those meant for
  // the buttons.
  hand->setTakesPresses(false);
  hand->setChildrenTakePresses(false);
  add(hand->shared_from_this());  // in front of every other child
}

void PauseScreen_Velmora::onPress(engine::Event& e) {
  Velmora* game = Velmora::of(this);
  if (!game) return;
  const std::string& name = e.target->name();
  if (name == "btnPlay" && Velmora::Paused)
    game->unpauseGame();
  else if (name == "kidVista")
    game->playMoreGames();
}

ExitScreen_Velmora::ExitScreen_Velmora() {
  onFrame(1, [this] { stop(); });
}

ExitScreen_Velmora::~ExitScreen_Velmora() {
  // The slide's finish callback holds a bare this, so the tweens must stop before the object goes.
  Tween::stopAllOwnedBy(this);
}

void ExitScreen_Velmora::init() {
  listen(EventKind::Press, this, &ExitScreen_Velmora::onPress);
  auto patch = child("blackPatch").shared_from_this();
  auto panel = child("exitpopup").shared_from_this();
  // Alpha 0 and y -240 match the starting values of the tweens below, so nothing jumps when they
  // begin.
  patch->setAlpha(0);
  panel->moveTo(400, -240);
  // Only the panel's tween arms the buttons; the backdrop's is over sooner.
  auto slide = Tween::start(panel, Prop::Y, engine::easeOutBack, -240, 265, 0.6, this);
  slide->onFinish([this] { exitComplete(); });
  Tween::start(patch, Prop::X, engine::easeOutBack, patch->x(), 400, 0.2, this);
  Tween::start(patch, Prop::Y, engine::easeOutBack, patch->y(), 240, 0.2, this);
  Tween::start(patch, Prop::Alpha, engine::easeOutBack, 0, 0.9, 0.2, this);
}

void ExitScreen_Velmora::onPress(engine::Event& e) {
  if (!canClick) return;
  Velmora* game = Velmora::of(this);
  if (!game) return;
  const std::string& name = e.target->name();
  if (name == "btnYes") {
    Velmora::sounds().playSound(S::SOUND_CLICK);
    game->closeGame();
  } else if (name == "btnNo") {
    auto self = shared_from_this();  // removeExitScreen drops us
    Velmora::sounds().playSound(S::SOUND_CLICK);
    game->removeExitScreen();
  }
}

}  // namespace velmora
