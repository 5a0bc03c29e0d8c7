// Real frames of the game: each level is played headless with seeded random input (the level
// tests' random-input step) and the frames with the most pictures on show are drawn again with
// the software renderer into the 800x480 stage target. For each it prints the draw time, the
// floor (the same pictures, texts and boxes, each rasterised beforehand at exactly its drawn
// size and angle and put down by one SDL_RenderCopy) and their ratio, both timed in turn in one
// run; and the heap allocations of the ticks and of a steady frame's draw.
//
//   frame_bench [--runs N] [--steps N] [--only 1|1b|2|3|3p|4] [--why N]
//
// --why N prints, for each level, the N call stacks that made the most of the ticks' allocations.

#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/art_loader.h"
#include "engine/drawables.h"
#include "engine/library.h"
#include "engine/node_pool.h"
#include "engine/random.h"
#include "engine/stage.h"
#include "engine/tween.h"
#include "game/game_classes.h"
#include "game/level_container.h"
#include "game/velmora.h"
#include "host/shell/main_class.h"
#include "levels/level_classes.h"
#include "links/url_handler.h"
#include "platform/headless/driver.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/stage_renderer.h"

// The replacements below pair malloc with free; GCC cannot see that through operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every heap allocation of the process is counted, so a tick or a draw can be asked how many it
// made.
namespace {
std::atomic<long> allocations{0};

// With --why, the stacks of the ticks' allocations are kept in a fixed store (keeping them must
// not allocate).
constexpr int kDepth = 14;
struct Stack {
  void* frames[kDepth];
  int depth;
};
constexpr size_t kStacks = 1 << 17;
Stack stacks[kStacks];
size_t stackCount = 0;
bool tracing = false;
std::vector<size_t> firstOfTick;  // the first stack of each tick that allocated

void traceAllocation() {
  if (!tracing || stackCount == kStacks) return;
  tracing = false;  // backtrace may allocate on its first call
  Stack& s = stacks[stackCount++];
  s.depth = backtrace(s.frames, kDepth);
  tracing = true;
}
}  // namespace

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  traceAllocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t al = std::size_t(a);
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return operator new(n, a);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;
using velmora::Velmora;

const std::string kArt = VELMORA_ART_DIR;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Module loading that binds the game's classes, as the level tests do.
class BoundModules : public engine::Modules {
 public:
  void load(const std::string&, std::function<void()> done,
            std::function<void(const std::string&)>) override {
    engine::later([done] {
      velmora::registerGameClasses();
      velmora::registerLevelClasses();
      done();
    });
  }
};

// One visible leaf of the display tree and where it is drawn.
struct Leaf {
  const engine::Node* node;
  engine::Matrix parent;  // the parent's stage matrix
  double alpha;
};

void collect(const engine::Node& n, const engine::Matrix& parent, double alpha,
             std::vector<Leaf>& out) {
  if (!n.shown()) return;
  alpha = std::clamp(alpha * n.alpha(), 0.0, 1.0);
  if (alpha <= 0) return;
  if (n.isContainer()) {
    engine::Matrix m = parent * n.localMatrix();
    for (auto& c : static_cast<const engine::Container&>(n).children()) collect(*c, m, alpha, out);
    return;
  }
  if (n.type() == engine::NodeType::Picture) {
    auto* d = static_cast<const engine::Picture&>(n).drawing();
    if (!d || (d->kind == engine::DrawingKind::Box && (d->colour & 0xFF) == 0)) return;
  }
  if (n.type() == engine::NodeType::Node) return;
  out.push_back({&n, parent, alpha});
}

int countLeaves(const engine::Stage& stage) {
  std::vector<Leaf> leaves;
  collect(stage, engine::Matrix{}, 1, leaves);
  return int(leaves.size());
}

