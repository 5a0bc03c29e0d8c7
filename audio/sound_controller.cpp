/*
 * Builds one CustomSound for each row of two tables and drives them by identifier. A row's
 * identifier is also its slot in musics_ or sounds_, so music() and sound() turn an identifier
 * into a pointer, or into null when it is out of range or its slot is empty. Starts use the stored
 * volumes as fractions of 1, while volume changes reach the sounds in percent. Music follows
 * currentMusicIndex; effects start and stop independently of one another.
 */
#include "audio/sound_controller.h"

#include <algorithm>

namespace velmora {

namespace {
struct Asset {
  int id;
  const char* assetClass;
  // Multiplies the controller's volume: a factor of 0.8 at the initial 0.6 starts the sound at
  // 0.48.
  double factor;
  bool loops;
};

constexpr Asset kMusics[] = {
    {SoundController_Velmora::MUSIC_WELCOME, "WelcomeSound_Velmora", 0.6, true},
    {SoundController_Velmora::MUSIC_INGAME1, "IngameSound1_Velmora", 0.6, true},
    {SoundController_Velmora::MUSIC_INGAME2, "IngameSound2_Velmora", 0.6, true},
    {SoundController_Velmora::MUSIC_INGAME3, "IngameSound3_Velmora", 0.6, true},
    {SoundController_Velmora::MUSIC_INGAME4, "IngameSound4_Velmora", 0.6, true},
    {SoundController_Velmora::MUSIC_YOUWIN, "WinSound_Velmora", 0.6, true},
    {SoundController_Velmora::MUSIC_GAMEOVER, "LoseSound_Velmora", 0.8, true},
    {SoundController_Velmora::MUSIC_INGAME11, "IngameSound11_Velmora", 0.6, true},
};

using S = SoundController_Velmora;
constexpr Asset kSounds[] = {
    {S::SOUND_WATCH, "WatchSound_Velmora", 1, false},
    {S::SOUND_TENSED, "TensedSound_Velmora", 1, false},
    {S::SOUND_SOB, "SobSound_Velmora", 5, true},
    {S::SOUND_CRY, "CrySound_Velmora", 1, true},
    {S::SOUND_LAUGH, "LaughSound_Velmora", 0.8, true},
    {S::SOUND_NO, "NoSound_Velmora", 2, false},
    {S::SOUND_EAT, "EatSound_Velmora", 1, false},
    {S::SOUND_CLAP, "ClapSound_Velmora", 2, true},
    {S::SOUND_DRINK, "DrinkSound_Velmora", 2, true},
    {S::SOUND_YAWN, "YawnSound_Velmora", 2, false},
    {S::SOUND_BALL, "BallSound_Velmora", 2, false},
    {S::SOUND_PAIN, "PainSound_Velmora", 2, false},
    {S::SOUND_TIRED, "TiredSound_Velmora", 5, true},
    {S::SOUND_CLICK, "ClickSound_Velmora", 2, false},
    {S::SOUND_DROP, "DropSound_Velmora", 0.3, false},
    {S::SOUND_MOMTALK, "MomTalkSound_Velmora", 1, false},
    {S::SOUND_STOMACH, "StomachSound_Velmora", 1, false},
    {S::SOUND_STETHOSTOMACH, "StethoStomach_Velmora", 1, false},
    {S::SOUND_BEE, "BeeRockerSound_Velmora", 0.3, true},
    {S::SOUND_WATER, "WaterDropSound_Velmora", 0.3, false},
    {S::SOUND_KISS, "KissSound_Velmora", 0.8, false},
    {S::SOUND_SWING, "SwingSound_Velmora", 0.3, false},
    {S::SOUND_STETHOSCOPE, "stethoSound_Velmora", 4, true},
    {S::SOUND_DOOROPEN, "DoorSound_Velmora", 0.3, false},
    {S::SOUND_DOORCLOSE, "DoorClose_Velmora", 0.8, false},
    {S::SOUND_SWITCH, "SwichonSound_Velmora", 0.5, false},
    {S::SOUND_RABBITEAT, "RabbitEat_Velmora", 0.3, false},
    {S::SOUND_INJECTIONCRY, "InjectionCrySound_Velmora", 0.3, true},
    {S::SOUND_SYRUPDROP, "syrupDropSound_Velmora", 0.3, false},
    {S::SOUND_TOY, "ToySound_Velmora", 0.3, true},
    {S::SOUND_RATTLE, "RattleSound_Velmora", 0.3, true},
    {S::SOUND_YUK, "YukSound_Velmora", 0.4, false},
    {S::SOUND_SYRUPDRINK, "SyrupDrink_Velmora", 0.3, false},
    {S::SOUND_DISLIKE, "DislikeSound_Velmora", 0.8, false},
    {S::SOUND_FLUSH, "FlushSound_Velmora", 0.3, false},
    {S::SOUND_UGLYFOOD, "UglySound_Velmora", 0.8, false},
    {S::SOUND_MOUTHOPEN, "MouthOpen_Velmora", 0.3, false},
    {S::SOUND_SLEEPSOUND, "SleepSound_Velmora", 0.3, true},
    {S::SOUND_WRITE, "WritingSound_Velmora", 0.3, true},
    {S::SOUND_TEASE, "TeaseSound_Velmora", 0.3, false},
    {S::SOUND_DOCWRITE, "DocWrite_Velmora", 0.3, false},
    {S::SOUND_COOKIE, "CookieSound_Velmora", 0.5, false},
    {S::SOUND_YUMMY, "YummySound_Velmora", 0.8, false},
};

// The factor and the loop flag are set before anything can start the sound, since playSound reads
// both.
std::unique_ptr<CustomSound> make(const Asset& a) {
  auto s = std::make_unique<CustomSound>(a.assetClass);
  s->setCustomVolume(a.factor);
  s->setLoop(a.loops);
  return s;
}
}  // namespace

SoundController_Velmora::SoundController_Velmora() {
  // The identifier indexes the array without a bounds check, so a new row needs one below
  // kMusicSlots or kSoundSlots. Of two rows with the same identifier only the later would remain.
  for (auto& a : kMusics) musics_[a.id] = make(a);
  for (auto& a : kSounds) sounds_[a.id] = make(a);
}

CustomSound* SoundController_Velmora::music(int id) const {
  return id >= 0 && id < kMusicSlots ? musics_[id].get() : nullptr;
}

CustomSound* SoundController_Velmora::sound(int id) const {
  // Slots without a table row hold a null pointer, so 13 gives null just as -1 or 49 does.
  return id >= 0 && id < kSoundSlots ? sounds_[id].get() : nullptr;
}

void SoundController_Velmora::playMusic(int id) {
  CustomSound* m = music(id);
  if (!m) return;  // an identifier that names no music does nothing
  // Must come before currentMusicIndex changes: stopMusic stops the music that index names, here
  // the old one, and ignores the identifier passed.
  if (currentMusicIndex != -1 && currentMusicIndex != id) stopMusic(id);
  if (currentMusicIndex != id) m->playSound(musicTransformVolume_);
  // Starts again a music that was stopped while it stayed current, or retries a start that got
  // no channel.
  if (!m->holdsChannel()) m->playSound(musicTransformVolume_);
  // Set even when no channel was got, so that a later call with the same identifier passes over
  // the first start and retries through the holdsChannel test.
  currentMusicIndex = id;
}

void SoundController_Velmora::stopMusic(int) {
  if (CustomSound* m = music(currentMusicIndex)) m->stopSound();
}

void SoundController_Velmora::stopAllMusics() {
  for (auto& m : musics_)
    if (m) m->stopSound();
}

void SoundController_Velmora::playSound(int id) {
  CustomSound* s = sound(id);
  if (!s) return;
  // Only the latest effect is remembered: stopCurrentSound reaches that one and leaves earlier
  // effects playing.
  currentSoundIndex = id;
  s->playSound(soundTransformVolume_);
}

void SoundController_Velmora::stopSound(int id) {
  if (CustomSound* s = sound(id)) s->stopSound();
}

void SoundController_Velmora::stopAllSoundEffects() {
  for (auto& s : sounds_)
    if (s) s->stopSound();
}

void SoundController_Velmora::setMusicVolume(int v) {
  v = std::clamp(v, 0, 100);
  musicTransformVolume_ = v / 100.0;
  // Only a held channel changes at once. A stopped music takes the new fraction from
  // musicTransformVolume_ at its next start.
  if (CustomSound* m = music(currentMusicIndex)) m->setVolume(v);
}

void SoundController_Velmora::setSoundVolume(int v) {
  v = std::max(v, 0);
  soundTransformVolume_ = v / 100.0;
  // Each effect applies its own factor: at 70, one with 0.3 goes to 0.21 and one with 0.8 to 0.56,
  // if they hold channels.
  for (auto& s : sounds_)
    if (s) s->setVolume(v);
}

}  // namespace velmora
