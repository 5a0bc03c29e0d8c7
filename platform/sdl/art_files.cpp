#include "platform/sdl/art_files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/art_loader.h"
#include "engine/art_needs.h"
#include "engine/library.h"

namespace platform {

namespace fs = std::filesystem;

bool readWholeFile(const std::string& path, std::string& out) {
  // One read of its known size, rather than a stream copied twice.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  out.clear();
  if (size <= 0) return true;
  out.resize(size_t(size));
  in.seekg(0);
  in.read(out.data(), size);
  out.resize(size_t(in.gcount()));
  return true;
}

namespace {

// As the "C" locale has them, whatever locale the program runs in: the window's start sets the
// user's locale for a moment while these checks run beside it.
bool space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool nameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == ':' || uint8_t(c) >= 0x80;
}

}  // namespace

// Well-formed XML whose root element is <svg>: enough to tell a drawing from another file and a
// whole one from one cut short, which the SVG rasteriser would draw as far as it got, silently.
std::string svgProblem(std::string_view t) {
  size_t i = 0;
  if (t.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  std::vector<std::string_view> open;
  bool rootSeen = false;
  auto skipTo = [&](std::string_view end) {
    size_t at = t.find(end, i);
    if (at == std::string_view::npos) return false;
    i = at + end.size();
    return true;
  };
  while (i < t.size()) {
    if (t[i] != '<') {
      if (open.empty() && !space(t[i]))
        return rootSeen ? "text after the <svg> element" : "text before any element";
      ++i;
      continue;
    }
    std::string_view rest = t.substr(i);
    if (rest.substr(0, 4) == "<!--") {
      if (!skipTo("-->")) return "it ends inside a comment";
    } else if (rest.substr(0, 9) == "<![CDATA[") {
      if (open.empty()) return "CDATA outside the <svg> element";
      if (!skipTo("]]>")) return "it ends inside a CDATA section";
    } else if (rest.substr(0, 2) == "<?") {
      if (!skipTo("?>")) return "it ends inside a processing instruction";
    } else if (rest.substr(0, 2) == "<!") {
      // A DOCTYPE, perhaps with an internal subset in brackets.
      int depth = 0;
      for (++i; i < t.size() && !(t[i] == '>' && depth == 0); ++i)
        depth += (t[i] == '[') - (t[i] == ']');
      if (i++ >= t.size()) return "it ends inside a declaration";
    } else if (rest.substr(0, 2) == "</") {
      i += 2;
      size_t start = i;
      while (i < t.size() && nameChar(t[i])) ++i;
      std::string_view name = t.substr(start, i - start);
      while (i < t.size() && space(t[i])) ++i;
      if (i >= t.size()) return "it ends inside the closing tag </" + std::string(name) + ">";
      if (t[i] != '>') return "a malformed closing tag </" + std::string(name) + ">";
      ++i;
      if (open.empty() || open.back() != name)
        return "</" + std::string(name) + "> closes " +
               (open.empty() ? std::string("nothing") : "<" + std::string(open.back()) + ">");
      open.pop_back();
    } else {
      ++i;
      size_t start = i;
      while (i < t.size() && nameChar(t[i])) ++i;
      std::string_view name = t.substr(start, i - start);
      if (name.empty()) return "a '<' that starts no tag";
      if (open.empty()) {
        if (rootSeen) return "a second root element <" + std::string(name) + ">";
        std::string_view local =
            name.substr(name.find(':') == std::string_view::npos ? 0 : name.find(':') + 1);
        if (local != "svg") return "its root element is <" + std::string(name) + ">, not <svg>";
        rootSeen = true;
      }
      bool closed = false;
      for (;;) {
        while (i < t.size() && space(t[i])) ++i;
        if (i >= t.size()) return "it ends inside the tag <" + std::string(name) + ">";
        if (t[i] == '>') {
          ++i;
          break;
        }
        if (t.substr(i, 2) == "/>") {
          i += 2;
          closed = true;
          break;
        }
        size_t attr = i;
        while (i < t.size() && nameChar(t[i])) ++i;
        if (i == attr) return "a malformed attribute in <" + std::string(name) + ">";
        while (i < t.size() && space(t[i])) ++i;
        if (i >= t.size() || t[i] != '=')
          return "attribute " + std::string(t.substr(attr, i - attr)) + " of <" +
                 std::string(name) + "> has no value";
        ++i;
        while (i < t.size() && space(t[i])) ++i;
        if (i >= t.size() || (t[i] != '"' && t[i] != '\''))
          return "an unquoted attribute value in <" + std::string(name) + ">";
        char q = t[i++];
        size_t end = t.find(q, i);
        if (end == std::string_view::npos) return "it ends inside an attribute value";
        i = end + 1;
      }
      if (!closed) open.push_back(name);
    }
  }
  if (!rootSeen) return "it holds no <svg> element";
  if (!open.empty()) return "it ends before its <" + std::string(open.back()) + "> is closed";
  return "";
}

namespace {

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, starting from 0.
uint32_t oggCrc(std::string_view page) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t r = n << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[n] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < page.size(); ++i) {
    uint8_t b = (i >= 22 && i < 26) ? 0 : uint8_t(page[i]);  // the checksum field counts as 0
    crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xFF];
  }
  return crc;
}

