/*
 * Implements the sound, link, analytics and device services in memory, so a game can run with no
 * window or audio device and be questioned afterwards. Constructing the platform fills in missing
 * directories, builds the services and the stage, then registers pointers to those services with
 * the engine. From then on the game's calls land in these objects, and the platform's accessors
 * read back what they recorded. Time moves only through tick(), which steps the stage, then the
 * sound clock, then deferred work.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/tween.h"
#include "platform/sdl/module_loader.h"

namespace platform {

namespace {

// In milliseconds, as the sound clock counts; the stage takes seconds, so tick() hands it 40 /
// 1000 = 0.04.
constexpr double kTickMs = 40;
// A repeat count this high is the game's way of saying "loop until stopped".
constexpr int kForever = 9999;

// Sound without a device: each channel's position is the simulated time since it started, and it
// stops once its repeats have played. The lengths come from the sound manifest.
class HeadlessSound : public engine::Sound {
 public:
  struct Asset {
    std::string name;
    double durationMs;
  };

  explicit HeadlessSound(const std::string& manifest) { load(manifest); }

  int create(std::string_view assetClass) override {
    for (size_t i = 0; i < assets_.size(); ++i)
      if (assets_[i].name == assetClass) return static_cast<int>(i);
    return -1;
  }

  // Returns the channel index, or -1 for a sound index outside the manifest, so the -1 that
  // create() gives for an unknown name passes through harmlessly.
  int play(int sound, int repeats) override {
    if (sound < 0 || sound >= static_cast<int>(assets_.size())) return -1;
    // The lowest channel not taken; a finished channel stays taken until it is stopped, as a
    // mixer channel does.
    size_t ch = 0;
    while (ch < channels_.size() && channels_[ch].taken) ++ch;
    if (ch == channels_.size()) channels_.emplace_back();
    // Overwrites the whole slot, so a reused channel starts again at volume 1.0 and position 0. A
    // repeat count below 1 plays once.
    channels_[ch] = {true, sound, std::max(repeats, 1), 1.0, clockMs_, ++started_};
    return static_cast<int>(ch);
  }

  void setVolume(int channel, double volume) override {
    if (auto* c = taken(channel)) c->volume = volume;
  }
  double volume(int channel) const override {
    auto* c = taken(channel);
    return c ? c->volume : 0;
  }
  // Counts across all repeats, not within one: a 500 ms sound played 3 times reads 1200 after 1200
  // ms and stays at 1500 once it is over. A looping sound has no cap.
  double position(int channel) const override {
    auto* c = taken(channel);
    if (!c) return 0;
    double played = clockMs_ - c->startMs;
    return c->repeats >= kForever ? played : std::min(played, lengthMs(*c));
  }
  // The end itself counts as finished: a 400 ms sound still plays after 9 ticks (360 ms) but not
  // after 10 (400 ms).
  bool playing(int channel) const override {
    auto* c = taken(channel);
    return c && (c->repeats >= kForever || clockMs_ - c->startMs < lengthMs(*c));
  }
  // Only marks the slot free. The entry stays in the vector, so the indices of the other channels
  // remain valid.
  void stop(int channel) override {
    if (auto* c = taken(channel)) c->taken = false;
  }
  void stopAll() override {
    for (auto& c : channels_) c.taken = false;
  }

  void advance(double ms) { clockMs_ += ms; }

  // Sorts by start serial because slots are reused: if channels 0 and 1 start, then 0 is stopped
  // and played again, the serials are 3 and 2, and channel 1 is listed first.
  std::vector<HeadlessPlatform::Channel> playingChannels() const {
    std::vector<std::pair<uint64_t, int>> order;
    for (size_t i = 0; i < channels_.size(); ++i)
      if (playing(static_cast<int>(i))) order.push_back({channels_[i].startSerial, int(i)});
    std::sort(order.begin(), order.end());
    std::vector<HeadlessPlatform::Channel> out;
    for (auto& [serial, ch] : order)
      out.push_back({assets_[channels_[ch].sound].name, channels_[ch].volume, true, position(ch)});
    return out;
  }

 private:
  struct ChannelState {
    bool taken = false;
    int sound = -1;
    int repeats = 1;
    double volume = 1;
    double startMs = 0;
    uint64_t startSerial = 0;
  };

  // Lines "<AssetClass> <duration ms>"; '#' starts a comment. No manifest: no sounds.
  void load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
      std::istringstream words(line);
      std::string name, rest;
      double ms = 0;
      // Blank and comment-only lines are skipped but still counted in n, so an error names the
      // real line in the file.
      if (!(words >> name)) continue;
      // The last test wants the read to fail: a third word on the line is an error, as is a
      // missing, zero or negative duration.
      if (!(words >> ms) || ms <= 0 || (words >> rest))
        throw std::runtime_error(path + ":" + std::to_string(n) +
                                 ": expected '<AssetClass> <duration ms>'");
      assets_.push_back({name, ms});
    }
  }

  // Length of all repeats together. The index needs no check here, since play() stores only valid
  // ones and the asset list does not change after construction.
  double lengthMs(const ChannelState& c) const { return assets_[c.sound].durationMs * c.repeats; }
  const ChannelState* taken(int ch) const {
    if (ch < 0 || ch >= static_cast<int>(channels_.size()) || !channels_[ch].taken) return nullptr;
    return &channels_[ch];
  }
  ChannelState* taken(int ch) { return const_cast<ChannelState*>(std::as_const(*this).taken(ch)); }

  std::vector<Asset> assets_;
  std::vector<ChannelState> channels_;
  double clockMs_ = 0;
  uint64_t started_ = 0;
};

class HeadlessLinks : public engine::Links {
 public:
  void open(const std::string& url) override { urls.push_back(url); }
  std::vector<std::string> urls;
};

class HeadlessAnalytics : public engine::Analytics {
 public:
  bool supported() const override { return isSupported; }
  void screenView(const std::string&, const std::string& name) override {
    // A platform without analytics sends nothing, whatever the game does.
    if (isSupported) views.push_back(name);
  }
  bool isSupported = true;
  std::vector<std::string> views;
};

class HeadlessDevice : public engine::Device {
 public:
  explicit HeadlessDevice(const Options& o)
      : screen_(o.screen.value_or(engine::ScreenSize{1280, 800})),
        arch_(o.arch.value_or("x86_64")) {}
  engine::ScreenSize screen() const override { return screen_; }
  std::string architecture() const override { return arch_; }
  void keepAwake() override { ++keepAwakeCalls; }
  void exit() override { exitRequested = true; }
  void collectMemory() override { ++collectMemoryCalls; }
  void setViewport(int width, int height) override { viewport = {width, height}; }

  int keepAwakeCalls = 0;
  int collectMemoryCalls = 0;
  bool exitRequested = false;
  engine::ScreenSize viewport{800, 480};

 private:
  engine::ScreenSize screen_;
  std::string arch_;
};

}  // namespace

// Options must stay the first member: the sound, device and module members are initialised from
// it, and members are built in declaration order.
struct HeadlessPlatform::Impl {
  explicit Impl(Options o)
      : options(std::move(o)),
        sound(options.artDir + "/sounds/manifest.txt"),
        device(options),
        modules(std::make_unique<SdlModules>(options.moduleDir)),
        stage(std::make_shared<engine::Stage>()) {}

  // Hands out raw pointers into this object, so it has to run again whenever one of them is
  // replaced.
  void install() { engine::setServices({&sound, &links, &analytics, &device, modules.get()}); }

  Options options;
  HeadlessSound sound;
  HeadlessLinks links;
  HeadlessAnalytics analytics;
  HeadlessDevice device;
  std::unique_ptr<SdlModules> modules;
  std::shared_ptr<engine::Stage> stage;
};

namespace {
Options withDefaults(Options o) {
  // The executable's directory is looked up only if a path is missing, so giving both paths works
  // even where that lookup would fail.
  if (o.artDir.empty() || o.moduleDir.empty()) {
    std::string dir = executableDir();
    if (dir.empty()) throw std::runtime_error("cannot find the program's own directory");
    if (o.artDir.empty()) o.artDir = dir + "/art";
    if (o.moduleDir.empty()) o.moduleDir = dir;
  }
  return o;
}
}  // namespace

HeadlessPlatform::HeadlessPlatform(Options options)
    : impl_(std::make_unique<Impl>(withDefaults(std::move(options)))) {
  impl_->install();
}

HeadlessPlatform::~HeadlessPlatform() {
  // Tweens hold their nodes; let them go with the stage. The display tree goes first, while the
  // services it may call on its way out are still there.
  engine::Tween::stopAll();
  impl_->stage.reset();
  // Must happen in this body: impl_ is destroyed right after it, and the registered pointers would
  // then dangle.
  engine::setServices({});
}

engine::Stage& HeadlessPlatform::stage() {
  return *impl_->stage;
}
const Options& HeadlessPlatform::options() const {
  return impl_->options;
}

void HeadlessPlatform::tick(int n) {
  for (int i = 0; i < n; ++i) {
    // A sound started during the stage's tick is already 40 ms in when the tick ends, while one
    // started by the deferred work below is still at 0.
    impl_->stage->tick(kTickMs / 1000);
    impl_->sound.advance(kTickMs);
    engine::runLater();
  }
}

std::vector<HeadlessPlatform::Channel> HeadlessPlatform::playingChannels() const {
  return impl_->sound.playingChannels();
}
const std::vector<std::string>& HeadlessPlatform::urls() const {
  return impl_->links.urls;
}
const std::vector<std::string>& HeadlessPlatform::screenViews() const {
  return impl_->analytics.views;
}
int HeadlessPlatform::keepAwakeCalls() const {
  return impl_->device.keepAwakeCalls;
}
int HeadlessPlatform::collectMemoryCalls() const {
  return impl_->device.collectMemoryCalls;
}
bool HeadlessPlatform::exitRequested() const {
  return impl_->device.exitRequested;
}
engine::ScreenSize HeadlessPlatform::viewport() const {
  return impl_->device.viewport;
}

void HeadlessPlatform::setModuleDir(std::string dir) {
  impl_->options.moduleDir = std::move(dir);
  // The assignment destroys the previous loader, whose pointer is still registered until install()
  // runs on the next line.
  impl_->modules = std::make_unique<SdlModules>(impl_->options.moduleDir);
  impl_->install();
}

// Affects later screen views only; those already recorded are kept.
void HeadlessPlatform::setAnalyticsSupported(bool supported) {
  impl_->analytics.isSupported = supported;
}

}  // namespace platform
