#pragma once
// The menu screens: the welcome screen with its sobbing baby, the instructions, the credits and
// the pre-level card; and the maker-logo clip.

#include "engine/clip.h"

namespace velmora {

class Velmora;

// Answers presses on itself by the touched instance's name.
class Welcome_Velmora : public engine::Clip {
 public:
  void init();
  void remove();
  engine::Clip& animBaby() { return childAs<engine::Clip>("animBaby"); }

 private:
  void onPress(engine::Event& e);
};

// The instructions and credits screens share their listeners and their way back.
class InfoScreen : public engine::Clip {
 public:
  void init();
  void removeListeners();

 protected:
  void onPress(engine::Event& e);
  virtual void onLink(const std::string&) {}

 private:
  void onTick(engine::Event& e);
};

class Instruction_Velmora : public InfoScreen {};

class CreditScreen_Velmora : public InfoScreen {
 protected:
  void onLink(const std::string& name) override;
};

class Tutorial_Velmora : public engine::Clip {
 public:
  void init();
  void remove();

 private:
  void onPress(engine::Event& e);
};

class bodyBabysobbingsitwelcom_720 : public engine::Clip {
 public:
  bodyBabysobbingsitwelcom_720();
};

class Orrindale_21 : public engine::Clip {
 public:
  Orrindale_21();
};

}  // namespace velmora