// The software renderer over the 800x480 stage target, as the window draws it.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// The floor: every leaf rasterised once, alone, at exactly its drawn transform, by the stage
// renderer itself; a frame is then one copy per leaf.
class Floor {
 public:
  Floor(SDL_Renderer* r, platform::StageRenderer& painter, const engine::Stage& stage)
      : renderer_(r) {
    std::vector<Leaf> leaves;
    collect(stage, engine::Matrix{}, 1, leaves);
    for (auto& leaf : leaves) {
      auto box = leaf.node->contentBox();
      if (!box) continue;
      engine::Box b = (leaf.parent * leaf.node->localMatrix()).apply(*box);
      int x0 = int(std::floor(b.left)), y0 = int(std::floor(b.top));
      int x1 = int(std::ceil(b.right)), y1 = int(std::ceil(b.bottom));
      x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, 800), y1 = std::min(y1, 480);
      if (x1 <= x0 || y1 <= y0) continue;
      SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         x1 - x0, y1 - y0);
      SDL_SetRenderTarget(r, t);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
      SDL_RenderClear(r);
      engine::Matrix shift{1, 0, 0, 1, -double(x0), -double(y0)};
      painter.draw(*leaf.node, shift * leaf.parent, 1);
      SDL_RenderFlush(r);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      // The leaf's own alpha is in its pixels; what it inherits is put on by the copy.
      double inherited = leaf.alpha / std::max(leaf.node->alpha(), 1e-6);
      SDL_SetTextureAlphaMod(t, Uint8(std::lround(std::clamp(inherited, 0.0, 1.0) * 255)));
      items_.push_back({t, {x0, y0, x1 - x0, y1 - y0}});
    }
    SDL_SetRenderTarget(r, nullptr);
  }
  ~Floor() {
    for (auto& i : items_) SDL_DestroyTexture(i.texture);
  }
  void draw() {
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    for (auto& i : items_) SDL_RenderCopy(renderer_, i.texture, nullptr, &i.dest);
    SDL_RenderFlush(renderer_);
  }
  size_t size() const { return items_.size(); }

 private:
  struct Item {
    SDL_Texture* texture;
    SDL_Rect dest;
  };
  SDL_Renderer* renderer_;
  std::vector<Item> items_;
};

// The game from its intro to one level, played by random input.
class Play {
 public:
  bool why = false;  // keep the stacks of the ticks' allocations
  explicit Play(unsigned seed) : rng_(seed) {
    engine::Tween::stopAll();
    Velmora::resetClassState();
    velmora::URLHandler::PORTAL.clear();
    velmora::URLHandler::mainsiteURL.reset();
    velmora::URLHandler::addgamesURL.reset();
    engine::Random::get().seed(7);
    engine::library().clear();
    engine::loadArt(kArt);
    platform::Options o;
    o.artDir = kArt;
    hp_ = std::make_unique<platform::HeadlessPlatform>(o);
    engine::Services s = engine::services();
    s.modules = &modules_;
    engine::setServices(s);
    driver_ = std::make_unique<platform::Driver>(*hp_);
    host_ = host::startHost(hp_->stage());
  }
  ~Play() {
    driver_.reset();
    host_.reset();
    hp_.reset();
    engine::Tween::stopAll();
    Velmora::resetClassState();
  }

  bool ok(const std::string& line) { return driver_->handle(line).rfind("ok", 0) == 0; }
  Velmora& game() { return *dynamic_cast<Velmora*>(host_->loadedObject.get()); }
  engine::Stage& stage() { return hp_->stage(); }
  void tick() { hp_->tick(1); }

  // Through the intro and the menus to the level's first frame.
  bool toLevel(const std::string& name) {
    hp_->tick(210);
    if (!ok("click host.bar.bar.start2")) return false;
    tick();
    if (name == "1b") {
      Velmora::levelup1 = true;
      Velmora::time1 = 250;
      Velmora::levelScore1 = 700;
      Velmora::barFrame = 28;
      game().startGame();
      return game().container != nullptr;
    }
    if (!ok("press BtnPlay")) return false;
    tick();
    if (name != "1") {
      if (!ok("press btnStart")) return false;
      tick();
      Velmora::currentLevel = std::stoi(name);
      game().createTutorial();
    }
    return ok("press btnStart");
  }

  bool inLevel() { return game().container && game().container->step; }

