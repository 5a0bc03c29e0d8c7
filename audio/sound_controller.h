/*
 * Declares the identifiers of the game's audio and the controller that owns one CustomSound for
 * each of them. Music and effect identifiers are separate ranges that both begin at 0, so the same
 * number means different things to playMusic and playSound. The controller keeps a volume fraction
 * for each group and the identifier last started in each, and the calls on the current music or
 * sound work from these.
 */
#pragma once
// The one audio controller: every music and sound effect of the game, by integer identifier.
// At most one music plays at a time; any number of effects may play together.

#include <array>
#include <memory>

#include "audio/custom_sound.h"

namespace velmora {

// The controller owns its sounds through unique_ptr, so it cannot be copied, and callers must not
// delete what music() and sound() return.
class SoundController_Velmora {
 public:
  static constexpr int MUSIC_WELCOME = 0;
  static constexpr int MUSIC_INGAME1 = 1;
  static constexpr int MUSIC_INGAME2 = 2;
  static constexpr int MUSIC_INGAME3 = 3;
  static constexpr int MUSIC_INGAME4 = 4;
  static constexpr int MUSIC_YOUWIN = 5;
  static constexpr int MUSIC_GAMEOVER = 6;
  static constexpr int MUSIC_INGAME11 = 7;

  static constexpr int SOUND_WATCH = 0;
  static constexpr int SOUND_TENSED = 1;
  static constexpr int SOUND_SOB = 2;
  static constexpr int SOUND_CRY = 3;
  static constexpr int SOUND_LAUGH = 4;
  static constexpr int SOUND_NO = 5;
  static constexpr int SOUND_EAT = 6;
  static constexpr int SOUND_CLAP = 7;
  static constexpr int SOUND_DRINK = 8;
  static constexpr int SOUND_YAWN = 9;
  static constexpr int SOUND_BALL = 10;
  static constexpr int SOUND_PAIN = 11;
  static constexpr int SOUND_TIRED = 12;
  // 13 is left out, so its slot stays null and playSound(13) does nothing.
  static constexpr int SOUND_CLICK = 14;
  static constexpr int SOUND_DROP = 15;
  static constexpr int SOUND_MOMTALK = 16;
  static constexpr int SOUND_STOMACH = 17;
  static constexpr int SOUND_STETHOSTOMACH = 18;
  static constexpr int SOUND_BEE = 19;
  static constexpr int SOUND_WATER = 20;
  static constexpr int SOUND_KISS = 21;
  static constexpr int SOUND_SWING = 22;
  static constexpr int SOUND_STETHOSCOPE = 23;
  // 24 and 25 have no constant either, and their slots stay null.
  static constexpr int SOUND_DOOROPEN = 26;
  static constexpr int SOUND_DOORCLOSE = 27;
  static constexpr int SOUND_SWITCH = 28;
  static constexpr int SOUND_RABBITEAT = 29;
  static constexpr int SOUND_INJECTIONCRY = 30;
  static constexpr int SOUND_SYRUPDROP = 31;
  static constexpr int SOUND_TOY = 32;
  static constexpr int SOUND_RATTLE = 33;
  static constexpr int SOUND_YUK = 34;
  static constexpr int SOUND_SYRUPDRINK = 35;
  static constexpr int SOUND_DISLIKE = 36;
  static constexpr int SOUND_FLUSH = 37;
  static constexpr int SOUND_UGLYFOOD = 38;
  static constexpr int SOUND_MOUTHOPEN = 39;
  static constexpr int SOUND_SLEEPSOUND = 40;
  static constexpr int SOUND_WRITE = 41;
  static constexpr int SOUND_TEASE = 42;
  static constexpr int SOUND_DOCWRITE = 43;
  static constexpr int SOUND_COOKIE = 44;
  static constexpr int SOUND_YUMMY = 45;

  static constexpr int kMusicSlots = 8;
  // Must exceed the highest sound identifier, 45 here, because the constructor indexes by
  // identifier. Slots 46 to 48 stay null.
  static constexpr int kSoundSlots = 49;

  // Creates all 8 musics and 43 sounds at once.
  SoundController_Velmora();

  void playMusic(int id);
  void stopMusic(int id);  // stops the current music, whatever the argument
  void stopCurrentMusic() { stopMusic(currentMusicIndex); }
  void stopAllMusics();
  void playSound(int id);
  void stopSound(int id);
  // Before an effect has started the index is -1, for which sound() gives null and nothing is
  // stopped.
  void stopCurrentSound() { stopSound(currentSoundIndex); }
  void stopAllSoundEffects();
  void setMusicVolume(int v);
  void setSoundVolume(int v);

  // Keeps its value when the music is stopped, which lets playMusic start the same music again.
  int currentMusicIndex = -1;
  int currentSoundIndex = -1;
  double musicVolume() const { return musicTransformVolume_; }
  double soundVolume() const { return soundTransformVolume_; }
  CustomSound* music(int id) const;
  CustomSound* sound(int id) const;

 private:
  std::array<std::unique_ptr<CustomSound>, kMusicSlots> musics_;
  std::array<std::unique_ptr<CustomSound>, kSoundSlots> sounds_;
  // A fraction of 1, unlike the percent that the setter takes: setMusicVolume(70) stores 0.7.
  double musicTransformVolume_ = 0.6;
  double soundTransformVolume_ = 0.6;
};

}  // namespace velmora
