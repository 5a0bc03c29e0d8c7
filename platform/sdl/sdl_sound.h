#pragma once
// Sound on SDL2_mixer: assets by class name from `<artDir>/sounds/<name>.ogg`, channels with a
// repeat count, per-channel volume up to 5 and the played position.
//
// Gains above 1 are applied by an effect on each playing channel that multiplies the samples and
// bends everything above 0.9 of full scale softly towards it, so a loud asset at gain 5 saturates
// gently instead of wrapping. The same effect counts the samples the channel has played, which is
// its position. It runs on the audio thread, so what it shares with the game is atomic.
//
// Sounds are decoded on a worker thread, smallest file first, so creating the game's sounds at its
// start stalls no frame. Decoded sound is big (a minute of music is 10 MB), so what is kept
// decoded is bounded: ahead of their first play only while the decoded total is under the budget,
// and beyond it the sounds played longest ago and not playing are let go (on the game's thread,
// in startReady) and decoded again when next played. Ogg Vorbis is decoded by the same reader as
// the start's check (art_files.h), not by the mixer, whose decoder holds the audio device's lock
// for the whole file: the audio thread and every mixer call of the game would wait for it. A sound
// played before it is decoded goes to the front of the worker's queue and its channel starts as
// soon as it is ready (the window looks every loop, as does every question about the play); until
// then the play counts as playing at position 0.

#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services.h"

namespace platform {

class SdlSound : public engine::Sound {
 public:
  static constexpr int kChannels = 32;
  // What is kept decoded, in bytes of the mixer's output: all the short sounds and two or three
  // pieces of music.
  static constexpr size_t kDecodedBudget = 32u << 20;

  // Sounds come from `<artDir>/sounds/`. The mixer opens on first use or open(), whichever comes
  // first: finding out that a machine has no sound card takes a tenth of a second, which the
  // window spends after its first frame rather than before it.
  explicit SdlSound(std::string artDir);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Opens the mixer on the default audio driver, or on SDL's silent "dummy" driver when that
  // fails (no sound card), so the game runs the same. Tried once; true when open.
  bool open();
  bool isOpen() const { return open_; }
  const std::string& driver() const { return driver_; }

  int create(std::string_view assetClass) override;
  int play(int sound, int repeats) override;
  void setVolume(int channel, double volume) override;
  double volume(int channel) const override;
  double position(int channel) const override;
  bool playing(int channel) const override;
  void stop(int channel) override;
  void stopAll() override;
  // Starts the plays whose sounds have been decoded since they were asked for, and lets go of
  // decoded sounds over the budget.
  void startReady();
  // What is decoded now, in bytes (tests).
  size_t decodedBytes();
  void setDecodedBudget(size_t bytes) { budget_ = bytes; }  // tests

  // The effect's sample work: gain, then the soft limit above 0.9 of full scale.
  static void applyGain(int16_t* samples, size_t count, float gain);
  static float limit(float x);

 private:
  struct Channel {
    std::atomic<float> gain{1};
    std::atomic<uint64_t> frames{0};  // sample frames played
    double volume = 1;                // as the game set it (main thread only)
  };
  static void effect(int channel, void* stream, int length, void* data);
  // The mixer channel a handle still plays on, or -1. Every play gets a handle of its own, so a
  // sound that finished and kept its handle can never stop or turn down the next sound that
  // the mixer puts on the same channel.
  int channelOf(int handle) const;
  void decodeLoop();
  // Puts a play of `sound` on the mixer channel now that its chunk is there; false if the mixer
  // refused.
  bool start(int channel, int sound, Mix_Chunk* chunk, int loops);
  // Frees decoded sounds, longest unplayed first, that no channel plays or waits for, until the
  // decoded total is within the budget.
  void letGo();
  void startReadyNow() const { const_cast<SdlSound*>(this)->startReady(); }
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> samples;  // what the chunk plays, when it does not own them
  };
  // Any thread, once the mixer is open. The path is a queued sound's, which never changes and
  // never moves once pushed (the deque is not indexed outside the lock).
  Decoded decode(const std::string& path) const;

  std::string soundDir_;
  std::string driver_;
  bool open_ = false, tried_ = false;
  // The mixer's output, set when it opens (before any sound is decoded).
  int frequency_ = 44100;
  Uint16 format_ = AUDIO_S16SYS;
  int outChannels_ = 2;
  std::map<std::string, int, std::less<>> byName_;
  // Shared with the decoder thread, under decodeLock_.
  enum class Decode : uint8_t { Idle, Queued, Busy, Done };
  struct Pending {
    std::string path;
    uintmax_t fileSize = 0;
    Decode state = Decode::Queued;
    bool wanted = false;  // a play waits for it
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> samples = {};  // owned here for chunks that do not own theirs
    size_t bytes = 0;                   // decoded
    uint64_t lastPlayed = 0;
  };
  // Queues a sound that is not decoded: first when a play wants it, else by its file's size.
  void enqueue(int sound, bool wanted);
  size_t budget_ = kDecodedBudget;
  size_t decoded_ = 0;  // bytes, under decodeLock_
  uint64_t plays_ = 0;
  std::mutex decodeLock_;
  std::condition_variable queued_;
  std::deque<Pending> sounds_;  // by handle; a deque keeps references valid as it grows
  std::deque<int> queue_;
  bool stopping_ = false;
  std::thread decoder_;
  std::array<Channel, kChannels> channels_;
  std::array<int, kChannels> owner_{};       // the handle of each mixer channel's last play
  std::array<int, kChannels> playsSound_{};  // the sound each mixer channel last started
  struct Waiting {
    int sound = -1;  // -1: the channel waits for nothing
    int loops = 0;
  };
  std::array<Waiting, kChannels> waiting_{};  // plays asked for before their sound was decoded
  int nextPlay_ = 1;
};

}  // namespace platform