uint32_t le32(std::string_view s, size_t at) {
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 |
         uint32_t(uint8_t(s[at + 2])) << 16 | uint32_t(uint8_t(s[at + 3])) << 24;
}

// Every page whole and unaltered, the last one marked as the stream's end: a file cut short
// still decodes as far as it goes, so only its pages tell.
std::string oggPagesProblem(std::string_view s) {
  size_t at = 0;
  bool ended = false;
  while (at < s.size()) {
    if (ended) return "data after the end of its stream";
    if (s.size() - at < 27 || s.substr(at, 4) != "OggS")
      return at == 0 ? "not an Ogg file" : "it is cut short (a page breaks off)";
    size_t segments = uint8_t(s[at + 26]);
    if (s.size() - at < 27 + segments) return "it is cut short (a page breaks off)";
    size_t body = 0;
    for (size_t k = 0; k < segments; ++k) body += uint8_t(s[at + 27 + k]);
    size_t size = 27 + segments + body;
    if (s.size() - at < size) return "it is cut short (a page breaks off)";
    std::string_view page = s.substr(at, size);
    if (oggCrc(page) != le32(page, 22)) return "a page is damaged (its checksum is wrong)";
    ended = (uint8_t(page[5]) & 0x04) != 0;
    at += size;
  }
  if (!ended) return "it is cut short (the stream never ends)";
  return "";
}

struct Memory {
  std::string_view data;
  size_t at = 0;
};

size_t memRead(void* out, size_t size, size_t count, void* src) {
  auto* m = static_cast<Memory*>(src);
  size_t n = std::min(size * count, m->data.size() - m->at);
  std::memcpy(out, m->data.data() + m->at, n);
  m->at += n;
  return size ? n / size : 0;
}

int memSeek(void* src, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(src);
  ogg_int64_t base = whence == SEEK_CUR   ? ogg_int64_t(m->at)
                     : whence == SEEK_END ? ogg_int64_t(m->data.size())
                                          : 0;
  ogg_int64_t to = base + offset;
  if (to < 0 || to > ogg_int64_t(m->data.size())) return -1;
  m->at = size_t(to);
  return 0;
}

long memTell(void* src) {
  return long(static_cast<Memory*>(src)->at);
}

std::string vorbisProblem(std::string_view s) {
  if (auto p = oggPagesProblem(s); !p.empty()) return p;
  // The first second or so: the rest of the stream is the same kind of pages, checked above.
  int channels = 0, rate = 0;
  return decodeVorbis(s, 200000, channels, rate, [](const char*, size_t) {});
}

std::string wavProblem(std::string_view s) {
  if (s.size() < 12 || s.substr(8, 4) != "WAVE") return "not a WAV file";
  if (size_t(le32(s, 4)) + 8 > s.size()) return "it is cut short";
  bool format = false;
  for (size_t at = 12; at + 8 <= s.size();) {
    size_t size = le32(s, at + 4);
    if (size > s.size() - at - 8) return "it is cut short";
    if (s.substr(at, 4) == "fmt ") format = true;
    if (s.substr(at, 4) == "data") {
      if (!format) return "its samples come before their format";
      if (size == 0) return "it decodes to nothing";
      SDL_AudioSpec spec;
      Uint8* buf = nullptr;
      Uint32 len = 0;
      SDL_RWops* rw = SDL_RWFromConstMem(s.data(), int(s.size()));
      if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len))
        return std::string("it does not decode: ") + SDL_GetError();
      SDL_FreeWAV(buf);
      return len == 0 ? "it decodes to nothing" : "";
    }
    at += 8 + size + (size & 1);
  }
  return "it holds no samples";
}

}  // namespace

