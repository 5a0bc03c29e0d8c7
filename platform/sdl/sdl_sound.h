#pragma once
// Sound on SDL2_mixer: assets by class name from `<artDir>/sounds/<name>.ogg`, channels with a
// repeat count, per-channel volume up to 5 and the played position.
//
// Gains above 1 are applied by an effect on each playing channel that multiplies the samples and
// bends everything above 0.9 of full scale softly towards it, so a loud asset at gain 5 saturates
// gently instead of wrapping. The same effect counts the samples the channel has played, which is
// its position. It runs on the audio thread, so what it shares with the game is atomic.
//
// Sounds are decoded on a worker thread in the order they were created, so creating the game's
// sounds at its start stalls no frame. Ogg Vorbis is decoded by the same reader as the start's
// check (art_files.h), not by the mixer, whose decoder holds the audio device's lock for the whole
// file: the audio thread and every mixer call of the game would wait for it. A sound played before
// it is decoded goes to the front of the worker's queue and its channel starts as soon as it is
// ready (the window looks every loop, as does every question about the play); until then the play
// counts as playing at position 0.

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
  // Starts the plays whose sounds have been decoded since they were asked for.
  void startReady();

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
  // Puts a play on the mixer channel now that its chunk is there; false if the mixer refused.
  bool start(int channel, Mix_Chunk* chunk, int loops);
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
  enum class Decode : uint8_t { Queued, Busy, Done };
  struct Pending {
    std::string path;
    Decode state = Decode::Queued;
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> samples = {};  // owned here for chunks that do not own theirs
  };
  std::mutex decodeLock_;
  std::condition_variable queued_;
  std::deque<Pending> sounds_;  // by handle; a deque keeps references valid as it grows
  std::deque<int> queue_;
  bool stopping_ = false;
  std::thread decoder_;
  std::array<Channel, kChannels> channels_;
  std::array<int, kChannels> owner_{};  // the handle of each mixer channel's last play
  struct Waiting {
    int sound = -1;  // -1: the channel waits for nothing
    int loops = 0;
  };
  std::array<Waiting, kChannels> waiting_{};  // plays asked for before their sound was decoded
  int nextPlay_ = 1;
};

}  // namespace platform
