/*
 * Checks the sound controller against the channels that the test host reports as playing. Calls go
 * through the controller, ticks let time pass, and the channel count, position and volume of an
 * asset show the effect. Music, looping sounds and one-shots follow different rules for being
 * asked twice, and the tests compare positions to tell a restart from a sound that simply went on.
 */
#include "game_fixture.h"

namespace gametest {
namespace {

using S = velmora::SoundController_Velmora;

class AudioTest : public GameFrameTest {
 protected:
  void SetUp() override {
    GameFrameTest::SetUp();
    // The controller is held in a static member, so each test installs a new one and starts
    // without any indexes or channels from the test before.
    velmora::Velmora::soundController = std::make_unique<S>();
  }
  S& c() { return *velmora::Velmora::soundController; }
  // Gives the position in milliseconds of the first playing channel of the asset, or -1 if none
  // plays. Zero therefore means started but not yet advanced.
  double positionOf(const std::string& asset) {
    for (auto& ch : hp->playingChannels())
      if (ch.asset == asset) return ch.positionMs;
    return -1;
  }
};

TEST_F(AudioTest, MusicPlaysOnRestartsOrSwitches) {
  c().playMusic(S::MUSIC_WELCOME);
  tick(10);
  c().playMusic(S::MUSIC_WELCOME);  // already playing: no restart
  // A restart would have put the position back to 0.
  EXPECT_GT(positionOf("WelcomeSound_Velmora"), 300);
  c().playMusic(S::MUSIC_INGAME2);  // another: the old one stops, the new one from its start
  EXPECT_EQ(channelsOf("WelcomeSound_Velmora"), 0);
  EXPECT_EQ(positionOf("IngameSound2_Velmora"), 0);
  EXPECT_EQ(c().currentMusicIndex, 2);
  tick(5);
  c().stopCurrentMusic();
  EXPECT_EQ(c().currentMusicIndex, 2) << "stopping keeps the current index";
  // The index still names this music after the stop, yet it must start again: what counts is
  // whether it is playing, not the index alone.
  c().playMusic(S::MUSIC_INGAME2);
  EXPECT_EQ(positionOf("IngameSound2_Velmora"), 0) << "started again from its beginning";
  c().stopAllMusics();
  EXPECT_TRUE(hp->playingChannels().empty());
  // Numbers outside the table are ignored, and the current index keeps its value of 2.
  c().playMusic(99);  // names no music
  c().stopMusic(-1);
  EXPECT_EQ(c().currentMusicIndex, 2);
}

TEST_F(AudioTest, VolumesAreClampedAndAppliedToHeldChannels) {
  c().playMusic(S::MUSIC_GAMEOVER);
  c().playSound(S::SOUND_CLICK);
  EXPECT_DOUBLE_EQ(volumeOf("LoseSound_Velmora"), 0.48);
  EXPECT_DOUBLE_EQ(volumeOf("ClickSound_Velmora"), 1.2);
  c().setMusicVolume(150);
  // 150 is cut to 100, which gives this track 0.8, and -5 is raised to 0.
  EXPECT_DOUBLE_EQ(volumeOf("LoseSound_Velmora"), 0.8);
  c().setMusicVolume(-5);
  EXPECT_DOUBLE_EQ(volumeOf("LoseSound_Velmora"), 0);
  c().setSoundVolume(150);  // no upper bound for effects
  // The value grows in proportion: 150 gives 3.0, where a limit of 100 would have given 2.0.
  EXPECT_DOUBLE_EQ(volumeOf("ClickSound_Velmora"), 3.0);
}

TEST_F(AudioTest, MutedLoopsRunSilentlyAndComeBackWithoutARestart) {
  // The volume is zero before the loop starts, and the loop must still get a channel and advance,
  // so that raising the volume later finds it in mid-play.
  c().setSoundVolume(0);
  c().playSound(S::SOUND_SOB);
  tick(5);
  EXPECT_DOUBLE_EQ(volumeOf("SobSound_Velmora"), 0);
  double pos = positionOf("SobSound_Velmora");
  c().setSoundVolume(80);
  EXPECT_DOUBLE_EQ(volumeOf("SobSound_Velmora"), 4.0);
  // No tick lies between the two readings, so the positions must be exactly equal; any difference
  // would mean a restart.
  EXPECT_EQ(positionOf("SobSound_Velmora"), pos);
  c().playSound(S::SOUND_SOB);  // a running loop goes on, its volume untouched
  EXPECT_EQ(channelsOf("SobSound_Velmora"), 1);
  EXPECT_EQ(positionOf("SobSound_Velmora"), pos);
  c().stopSound(S::SOUND_SOB);
  EXPECT_EQ(channelsOf("SobSound_Velmora"), 0) << "one stop silences it";
}

TEST_F(AudioTest, OneShotsRestartAndKeepTheirFinishedChannel) {
  c().playSound(S::SOUND_CLICK);
  tick(2);
  c().playSound(S::SOUND_CLICK);  // restarts from its beginning
  EXPECT_EQ(channelsOf("ClickSound_Velmora"), 1);
  EXPECT_EQ(positionOf("ClickSound_Velmora"), 0);
  tick(200);  // long past its end
  EXPECT_EQ(channelsOf("ClickSound_Velmora"), 0);
  // The host no longer plays the channel, but the controller still holds it, so holding a channel
  // does not mean that the sound is audible.
  EXPECT_TRUE(c().sound(S::SOUND_CLICK)->holdsChannel()) << "a finished one-shot keeps it";
  // A loop asked twice before it has played at all restarts: still one channel.
  c().playSound(S::SOUND_LAUGH);
  c().playSound(S::SOUND_LAUGH);
  EXPECT_EQ(channelsOf("LaughSound_Velmora"), 1);
}

TEST_F(AudioTest, IdentifiersThatNameNoSoundAreIgnored) {
  c().stopCurrentSound();        // before any sound: nothing
  c().stopSound(S::SOUND_YAWN);  // never played
  // Covers numbers inside and outside the usual range alike: each is ignored without a throw, and
  // the index stays at its initial -1.
  for (int id : {13, 24, 25, 46, -1, 99}) {
    c().playSound(id);
    c().stopSound(id);
  }
  EXPECT_EQ(c().currentSoundIndex, -1);
  EXPECT_TRUE(hp->playingChannels().empty());
}

TEST_F(AudioTest, EveryAssetOfTheTableExists) {
  for (int id = 0; id < S::kMusicSlots; ++id) {
    c().playMusic(id);
    // A channel held after the call is the sign that the asset was found, and the message names
    // the asset class that failed.
    EXPECT_TRUE(c().music(id)->holdsChannel()) << c().music(id)->assetClass();
  }
  int sounds = 0;
  for (int id = 0; id < S::kSoundSlots; ++id) {
    // Some slots of the table are empty and hold null, so they are passed over before anything is
    // played.
    if (!c().sound(id)) continue;
    ++sounds;
    c().playSound(id);
    EXPECT_TRUE(c().sound(id)->holdsChannel()) << c().sound(id)->assetClass();
  }
  // The fixed count catches an entry that has vanished from the table, which the skip above would
  // otherwise hide.
  EXPECT_EQ(sounds, 43);
}

}  // namespace
}  // namespace gametest