  // One step of random input; ticks are counted one by one with the allocations each made.
  template <class OnTick>
  void step(OnTick onTick) {
    auto point = [&] { return std::to_string(rng_() % 800) + "," + std::to_string(rng_() % 480); };
    int r = int(rng_() % 10);
    if (r < 5) {
      ok("press " + point());
    } else if (r < 7) {
      ok("move " + point());
    } else {
      int n = 1 + int(rng_() % 6);
      for (int i = 0; i < n && inLevel(); ++i) {
        long before = allocations.load();
        size_t first = stackCount;
        tracing = why;
        tick();
        tracing = false;
        if (stackCount > first) firstOfTick.push_back(first);
        onTick(allocations.load() - before);
      }
    }
    if (Velmora::Paused) ok("press pauseScreen.btnPlay");
  }

 private:
  std::mt19937 rng_;
  BoundModules modules_;
  std::unique_ptr<platform::HeadlessPlatform> hp_;
  std::unique_ptr<platform::Driver> driver_;
  std::shared_ptr<host::MainClass> host_;
};

// One return address as "function file:line", by addr2line on the object that holds it.
std::string where(void* address) {
  Dl_info info;
  if (!dladdr(address, &info) || !info.dli_fname) return "?";
  auto offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase);
  char command[1024];
  std::snprintf(command, sizeof command, "addr2line -f -i -C -s -e '%s' 0x%lx 2>/dev/null",
                info.dli_fname, static_cast<unsigned long>(offset - 1));
  std::string out;
  if (FILE* p = popen(command, "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, p)) {
      std::string l = line;
      while (!l.empty() && l.back() == '\n') l.pop_back();
      out += (out.empty() ? "" : "  ") + l;
    }
    pclose(p);
  }
  return out;
}

// The `top` innermost call chains among the kept stacks `which`, most frequent first.
void printStacks(const std::string& title, const std::vector<size_t>& which, int top) {
  std::map<std::vector<void*>, int> counts;
  for (size_t i : which) {
    Stack& s = stacks[i];
    // Past operator new.
    int from = std::min(1, s.depth), to = std::min(from + 5, s.depth);
    counts[std::vector<void*>(s.frames + from, s.frames + to)]++;
  }
  std::vector<std::pair<int, std::vector<void*>>> sorted;
  for (auto& [stack, n] : counts) sorted.push_back({n, stack});
  std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::printf("%s: %zu\n", title.c_str(), which.size());
  for (int i = 0; i < top && i < int(sorted.size()); ++i) {
    std::printf("  %d x\n", sorted[i].first);
    for (void* f : sorted[i].second) std::printf("      %s\n", where(f).c_str());
  }
}

// What the ticks allocated since the last call, counted twice: every allocation, and the first
// of each tick that allocated (what that tick would have to lose to allocate nothing).
void printWhy(const std::string& name, int top) {
  std::vector<size_t> all(stackCount);
  for (size_t i = 0; i < stackCount; ++i) all[i] = i;
  printStacks(name + ": allocations in the ticks", all, top);
  printStacks(name + ": ticks that allocated, by their first allocation", firstOfTick, top);
  stackCount = 0;
  firstOfTick.clear();
}

struct Figures {
  std::string name;
  int tick = 0, leaves = 0;
  double drawMs = 0, floorMs = 0;
  long frameAllocations = 0;
  int ticks = 0, quietTicks = 0;
  long tickAllocations = 0;
};

platform::FontFiles fonts() {
  std::string error;
  auto f = platform::findFonts(error);
  if (!f) std::cerr << error << "\n";
  return f.value_or(platform::FontFiles{});
}

// Draws the frame `runs` times and the floor as often, in turn.
void measure(engine::Stage& stage, int runs, Figures& f) {
  Target target;
  platform::StageRenderer painter(target.renderer, fonts());
  painter.drawStage(stage);  // the first frame of a scene rasterises what it shows
  painter.endFrame();
  Floor floor(target.renderer, painter, stage);
  painter.drawStage(stage);
  painter.endFrame();
  long before = allocations.load();
  painter.drawStage(stage);
  SDL_RenderFlush(target.renderer);
  painter.endFrame();
  f.frameAllocations = allocations.load() - before;
  std::vector<double> draws, floors;
  for (int i = 0; i < runs; ++i) {
    auto t = Clock::now();
    painter.drawStage(stage);
    SDL_RenderFlush(target.renderer);
    painter.endFrame();
    draws.push_back(msSince(t));
    t = Clock::now();
    floor.draw();
    floors.push_back(msSince(t));
  }
  f.drawMs = median(draws);
  f.floorMs = median(floors);
}

