#pragma once
// The music and effects toggles placed on the screens and in every level. Frame 1 shows the side
// switched on, frame 2 switched off; each toggle answers clicks on its two children.

#include "engine/clip.h"

namespace velmora {

class SoundToggle : public engine::Clip {
 public:
  SoundToggle();

 protected:
  virtual bool isOff() const = 0;
  // Handles a click on a child by its name; other names do nothing.
  virtual void onChild(const std::string& name) = 0;

 private:
  void onClick(engine::Event& e);
  bool created_ = false;
};

class SoundSymbol_Velmora : public SoundToggle {
 protected:
  bool isOff() const override;
  void onChild(const std::string& name) override;
};

class SoundSymbol1_Velmora : public SoundToggle {
 protected:
  bool isOff() const override;
  void onChild(const std::string& name) override;
};

}  // namespace velmora
