#pragma once
// The level container and the level base. The container creates the level for the current level
// number, hands it the pointer events and the ticks, and tears it down completely when the game
// moves on.

#include <memory>

#include "engine/clip.h"
#include "engine/fields.h"

namespace velmora {

// The base of every level class: the entry points the container calls, each doing nothing here.
class Step_Velmora : public engine::Clip, public engine::Inspectable {
 public:
  virtual void init() {}
  virtual void onDown(engine::Event&) {}
  virtual void onUp(engine::Event&) {}
  virtual void onMove(engine::Event&) {}
  virtual void onOut(engine::Event&) {}
  virtual void onRoll(engine::Event&) {}
  virtual void onEnter(engine::Event&) {}

  std::optional<std::string> field(std::string_view) const override { return std::nullopt; }
  bool setField(std::string_view, std::string_view) override { return false; }
};

class Container_Velmora : public engine::Clip {
 public:
  void init() { addLevel(); }
  // The teardown: no further event reaches the level, every clip of it stops, its children go,
  // and it is dropped. A second call does nothing.
  void removeListeners();
  // Stops every animated clip of a subtree, each before its own children.
  static void stopAll(engine::Node& content);

  std::shared_ptr<Step_Velmora> step;

 private:
  void addLevel();
  void addListeners();
  void onDown(engine::Event& e) { forward(&Step_Velmora::onDown, e); }
  void onMove(engine::Event& e) { forward(&Step_Velmora::onMove, e); }
  void onRoll(engine::Event& e) { forward(&Step_Velmora::onRoll, e); }
  void onOut(engine::Event& e) { forward(&Step_Velmora::onOut, e); }
  void onEnter(engine::Event& e) { forward(&Step_Velmora::onEnter, e); }
  void forward(void (Step_Velmora::*entry)(engine::Event&), engine::Event& e);
};

}  // namespace velmora