// Plays `name` for `steps` steps; then plays it again to the busiest tick and measures there.
// `atEnd`, when given, changes the scene after the play (the prescription) and the frames after
// it are the ones looked at.
Figures playLevel(const std::string& name, int steps, int runs,
                  const std::function<int(Play&)>& atEnd = nullptr, int why = 0) {
  Figures f;
  f.name = name;
  int busiest = -1, most = -1;
  {
    Play play(11);
    play.why = why > 0;
    if (!play.toLevel(name.substr(0, name.find(' ')))) {
      std::cerr << name << ": cannot reach the level\n";
      return f;
    }
    int tick = 0;
    auto onTick = [&](long made) {
      ++tick;
      ++f.ticks;
      f.tickAllocations += made;
      if (made == 0) ++f.quietTicks;
      if (atEnd) return;
      int n = countLeaves(play.stage());
      if (n > most) most = n, busiest = tick;
    };
    for (int s = 0; s < steps && play.inLevel(); ++s) play.step(onTick);
    if (atEnd) {
      most = atEnd(play);
      busiest = tick;
    }
    if (why) printWhy(name, why);
  }
  Play play(11);
  play.toLevel(name.substr(0, name.find(' ')));
  int tick = 0;
  auto onTick = [&](long) { ++tick; };
  while (tick < busiest && play.inLevel()) play.step(onTick);
  if (atEnd) atEnd(play);
  f.tick = busiest;
  f.leaves = countLeaves(play.stage());
  measure(play.stage(), runs, f);
  return f;
}

// Level 3's prescription as its press shows it, over the scene the play has left; ticks on until
// the notepad has come up. Returns the leaves of that frame.
int showPrescription(Play& play) {
  auto* level = dynamic_cast<engine::Container*>(play.game().container->step.get());
  auto* popup = level ? level->findAs<engine::Clip>("notepad1") : nullptr;
  if (!popup) return 0;
  popup->setShown(true);
  popup->stopAt(2);
  for (int i = 0; i < 30; ++i) {
    auto* notepad = popup->findAs<engine::Clip>("notepad");
    if (notepad && notepad->label() == "popupShown") break;
    play.tick();
  }
  return countLeaves(play.stage());
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 100, steps = 600, why = 0;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    if (a == "--steps") steps = std::max(1, std::atoi(argv[i + 1]));
    if (a == "--only") only = argv[i + 1];
    if (a == "--why") why = std::max(0, std::atoi(argv[i + 1]));
  }
  if (TTF_Init() != 0) {
    std::cerr << "cannot start the font renderer: " << TTF_GetError() << "\n";
    return 1;
  }
  std::vector<Figures> all;
  for (std::string level : {"1", "1b", "2", "3", "4"})
    if (only.empty() || only == level) all.push_back(playLevel(level, steps, runs, nullptr, why));
  if (only.empty() || only == "3p")
    all.push_back(playLevel("3 prescription", steps / 3, runs, showPrescription, why));
  {
    std::printf("%-15s %5s %6s %8s %8s %6s %12s %12s %10s\n", "frame", "tick", "items", "draw ms",
                "floor ms", "ratio", "allocs/frame", "quiet ticks", "allocs/tick");
    for (auto& f : all)
      std::printf("%-15s %5d %6d %8.3f %8.3f %6.2f %12ld %11.1f%% %10.1f\n", f.name.c_str(), f.tick,
                  f.leaves, f.drawMs, f.floorMs, f.floorMs > 0 ? f.drawMs / f.floorMs : 0,
                  f.frameAllocations, f.ticks ? 100.0 * f.quietTicks / f.ticks : 0,
                  f.ticks ? double(f.tickAllocations) / f.ticks : 0);
  }
  std::printf("node pool: %.0f KB held, %.0f KB of it free\n", engine::pool::heldBytes() / 1024.0,
              engine::pool::keptBytes() / 1024.0);
  TTF_Quit();
  return 0;
}
