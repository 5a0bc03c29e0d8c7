/*
 * Turns asset names into sound numbers, decodes the files on one worker thread and plays them on
 * the mixer's channels. create() records a sound and queues it, decodeLoop() takes the front of
 * the queue and fills in its chunk, and play() either starts that chunk or parks the play in
 * waiting_ until startReady() finds it decoded. The sounds, the queue and the decoded total are
 * shared with the worker under decodeLock_, while the audio thread reaches a channel through its
 * atomics. The mixer has to be open before anything is decoded, because chunks are made in its
 * output format.
 */
#include "platform/sdl/sdl_sound.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>

#include "platform/sdl/art_files.h"

namespace platform {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBytesPerFrame = 2 * kOutputChannels;  // signed 16-bit stereo
// Repeat counts this large mean "until stopped".
constexpr int kForever = 9999;

// Leaves the audio subsystem initialised only on success, so a failed try can be repeated with
// another driver and the destructor has one init to undo.
bool openMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // Exactly this format (SDL converts for the device), so the effect knows its samples.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, 1024, nullptr, 0) == 0)
    return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

SdlSound::SdlSound(std::string artDir) : soundDir_(std::move(artDir) + "/sounds") {}

bool SdlSound::open() {
  // A failure is remembered as well: later calls return false at once instead of probing the
  // devices again.
  if (tried_) return open_;
  tried_ = true;
  Mix_Init(MIX_INIT_OGG);
  open_ = openMixer();
  if (!open_) {
    // Copied before the second try, which may replace SDL's error text.
    std::string why = SDL_GetError();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open_ = openMixer();
    if (open_)
      std::cerr << "velmora: no sound device (" << why << "); playing silently\n";
    else
      std::cerr << "velmora: cannot open the mixer: " << SDL_GetError() << "\n";
  }
  if (!open_) return false;
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  Mix_QuerySpec(&frequency_, &format_, &outChannels_);
  Mix_AllocateChannels(kChannels);
  return true;
}

SdlSound::~SdlSound() {
  if (decoder_.joinable()) {
    {
      // Set under the lock, so the worker cannot miss it between testing its condition and going
      // to sleep.
      std::lock_guard lock(decodeLock_);
      stopping_ = true;
    }
    queued_.notify_all();
    // A decode in progress is finished first. The chunks and the mixer it uses may go only after
    // this.
    decoder_.join();
  }
  if (open_) {
    Mix_HaltChannel(-1);  // also takes the effects off, before the channel states go
    for (Pending& p : sounds_)
      if (p.chunk) Mix_FreeChunk(p.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (tried_) Mix_Quit();
}

int SdlSound::create(std::string_view assetClass) {
  if (auto it = byName_.find(assetClass); it != byName_.end()) return it->second;
  std::string path = soundDir_ + "/" + std::string(assetClass) + ".ogg";
  std::error_code ec;
  // A missing file is not entered in byName_, so asking for it again looks at the disk again.
  if (!open() || !std::filesystem::is_regular_file(path, ec)) return -1;
  uintmax_t size = std::filesystem::file_size(path, ec);
  int handle;
  {
    std::lock_guard lock(decodeLock_);
    handle = int(sounds_.size());
    // A size that cannot be read counts as 0, which sorts the sound ahead of the larger unwanted
    // ones.
    sounds_.push_back({path, ec ? 0 : size, Decode::Idle});
    enqueue(handle, false);
  }
  if (!decoder_.joinable()) decoder_ = std::thread([this] { decodeLoop(); });
  queued_.notify_one();
  byName_.emplace(std::string(assetClass), handle);
  return handle;
}

// The caller holds decodeLock_. An entry already queued is taken out first, so a sound is in the
// queue at most once, and a sound once wanted stays wanted when it is queued again.
void SdlSound::enqueue(int sound, bool wanted) {
  Pending& p = sounds_[size_t(sound)];
  if (p.state == Decode::Queued) std::erase(queue_, sound);
  p.state = Decode::Queued;
  p.wanted = p.wanted || wanted;
  if (p.wanted) {
    queue_.push_front(sound);
    return;
  }
  // Behind the wanted ones and the smaller files: the short sounds the game plays most are
  // decoded first, the music last.
  auto at = std::find_if(queue_.begin(), queue_.end(), [&](int other) {
    const Pending& o = sounds_[size_t(other)];
    return !o.wanted && o.fileSize > p.fileSize;
  });
  // With sizes 10, 40 and 900 waiting, a new 40 goes between the old 40 and the 900: equal sizes
  // keep their order of arrival.
  queue_.insert(at, sound);
}

// Runs without decodeLock_ and touches no shared sound state; the caller stores the result. A null
// chunk in the result means failure, already reported here.
SdlSound::Decoded SdlSound::decode(const std::string& path) const {
  Decoded out;
  std::string bytes;
  std::string problem;
  if (!readWholeFile(path, bytes)) {
    problem = "cannot read the file";
  } else if (bytes.rfind("OggS", 0) != 0) {
    // WAV and the rest: SDL's own loaders, which take no lock of the mixer.
    out.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!out.chunk) problem = Mix_GetError();
  } else {
    // Converted to the mixer's output as its own decoder does, through an audio stream.
    SDL_AudioStream* stream = nullptr;
    bool refused = false;
    int channels = 0, rate = 0;
    problem = decodeVorbis(bytes, std::numeric_limits<size_t>::max(), channels, rate,
                           [&](const char* pcm, size_t size) {
                             // The stream is made at the first block of samples, when the channel
                             // count and rate are known. After one refusal no further stream is
                             // tried.
                             if (!stream && !refused) {
                               stream =
                                   SDL_NewAudioStream(AUDIO_S16SYS, uint8_t(channels), rate,
                                                      format_, uint8_t(outChannels_), frequency_);
                               refused = !stream;
                             }
                             if (stream && SDL_AudioStreamPut(stream, pcm, int(size)) != 0)
                               refused = true;
                           });
    // The flush brings out samples the converter still holds back, without which the end of the
    // sound would be missing. A file that gave no samples has no stream and fails here too.
    if (problem.empty() && (refused || !stream || SDL_AudioStreamFlush(stream) != 0))
      problem = std::string("cannot convert it to the mixer's format: ") + SDL_GetError();
    if (problem.empty()) {
      out.samples.resize(size_t(SDL_AudioStreamAvailable(stream)));
      int got = SDL_AudioStreamGet(stream, out.samples.data(), int(out.samples.size()));
      out.samples.resize(size_t(std::max(got, 0)));
      // The chunk points into out.samples and does not copy it. Moving the vector keeps its
      // buffer, so the pointer stays good as the result moves into the Pending entry.
      out.chunk = Mix_QuickLoad_RAW(out.samples.data(), Uint32(out.samples.size()));
      if (!out.chunk) problem = Mix_GetError();
    }
    if (stream) SDL_FreeAudioStream(stream);
  }
  if (!out.chunk) {
    std::cerr << "velmora: cannot load " << path << ": " << problem << "\n";
    out.samples.clear();
  }
  return out;
}

void SdlSound::decodeLoop() {
  // Background work: where cores are few, the frames come first.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  std::unique_lock lock(decodeLock_);
  for (;;) {
    // Looking at the front alone is enough, since wanted sounds are put there. An unwanted one
    // waits until the decoded total is below the budget.
    queued_.wait(lock, [this] {
      return stopping_ ||
             (!queue_.empty() && (sounds_[size_t(queue_.front())].wanted || decoded_ < budget_));
    });
    if (stopping_) return;
    int sound = queue_.front();
    queue_.pop_front();
    Pending& p = sounds_[size_t(sound)];
    // Busy tells play() that the sound has left the queue, so it marks it wanted instead of
    // queueing it a second time.
    p.state = Decode::Busy;
    lock.unlock();
    Decoded d = decode(p.path);
    lock.lock();
    size_t bytes = d.chunk ? d.chunk->alen : 0;
    // The flag is read after the lock is taken again, so a play that arrived during the decode
    // counts. With 30 MB decoded and a budget of 32 MB, an unwanted 5 MB sound is dropped and a
    // wanted one is kept.
    if (!p.wanted && d.chunk && decoded_ + bytes > budget_) {
      // Ahead of its play and over the budget: decoded again when it is played.
      Mix_FreeChunk(d.chunk);
      p.state = Decode::Idle;
      continue;
    }
    p.chunk = d.chunk;
    p.samples = std::move(d.samples);
    p.bytes = bytes;
    decoded_ += bytes;
    p.wanted = false;
    // A failed decode ends as Done too, with a null chunk; play() then returns -1 and the file is
    // not tried again.
    p.state = Decode::Done;
  }
}

int SdlSound::play(int sound, int repeats) {
  if (!open() || sound < 0) return -1;
  startReady();
  Mix_Chunk* decoded = nullptr;
  bool ready;
  {
    std::lock_guard lock(decodeLock_);
    if (size_t(sound) >= sounds_.size()) return -1;
    Pending& p = sounds_[size_t(sound)];
    ready = p.state == Decode::Done;
    if (ready && !p.chunk) return -1;  // it could not be decoded (said when it was tried)
    // Usable after the lock is released: the worker does not free a chunk it has handed over, and
    // letGo() runs on the game's thread.
    decoded = p.chunk;
    p.lastPlayed = ++plays_;
    // Wanted now: next for the worker, ahead of what was only created.
    if (p.state == Decode::Queued || p.state == Decode::Idle) enqueue(sound, true);
    if (p.state == Decode::Busy) p.wanted = true;
  }
  if (!ready) queued_.notify_one();
  int channel = -1;
  // A parked channel is idle to the mixer, so waiting_ has to be checked too or two plays would
  // share it.
  for (int c = 0; c < kChannels && channel < 0; ++c)
    if (!Mix_Playing(c) && waiting_[c].sound < 0) channel = c;
  if (channel < 0) return -1;
  Channel& ch = channels_[channel];
  ch.volume = 1;
  ch.gain = 1;
  ch.frames = 0;
  // The mixer counts the extra rounds: 3 repeats become 2, anything below 1 plays once, and
  // kForever or more becomes -1, which is endless.
  int loops = repeats >= kForever ? -1 : std::max(repeats, 1) - 1;
  if (ready) {
    if (!start(channel, sound, decoded, loops)) return -1;
  } else {
    waiting_[channel] = {sound, loops};
  }
  // The remainder by kChannels gives the channel back: play 1 on channel 5 is 1 * 32 + 5 = 37, and
  // 37 % 32 is 5. The modulo on the play count keeps the product within an int.
  int handle = (nextPlay_++ % (std::numeric_limits<int>::max() / kChannels)) * kChannels + channel;
  owner_[channel] = handle;
  return handle;
}

bool SdlSound::start(int channel, int sound, Mix_Chunk* chunk, int loops) {
  playsSound_[channel] = sound;
  // The channel is idle, so the audio thread leaves its state alone until it plays; the effect
  // goes on first, so not one buffer plays without the gain or uncounted. The mixer takes a
  // channel's effects off when it stops, so each play puts it on again.
  Mix_Volume(channel, MIX_MAX_VOLUME);
  Mix_UnregisterAllEffects(channel);
  if (Mix_RegisterEffect(channel, &SdlSound::effect, nullptr, &channels_[channel]) == 0)
    return false;
  return Mix_PlayChannel(channel, chunk, loops) >= 0;
}

void SdlSound::startReady() {
  for (int c = 0; c < kChannels; ++c) {
    Waiting& w = waiting_[c];
    if (w.sound < 0) continue;
    Mix_Chunk* chunk = nullptr;
    {
      std::lock_guard lock(decodeLock_);
      const Pending& p = sounds_[size_t(w.sound)];
      if (p.state != Decode::Done) continue;
      chunk = p.chunk;
    }
    int sound = w.sound, loops = w.loops;
    // Cleared before the start and also when the decode failed, so such a play stops counting as
    // playing.
    w = {};
    if (chunk) start(c, sound, chunk, loops);
  }
  // Comes after the starts, so that a sound just put on its channel counts as in use and is not
  // freed.
  letGo();
}

void SdlSound::letGo() {
  std::unique_lock lock(decodeLock_);
  if (decoded_ <= budget_) return;
  // playsSound_ keeps its value after a channel has finished, hence the extra question to the
  // mixer.
  auto inUse = [this](int sound) {
    for (int c = 0; c < kChannels; ++c)
      if (waiting_[c].sound == sound || (playsSound_[c] == sound && Mix_Playing(c))) return true;
    return false;
  };
  while (decoded_ > budget_) {
    int oldest = -1;
    // Sounds never played have lastPlayed 0 and so go first.
    for (int i = 0; i < int(sounds_.size()); ++i) {
      const Pending& p = sounds_[size_t(i)];
      if (p.state == Decode::Done && p.chunk && !inUse(i) &&
          (oldest < 0 || p.lastPlayed < sounds_[size_t(oldest)].lastPlayed))
        oldest = i;
    }
    if (oldest < 0) return;  // everything decoded is playing
    Pending& p = sounds_[size_t(oldest)];
    Mix_FreeChunk(p.chunk);
    p.chunk = nullptr;
    p.samples = {};
    decoded_ -= p.bytes;
    p.bytes = 0;
    p.state = Decode::Idle;
  }
}

size_t SdlSound::decodedBytes() {
  std::lock_guard lock(decodeLock_);
  return decoded_;
}

// A handle is good only while its channel's latest play is the one it names; a later play on that
// channel replaces the owner, and old handles then give -1.
int SdlSound::channelOf(int handle) const {
  if (!open_ || handle <= 0) return -1;
  int channel = handle % kChannels;
  return owner_[channel] == handle ? channel : -1;
}

void SdlSound::setVolume(int handle, double volume) {
  int channel = channelOf(handle);
  if (channel < 0) return;
  volume = std::max(volume, 0.0);
  channels_[channel].volume = volume;
  channels_[channel].gain = float(volume);
}

double SdlSound::volume(int handle) const {
  int channel = channelOf(handle);
  return channel >= 0 ? channels_[channel].volume : 0;
}

double SdlSound::position(int handle) const {
  startReadyNow();
  int channel = channelOf(handle);
  if (channel < 0) return 0;
  // 22050 frames at 44100 Hz are 500 ms. The count runs on through repeats, as only a new play
  // resets it.
  return double(channels_[channel].frames.load()) * 1000.0 / frequency_;
}

bool SdlSound::playing(int handle) const {
  startReadyNow();
  int channel = channelOf(handle);
  return channel >= 0 && (waiting_[channel].sound >= 0 || Mix_Playing(channel) != 0);
}

void SdlSound::stop(int handle) {
  int channel = channelOf(handle);
  if (channel < 0) return;
  // Without this a play still waiting for its decode would start after it was stopped.
  waiting_[channel] = {};
  Mix_HaltChannel(channel);
}

void SdlSound::stopAll() {
  waiting_.fill({});
  if (open_) Mix_HaltChannel(-1);
}

// 0.8 passes unchanged, while 1.0 becomes 0.9 + 0.1 * tanh(1), about 0.976. The sign is put back
// at the end.
float SdlSound::limit(float x) {
  constexpr float knee = 0.9f, room = 1.0f - knee;
  float a = std::fabs(x);
  if (a <= knee) return x;
  // Continues the straight line with the same slope at the knee and never reaches full scale.
  float bent = knee + room * std::tanh((a - knee) / room);
  return std::copysign(bent, x);
}

void SdlSound::applyGain(int16_t* samples, size_t count, float gain) {
  if (gain == 1.0f) return;
  // At gains below 1 nothing can pass full scale, so even samples above the knee are only scaled.
  // At gain 2 a sample of 16384 reaches 1.0 and is bent to about 31987.
  bool canClip = gain > 1.0f;
  for (size_t i = 0; i < count; ++i) {
    float x = samples[i] / 32768.0f * gain;
    if (canClip) x = limit(x);
    samples[i] = int16_t(std::lround(std::clamp(x * 32768.0f, -32768.0f, 32767.0f)));
  }
}

void SdlSound::effect(int, void* stream, int length, void* data) {
  auto* ch = static_cast<Channel*>(data);
  applyGain(static_cast<int16_t*>(stream), size_t(length) / sizeof(int16_t), ch->gain.load());
  ch->frames.fetch_add(uint64_t(length / kBytesPerFrame));
}

}  // namespace platform
