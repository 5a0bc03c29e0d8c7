// The mixer on SDL's dummy audio driver, which still runs the audio thread in real time: assets
// by name, repeat counts, volumes above 1, stop, and the played position.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/sdl/sdl_sound.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A folder laid out like the art library, with sine tones in sounds/. The mixer reads a file by
// its content, so a WAV under the asset's .ogg name loads as well.
struct ToneArt {
  fs::path dir = fs::temp_directory_path() / ("velmora_sound_" + std::to_string(::getpid()));
  ToneArt() { fs::create_directories(dir / "sounds"); }
  ~ToneArt() { fs::remove_all(dir); }

  void tone(const std::string& name, double seconds, double amplitude) {
    const int rate = 44100, n = int(seconds * rate);
    std::ofstream f(dir / "sounds" / (name + ".ogg"), std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f.write("data", 4);
    u32(n * 2);
    for (int i = 0; i < n; ++i)
      u16(uint16_t(int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * 440 * i / rate)))));
  }
};

bool waitFor(const std::function<bool()>& done, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The loudest sample of the mixed output since the last reset.
std::atomic<int> outputPeak{0};
void SDLCALL measure(void*, Uint8* stream, int len) {
  auto* s = reinterpret_cast<int16_t*>(stream);
  int peak = 0;
  for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
  // Raised in one step: a load and a later store would put back a peak from before a reset made
  // meanwhile by the test's thread.
  int seen = outputPeak.load();
  while (peak > seen && !outputPeak.compare_exchange_weak(seen, peak)) {
  }
}

double peakWhilePlaying(SdlSound& sound, int handle, double volume) {
  int ch = sound.play(handle, 1);
  sound.setVolume(ch, volume);
  // Let a first buffer go by, in case it was mixed before the volume was set.
  waitFor([&] { return sound.position(ch) > 60; }, 2);
  outputPeak = 0;
  waitFor([&] { return sound.position(ch) > 200; }, 2);
  double peak = outputPeak.load() / 32768.0;
  sound.stop(ch);
  return peak;
}

class SoundTest : public ::testing::Test {
 protected:
  ToneArt art;
};

TEST_F(SoundTest, OpensOnTheDummyDriverWhenTheDefaultFails) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlSound sound(art.dir.string());
  EXPECT_TRUE(sound.open());
  EXPECT_EQ(sound.driver(), "dummy");
}

TEST_F(SoundTest, AssetsLoadOnceByNameAndMissingOnesAreMinusOne) {
  art.tone("Beep", 0.1, 0.2);
  art.tone("Boop", 0.1, 0.2);
  SdlSound sound(art.dir.string());
  EXPECT_FALSE(sound.isOpen());  // opened by the first use, not before
  int beep = sound.create("Beep");
  EXPECT_TRUE(sound.isOpen());
  EXPECT_GE(beep, 0);
  EXPECT_EQ(sound.create("Beep"), beep);
  EXPECT_NE(sound.create("Boop"), beep);
  EXPECT_EQ(sound.create("NoSuchSound"), -1);
  EXPECT_EQ(sound.play(-1, 1), -1);
  EXPECT_EQ(sound.play(99, 1), -1);
}

TEST_F(SoundTest, RepeatCountsPlayTheSoundThatManyTimes) {
  art.tone("Short", 0.1, 0.2);
  SdlSound sound(art.dir.string());
  int h = sound.create("Short");
  for (int repeats : {1, 3}) {
    int ch = sound.play(h, repeats);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(sound.playing(ch));
    ASSERT_TRUE(waitFor([&] { return !sound.playing(ch); }, 5)) << repeats;
    // What the channel played, within a buffer (23 ms) of the sound's length times the repeats.
    EXPECT_NEAR(sound.position(ch), 100.0 * repeats, 30) << repeats;
  }
  int ch = sound.play(h, 9999);  // this many means until stopped
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(sound.playing(ch));
  sound.stop(ch);
  EXPECT_FALSE(sound.playing(ch));
}

// Plays asked for while their sounds are still being decoded behind others: each counts as
// playing from the start and plays once decoded; one stopped while it waits never starts.
TEST_F(SoundTest, PlaysAskedForBeforeTheDecodeStartOnceItIsDone) {
  for (const char* name : {"A", "B", "C", "D"}) art.tone(name, 20, 0.2);
  SdlSound sound(art.dir.string());
  int a = sound.create("A"), b = sound.create("B"), c = sound.create("C"), d = sound.create("D");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  int waits = sound.play(d, 1);
  int stopped = sound.play(c, 1);
  ASSERT_GE(waits, 0);
  ASSERT_GE(stopped, 0);
  EXPECT_TRUE(sound.playing(waits));
  EXPECT_LT(sound.position(waits), 30);
  sound.stop(stopped);
  EXPECT_FALSE(sound.playing(stopped));
  ASSERT_TRUE(waitFor([&] { return sound.position(waits) > 100; }, 10));
  EXPECT_TRUE(sound.playing(waits));
  EXPECT_FALSE(sound.playing(stopped));
  EXPECT_EQ(sound.position(stopped), 0);
}

