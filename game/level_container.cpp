/*
 * Builds the level for Velmora::currentLevel, makes it a child of the container and passes the
 * container's events on to it. Control runs from init through addLevel to forward, until
 * removeListeners takes the level down. The link between them is step: forward does nothing while
 * it is empty.
 */
#include "game/level_container.h"

#include "engine/library.h"
#include "engine/tween.h"
#include "game/velmora.h"

namespace velmora {

using engine::EventKind;

namespace {
// The level class for the current level number (level 1 by its half).
const char* levelClass() {
  // The cast drops any fraction, and a number outside 1 to 4 gets the plain level base.
  switch (static_cast<int>(Velmora::currentLevel)) {
    case 1:
      return Velmora::levelup1 ? "Step1A_Velmora" : "Step1_Velmora";
    case 2:
      return "Step2_Velmora";
    case 3:
      return "Step3_Velmora";
    case 4:
      return "Step4_Velmora";
  }
  return "Step_Velmora";
}
}  // namespace

void Container_Velmora::addLevel() {
  int level = static_cast<int>(Velmora::currentLevel);
  const char* cls = levelClass();
  // Levels not yet in the art run as the level base, so the flow into and out of them works.
  if (!engine::library().clip(cls)) cls = "Step_Velmora";
  // createTutorial picks music by level number alone, so level 1 with levelup1 set switches tracks
  // here.
  if (level == 1 && Velmora::levelup1)
    Velmora::sounds().playMusic(SoundController_Velmora::MUSIC_INGAME11);
  auto node = engine::library().build(cls);
  step = std::dynamic_pointer_cast<Step_Velmora>(node);
  if (!step) throw engine::ArtError(std::string("the level class ") + cls + " is not a level");
  add(step);
  if (level == 2 || level == 3) step->stopAt(1);
  // In a new container no listener is on yet, so no event can reach a level that is not set up.
  step->init();
  addListeners();
}

void Container_Velmora::addListeners() {
  // Each kind is checked first, so a repeat call cannot deliver one event twice.
  if (!hasListener(EventKind::Press)) listen(EventKind::Press, this, &Container_Velmora::onDown);
  if (!hasListener(EventKind::Tick)) listen(EventKind::Tick, this, &Container_Velmora::onEnter);
  if (!hasListener(EventKind::Move)) listen(EventKind::Move, this, &Container_Velmora::onMove);
  if (!hasListener(EventKind::Over)) listen(EventKind::Over, this, &Container_Velmora::onRoll);
  if (!hasListener(EventKind::Out)) listen(EventKind::Out, this, &Container_Velmora::onOut);
}

void Container_Velmora::forward(void (Step_Velmora::*entry)(engine::Event&), engine::Event& e) {
  if (auto level = step) ((*level).*entry)(e);  // held: the level may ask for a new screen
}

void Container_Velmora::removeListeners() {
  unlisten(EventKind::Press, this, &Container_Velmora::onDown);
  unlisten(EventKind::Tick, this, &Container_Velmora::onEnter);
  unlisten(EventKind::Move, this, &Container_Velmora::onMove);
  unlisten(EventKind::Over, this, &Container_Velmora::onRoll);
  unlisten(EventKind::Out, this, &Container_Velmora::onOut);
  if (!step) return;
  // Clips stop while the children are still attached, since stopAll finds them by walking the
  // child lists.
  stopAll(*step);
  engine::Tween::stopAllOwnedBy(step.get());  // no fly-back may land after the level is gone
  while (step->count() > 0) step->removeAt(0);
  remove(step.get());
  step.reset();
}

void Container_Velmora::stopAll(engine::Node& content) {
  if (content.type() == engine::NodeType::Clip) static_cast<engine::Clip&>(content).stop();
  if (!content.isContainer()) return;
  for (auto& child : static_cast<engine::Container&>(content).children()) {
    if (!child->isContainer()) continue;
    // The recursion is kept for containers with children; an empty clip is stopped directly.
    if (static_cast<engine::Container&>(*child).count() > 0)
      stopAll(*child);
    else if (child->type() == engine::NodeType::Clip)
      static_cast<engine::Clip&>(*child).stop();
  }
}

}  // namespace velmora