std::string decodeVorbis(std::string_view bytes, size_t limit, int& channels, int& rate,
                         const std::function<void(const char* pcm, size_t size)>& take) {
  Memory m{bytes};
  OggVorbis_File vf;
  ov_callbacks io{memRead, memSeek, nullptr, memTell};
  if (ov_open_callbacks(&m, &vf, nullptr, 0, io) != 0) return "not an Ogg Vorbis stream";
  std::string problem;
  if (ov_pcm_total(&vf, -1) <= 0) problem = "it decodes to nothing";
  if (vorbis_info* info = ov_info(&vf, -1); problem.empty() && info) {
    channels = info->channels;
    rate = int(info->rate);
  }
  char pcm[4096];
  const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
  size_t total = 0;
  int section = 0, part = 0;
  while (problem.empty() && total < limit) {
    long got = ov_read(&vf, pcm, sizeof pcm, bigEndian, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      problem = "it does not decode";
      break;
    }
    // A chained stream may change its format from one part to the next; these sounds never do.
    if (section != part) {
      part = section;
      vorbis_info* info = ov_info(&vf, section);
      if (info && (info->channels != channels || int(info->rate) != rate)) {
        problem = "its channels or rate change part way";
        break;
      }
    }
    take(pcm, size_t(got));
    total += size_t(got);
  }
  if (problem.empty() && total == 0) problem = "it decodes to nothing";
  ov_clear(&vf);
  return problem;
}

std::string soundProblem(std::string_view bytes) {
  if (bytes.empty()) return "the file is empty";
  if (bytes.substr(0, 4) == "OggS") return vorbisProblem(bytes);
  if (bytes.substr(0, 4) == "RIFF") return wavProblem(bytes);
  return "neither Ogg Vorbis nor WAV";
}

namespace {

std::string at(const std::string& file, int line, const std::string& message) {
  return file + ":" + std::to_string(line) + ": " + message;
}

// Every i below `count` given to `job` once, on a few threads of their own: SDL threads, since
// the checks call SDL, which keeps an error buffer per thread that it frees only for its own.
class Spread {
 public:
  Spread(size_t count, std::function<void(size_t)> job) : count_(count), job_(std::move(job)) {
    unsigned cores = std::thread::hardware_concurrency();
    // Leave cores to the caller and to the window, which go on with their own work meanwhile.
    size_t threads = std::clamp<size_t>(cores > 2 ? cores - 2 : 1, 1, 3);
    for (size_t n = 0; n < std::min(threads, count_); ++n) {
      SDL_Thread* t = SDL_CreateThread(&Spread::work, "velmora-check", this);
      if (t) threads_.push_back(t);
    }
    if (threads_.empty()) work(this);  // no thread to be had: the caller does it all
  }
  ~Spread() { join(); }
  Spread(const Spread&) = delete;
  Spread& operator=(const Spread&) = delete;
  void join() {
    for (SDL_Thread* t : threads_) SDL_WaitThread(t, nullptr);
    threads_.clear();
  }

 private:
  static int work(void* self) {
    auto* s = static_cast<Spread*>(self);
    for (size_t i; (i = s->next_++) < s->count_;) s->job_(i);
    return 0;
  }
  size_t count_;
  std::function<void(size_t)> job_;
  std::atomic<size_t> next_{0};
  std::vector<SDL_Thread*> threads_;
};

const std::string kManifest = "sounds/manifest.txt";

// The sounds the manifest lists, each under its asset's name, checked on worker threads from
// the moment this is made; finish() has a message for each manifest line with a problem.
class SoundChecks {
 public:
  explicit SoundChecks(const std::string& artDir) {
    std::ifstream in(fs::path(artDir) / kManifest);
    std::string line;
    for (int n = 1; in && std::getline(in, line); ++n) {
      if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
      std::istringstream words(line);
      std::string asset;
      if (words >> asset) sounds_.push_back({n, asset, ""});
    }
    spread_.emplace(sounds_.size(), [this, dir = fs::path(artDir)](size_t i) {
      Sound& s = sounds_[i];
      s.problem = problem(dir, s.line, s.asset);
    });
  }
  std::vector<std::string> finish() {
    spread_->join();
    std::vector<std::string> out;
    for (auto& s : sounds_)
      if (!s.problem.empty()) out.push_back(std::move(s.problem));
    return out;
  }