TEST_F(SoundTest, PositionStartsAtZeroAndGrowsAsTheChannelPlays) {
  art.tone("Long", 2, 0.2);
  SdlSound sound(art.dir.string());
  int h = sound.create("Long");
  int ch = sound.play(h, 1);
  ASSERT_TRUE(waitFor([&] { return sound.position(ch) > 150; }, 3));
  sound.stop(ch);
  int again = sound.play(h, 1);
  EXPECT_NE(again, ch) << "every play has a handle of its own";
  EXPECT_EQ(sound.position(ch), 0) << "the stopped play's handle is done";
  // From zero again; the audio thread may have mixed one buffer (23 ms) already.
  EXPECT_LT(sound.position(again), 30);
  EXPECT_TRUE(waitFor([&] { return sound.position(again) > 0; }, 2));
  EXPECT_EQ(sound.position(-1), 0);
}

TEST_F(SoundTest, VolumesScaleTheOutputAndAboveOneSaturateSoftly) {
  art.tone("Quiet", 1, 0.1);
  art.tone("Loud", 1, 0.5);
  SdlSound sound(art.dir.string());
  Mix_SetPostMix(measure, nullptr);
  int quiet = sound.create("Quiet"), loud = sound.create("Loud");
  EXPECT_NEAR(peakWhilePlaying(sound, quiet, 1), 0.1, 0.01);
  EXPECT_NEAR(peakWhilePlaying(sound, quiet, 0.5), 0.05, 0.01);
  EXPECT_NEAR(peakWhilePlaying(sound, quiet, 3), 0.3, 0.01);
  EXPECT_NEAR(peakWhilePlaying(sound, quiet, 5), 0.5, 0.01);
  // 2.5 times full scale still comes out at (nearly) full scale.
  EXPECT_GT(peakWhilePlaying(sound, loud, 5), 0.95);
  Mix_SetPostMix(nullptr, nullptr);
}

TEST_F(SoundTest, ChannelVolumeIsKeptPerChannelAndResetByPlay) {
  art.tone("Tone", 1, 0.1);
  SdlSound sound(art.dir.string());
  int h = sound.create("Tone");
  int a = sound.play(h, 1), b = sound.play(h, 1);
  ASSERT_NE(a, b);
  sound.setVolume(a, 4.5);
  EXPECT_EQ(sound.volume(a), 4.5);
  EXPECT_EQ(sound.volume(b), 1);
  sound.stop(a);
  EXPECT_EQ(sound.volume(sound.play(h, 1)), 1);
}

TEST_F(SoundTest, AFinishedSoundsHandleCannotTouchTheNextSoundOnItsChannel) {
  art.tone("Short", 0.05, 0.1);
  art.tone("Long", 2, 0.1);
  SdlSound sound(art.dir.string());
  int click = sound.play(sound.create("Short"), 1);
  ASSERT_TRUE(waitFor([&] { return !sound.playing(click); }, 2));
  // The game keeps a finished one-shot's handle; the mixer reuses its channel.
  int sob = sound.play(sound.create("Long"), 9999);
  sound.setVolume(click, 0);
  sound.stop(click);
  EXPECT_TRUE(sound.playing(sob));
  EXPECT_EQ(sound.volume(sob), 1);
}

TEST_F(SoundTest, StopAllSilencesEveryChannel) {
  art.tone("Tone", 1, 0.1);
  SdlSound sound(art.dir.string());
  int h = sound.create("Tone");
  std::vector<int> channels;
  for (int i = 0; i < 5; ++i) channels.push_back(sound.play(h, 9999));
  sound.stopAll();
  for (int ch : channels) EXPECT_FALSE(sound.playing(ch));
}

// What is kept decoded stays within the budget: sounds are decoded ahead of their play only while
// it has room, a sound that plays is never let go (even over the budget), the sounds played
// longest ago go first, and a sound let go plays its whole length again when next played.
TEST_F(SoundTest, DecodedSoundsStayWithinTheBudgetAndPlayAgainWhenLetGo) {
  const size_t second = 44100 * 4;  // the mixer's 16-bit stereo
  for (const char* name : {"S1", "S2", "S3", "S4"}) art.tone(name, 1, 0.2);
  art.tone("Music", 3, 0.2);
  SdlSound sound(art.dir.string());
  sound.setDecodedBudget(2 * second + second / 4);
  int s1 = sound.create("S1");
  for (const char* name : {"S2", "S3", "S4"}) ASSERT_GE(sound.create(name), 0);
  ASSERT_TRUE(waitFor([&] { return sound.decodedBytes() == 2 * second; }, 10));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(sound.decodedBytes(), 2 * second) << "decoded ahead past the budget";

  int music = sound.play(sound.create("Music"), 1);
  ASSERT_TRUE(waitFor([&] { return sound.position(music) > 0; }, 10));
  EXPECT_TRUE(sound.playing(music));
  EXPECT_EQ(sound.decodedBytes(), 3 * second) << "the music alone, over the budget, as it plays";

  int again = sound.play(s1, 1);
  EXPECT_TRUE(sound.playing(again));
  ASSERT_TRUE(waitFor([&] { return !sound.playing(again); }, 10));
  EXPECT_NEAR(sound.position(again), 1000, 30);
  EXPECT_TRUE(sound.playing(music));
  EXPECT_EQ(sound.decodedBytes(), 3 * second) << "the music stays; S1, played, went again";
  ASSERT_TRUE(waitFor([&] { return !sound.playing(music); }, 10));
  sound.playing(music);  // lets go of what is over the budget
  EXPECT_EQ(sound.decodedBytes(), 0u) << "the music, more than the budget, goes once it ends";
}

