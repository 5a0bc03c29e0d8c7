#pragma once
// The music and effects toggles placed on the screens and in every level. Frame 1 shows the side
// switched on, frame 2 switched off; each toggle answers clicks on its two children.

#include <string>

#include "engine/clip.h"

namespace velmora {

// What one toggle switches: the mute flag of its channel, which the game keeps with its state, and
// the channel's volume. The game hands it over when it binds the toggle classes, so the audio
// layer needs nothing of the game.
struct ToggleChannel {
  bool* off = nullptr;
  void (*setVolume)(int) = nullptr;
};

class SoundToggle : public engine::Clip {
 public:
  // `offChild` switches the channel off, `onChild` on again.
  SoundToggle(ToggleChannel channel, const char* offChild, const char* onChild);

 private:
  void onClick(engine::Event& e);
  ToggleChannel channel_;
  const char* offChild_;
  const char* onChild_;
  bool created_ = false;
};

// Music: `s1` off, `s2` on.
class SoundSymbol_Velmora : public SoundToggle {
 public:
  explicit SoundSymbol_Velmora(ToggleChannel music) : SoundToggle(music, "s1", "s2") {}
};

// Effects: `s3` off, `s4` on.
class SoundSymbol1_Velmora : public SoundToggle {
 public:
  explicit SoundSymbol1_Velmora(ToggleChannel effects) : SoundToggle(effects, "s3", "s4") {}
};

}  // namespace velmora
