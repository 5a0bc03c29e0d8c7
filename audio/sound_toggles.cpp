/*
 * Keeps two toggles in step with the global mute flags: a click on a named child moves the clip to
 * its other frame, sets the group's volume to 0 or 70 percent and stores the flag that a toggle
 * created later reads.
 */
#include "audio/sound_toggles.h"

#include "game/velmora.h"

namespace velmora {

SoundToggle::SoundToggle() {
  for (int f : {1, 2})
    onFrame(f, [this, f] {
      stop();
      setHandCursor(true);
      if (f == 1 && !created_) {
        // Created with its screen or level: show the mute state of this moment.
        created_ = true;
        // The created_ guard keeps a return to frame 1 from adding a second listener.
        listen(engine::EventKind::Click, this, &SoundToggle::onClick);
        // isOff is pure virtual, so it is asked here and not in the constructor.
        if (isOff()) stopAt(2);
      }
    });
}

void SoundToggle::onClick(engine::Event& e) {
  onChild(e.target->name());
}

bool SoundSymbol_Velmora::isOff() const {
  return Velmora::musicOff;
}

void SoundSymbol_Velmora::onChild(const std::string& name) {
  if (name == "s1") {
    stopAt(2);
    Velmora::sounds().setMusicVolume(0);
    Velmora::musicOff = true;
  } else if (name == "s2") {
    stopAt(1);
    Velmora::sounds().setMusicVolume(70);
    Velmora::musicOff = false;
  }
}

bool SoundSymbol1_Velmora::isOff() const {
  return Velmora::soundOff;
}

void SoundSymbol1_Velmora::onChild(const std::string& name) {
  if (name == "s3") {
    stopAt(2);
    Velmora::sounds().setSoundVolume(0);
    Velmora::soundOff = true;
  } else if (name == "s4") {
    stopAt(1);
    Velmora::sounds().setSoundVolume(70);
    Velmora::soundOff = false;
  }
}

}  // namespace velmora