 private:
  static std::string problem(const fs::path& dir, int line, const std::string& asset) {
    // An asset's name, not a path: its file lies in sounds/ and nowhere else.
    if (asset.find('/') != std::string::npos || asset.find('\\') != std::string::npos ||
        asset == "." || asset == "..")
      return at(kManifest, line, "sound '" + asset + "' must be a name, not a path");
    std::string file = "sounds/" + asset + ".ogg";
    std::string bytes;
    if (!readWholeFile((dir / file).string(), bytes))
      return at(kManifest, line, "missing sound file '" + file + "'");
    if (auto p = soundProblem(bytes); !p.empty())
      return at(kManifest, line, "sound file '" + file + "' does not play: " + p);
    return "";
  }

  struct Sound {
    int line;
    std::string asset, problem;
  };
  std::vector<Sound> sounds_;  // sized before the workers start, each entry theirs alone
  std::optional<Spread> spread_;
};

bool checkedHere(const engine::Drawing& d) {
  return d.kind == engine::DrawingKind::Svg || d.kind == engine::DrawingKind::Png;
}

// What is wrong with a drawing's file; empty when nothing is. PNGs are decoded by SDL_image,
// which keeps state of its own that the window sets up: only on the thread that runs the window.
std::string drawingProblem(const engine::Drawing& d) {
  std::string what = "drawing file '" + d.relativePath + "'";
  std::string text;
  if (!readWholeFile(d.path, text)) return at(d.file, d.line, "cannot read " + what);
  if (d.kind == engine::DrawingKind::Svg) {
    if (auto p = svgProblem(text); !p.empty()) return at(d.file, d.line, what + " is no SVG: " + p);
    return "";
  }
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
  SDL_Surface* pic = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!pic) return at(d.file, d.line, what + " is no PNG: " + IMG_GetError());
  SDL_FreeSurface(pic);
  return "";
}

[[noreturn]] void failWith(const std::vector<std::string>& problems) {
  std::string all;
  for (auto& p : problems) all += (all.empty() ? "" : "\n") + p;
  throw engine::ArtLoadError(all);
}

}  // namespace

void checkArtFiles(const std::string& artDir) {
  SoundChecks sounds(artDir);
  std::vector<std::string> problems;
  for (auto& [name, d] : engine::library().drawings())
    if (checkedHere(*d))
      if (auto p = drawingProblem(*d); !p.empty()) problems.push_back(std::move(p));
  for (auto& p : sounds.finish()) problems.push_back(std::move(p));
  if (!problems.empty()) failWith(problems);
}

struct ArtLoad::Work {
  std::string artDir;
  std::exception_ptr error;  // the loader's
  // In the library's order: each drawing, and what is wrong with its file (PNGs: not yet known).
  std::vector<std::pair<const engine::Drawing*, std::string>> drawings;
  std::vector<std::string> sounds, needs;
};

ArtLoad::ArtLoad(std::string artDir) : work_(std::make_unique<Work>()) {
  work_->artDir = std::move(artDir);
  thread_ = std::thread([w = work_.get()] {
    try {
      SoundChecks sounds(w->artDir);  // on their threads while the art loads on this one
      engine::loadArt(w->artDir);
      for (auto& [name, d] : engine::library().drawings())
        if (checkedHere(*d)) w->drawings.emplace_back(d, "");
      {
        Spread svgs(w->drawings.size(), [w](size_t i) {
          auto& [d, problem] = w->drawings[i];
          if (d->kind == engine::DrawingKind::Svg) problem = drawingProblem(*d);
        });
        w->needs = engine::checkArtNeeds();  // reads the library, as the checks of the files do
      }
      w->sounds = sounds.finish();
    } catch (...) {
      w->error = std::current_exception();
    }
  });
}

ArtLoad::~ArtLoad() {
  if (thread_.joinable()) thread_.join();
}

void ArtLoad::finish() {
  if (thread_.joinable()) thread_.join();
  if (work_->error) std::rethrow_exception(work_->error);
  std::vector<std::string> problems;
  for (auto& [d, problem] : work_->drawings) {
    if (d->kind == engine::DrawingKind::Png) problem = drawingProblem(*d);
    if (!problem.empty()) problems.push_back(problem);
  }
  for (auto* list : {&work_->sounds, &work_->needs})
    problems.insert(problems.end(), list->begin(), list->end());
  if (!problems.empty()) failWith(problems);
}

void loadCheckedArt(const std::string& artDir) {
  ArtLoad(artDir).finish();
}

}  // namespace platform