// Ogg Vorbis comes through the start check's reader, converted to the mixer's output: a real
// asset plays as long as the manifest says it lasts.
TEST_F(SoundTest, AnOggAssetPlaysItsWholeLength) {
  fs::copy_file(fs::path(VELMORA_ART_DIR) / "sounds/ClapSound_Velmora.ogg",
                art.dir / "sounds/Clap.ogg");
  SdlSound sound(art.dir.string());
  int ch = sound.play(sound.create("Clap"), 1);
  ASSERT_GE(ch, 0);
  ASSERT_TRUE(waitFor([&] { return !sound.playing(ch); }, 10));
  EXPECT_NEAR(sound.position(ch), 1800, 30);  // its manifest line; within a buffer
}

// Decoding a minute of music must hold up neither the audio thread (a playing channel goes on)
// nor the game's own calls on the mixer, which the mixer's decoder would lock out meanwhile.
TEST_F(SoundTest, DecodingLongSoundsHoldsUpNeitherTheAudioNorTheGame) {
  art.tone("Hum", 30, 0.1);
  art.tone("Beep", 0.05, 0.1);
  for (const char* name : {"IngameSound3_Velmora", "IngameSound4_Velmora", "IngameSound1_Velmora"})
    fs::copy_file(fs::path(VELMORA_ART_DIR) / "sounds" / (std::string(name) + ".ogg"),
                  art.dir / "sounds" / (std::string(name) + ".ogg"));
  SdlSound sound(art.dir.string());
  int beep = sound.create("Beep");
  int hum = sound.play(sound.create("Hum"), 1);
  ASSERT_TRUE(waitFor([&] { return sound.position(hum) > 50; }, 10));
  for (const char* name : {"IngameSound3_Velmora", "IngameSound4_Velmora", "IngameSound1_Velmora"})
    ASSERT_GE(sound.create(name), 0) << name;
  int last = sound.play(sound.create("IngameSound1_Velmora"), 1);
  sound.setVolume(last, 0);

  using Clock = std::chrono::steady_clock;
  double longestCall = 0, longestStill = 0;
  double heard = sound.position(hum);
  auto heardAt = Clock::now(), until = Clock::now() + std::chrono::seconds(20);
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  // Until the last play starts, which waits for its decode, and the next decode or so after it.
  for (bool started = false; Clock::now() < until;) {
    if (!started && sound.position(last) > 0) {
      started = true;
      until = std::min(until, Clock::now() + std::chrono::milliseconds(500));
    }
    auto before = Clock::now();
    sound.stop(sound.play(beep, 1));
    sound.setVolume(hum, 0.5);
    longestCall = std::max(longestCall, ms(Clock::now() - before));
    if (double p = sound.position(hum); p != heard) {
      longestStill = std::max(longestStill, ms(Clock::now() - heardAt));
      heard = p;
      heardAt = Clock::now();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_GT(sound.position(last), 0) << "the long sounds were never decoded";
  EXPECT_LT(longestCall, 80) << "ms that the game's calls on the mixer waited";
  EXPECT_LT(longestStill, 150) << "ms that the audio thread stood still";
}

TEST(SoftLimit, BendsOnlyAboveTheKneeAndNeverPassesFullScale) {
  EXPECT_EQ(SdlSound::limit(0.5f), 0.5f);
  EXPECT_EQ(SdlSound::limit(-0.9f), -0.9f);
  float prev = 0.9f;
  for (float x : {0.92f, 0.95f, 1.0f, 1.1f}) {
    float y = SdlSound::limit(x);
    EXPECT_GT(y, prev) << x;  // still rising
    EXPECT_LT(y, x) << x;
    EXPECT_EQ(SdlSound::limit(-x), -y);
    prev = y;
  }
  for (float x : {1.5f, 5.0f, 100.0f}) {
    EXPECT_GE(SdlSound::limit(x), prev) << x;
    EXPECT_LE(SdlSound::limit(x), 1.0f) << x;
  }
  int16_t samples[] = {1000, -1000, 20000, -20000};
  SdlSound::applyGain(samples, 4, 2);
  EXPECT_EQ(samples[0], 2000);
  EXPECT_EQ(samples[1], -2000);
  EXPECT_GT(samples[2], 29491);  // above the knee, below full scale
  EXPECT_LE(samples[2], 32767);
  EXPECT_EQ(samples[3], -samples[2]);
}

}  // namespace
}  // namespace platform
