/*
 * Shows the final score and a smiley after a win or a loss. init adds the listeners, totals the
 * level scores, lets the subclass choose the smiley's frame and sets the level back to 1 for the
 * next game; onPointer then acts by the name of the touched child.
 */
#include "game/result_screens.h"

#include "engine/drawables.h"
#include "game/pointer.h"
#include "game/velmora.h"

namespace velmora {

using engine::EventKind;
using S = SoundController_Velmora;

void ResultScreen::init() {
  listen(actsOn(), this, &ResultScreen::onPointer);
  listen(EventKind::Tick, this, &ResultScreen::onTick);
  showPointer();
  updateScore();
  Velmora::currentLevel = 1;
}

void ResultScreen::remove() {
  unlisten(actsOn(), this, &ResultScreen::onPointer);
  unlisten(EventKind::Tick, this, &ResultScreen::onTick);
}

void ResultScreen::updateScore() {
  if (auto* text = findAs<engine::Text>("finalScore")) {
    double sum =
        Velmora::totalScore1 + Velmora::totalScore2 + Velmora::totalScore3 + Velmora::totalScore4;
    // The sum is cut, not each part: 10.5 + 20.5 gives 31, not 30.
    Velmora::finalScore = static_cast<int>(sum);  // any fraction cut off
    text->setText(std::to_string(Velmora::finalScore));
  }
  updateStar();
}

void YouWin_Velmora::updateStar() {
  // Dividing by 4.0 keeps the fraction: a count of 8 gives 2 and frame 1, 5 gives 1.25 and frame
  // 2, 4 gives 1 and frame 3. A count of 0 is raised to 1, so it also ends on frame 3.
  Velmora::star = Velmora::starCount / 4.0;
  if (Velmora::star == 0) Velmora::star = 1;
  int frame = Velmora::star >= 2 ? 1 : Velmora::star > 1 ? 2 : 3;
  childAs<engine::Clip>("mySmiley").stopAt(frame);
}

void YouLose_Velmora::updateStar() {
  childAs<engine::Clip>("mySmiley").stopAt(4);
}

void ResultScreen::onTick(engine::Event&) {
  showPointer();
}

void ResultScreen::onPointer(engine::Event& e) {
  Velmora* game = Velmora::of(this);
  if (!game) return;
  const std::string& name = e.target->name();
  if (name == "BtnPlayAgain") {
    auto self = shared_from_this();  // createWelcome drops this screen
    // createWelcome stops all sound effects, so the click must come after it.
    game->createWelcome();
    Velmora::sounds().playSound(S::SOUND_CLICK);
    remove();
  } else if (name == "BtnMoreGame") {
    game->playMoreGames();
    Velmora::sounds().playSound(S::SOUND_CLICK);
  } else if (name == "kidVista") {
    game->playMoreGames();
  } else if (name == "btnGame1") {
    game->game1URL();
  } else if (name == "btnGame2") {
    game->game2URL();
  } else if (name == "btnGame3") {
    game->game3URL();
  }
}

}  // namespace velmora
