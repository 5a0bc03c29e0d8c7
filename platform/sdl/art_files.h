#pragma once
// The files the art names, checked at start: every picture must be one and every sound must
// decode, so that a broken file stops the start with its message instead of showing nothing or
// staying silent much later. Both the window and the headless driver run it; nothing is played.
//
// The sounds are checked on a few worker threads while the calling thread loads the art, so the
// checks cost the start little more than the load itself.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

// Checks the pictures of every drawing in engine::library() and the sounds that
// `<artDir>/sounds/manifest.txt` lists. Throws engine::ArtLoadError naming every broken file on
// a line of its own, "FILE:LINE: what is wrong", FILE and LINE being where the art names the file
// (its drawing, its manifest line): the drawings first, then the sounds in the manifest's order.
void checkArtFiles(const std::string& artDir);

// The art as the program needs it: it loads (engine::loadArt), every file it names decodes, and
// it holds all that the requirement tables (engine/art_needs.h) ask for. Throws
// engine::ArtLoadError: the loader's one message, or one line for each broken file and each
// problem the tables find.
void loadCheckedArt(const std::string& artDir);

// loadCheckedArt on a thread of its own, begun when this is made, so that the program can open
// its window meanwhile. Nothing else may use engine::library() until finish() returns.
class ArtLoad {
 public:
  explicit ArtLoad(std::string artDir);
  ~ArtLoad();  // waits for the thread (its outcome is dropped unless finish() asked for it)
  ArtLoad(const ArtLoad&) = delete;
  ArtLoad& operator=(const ArtLoad&) = delete;

  // Waits for the load and its checks and throws as loadCheckedArt does. Called once, on the
  // thread that runs the window (the PNG drawings are decoded there).
  void finish();

 private:
  struct Work;
  std::unique_ptr<Work> work_;
  std::thread thread_;
};

// The single checks, for tests: an empty answer when the content is sound, else what is wrong.
std::string svgProblem(std::string_view text);
std::string soundProblem(std::string_view bytes);

// A whole file into `out`; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& out);

// The sound of an Ogg Vorbis stream, as the check and the mixer's decoder both read it: `take` gets
// its samples in order (signed 16-bit, this machine's byte order, channels interleaved) until the
// stream ends or `limit` bytes of them have come. `channels` and `rate` are set before the first
// call. Returns what is wrong with the stream, or an empty string.
std::string decodeVorbis(std::string_view bytes, size_t limit, int& channels, int& rate,
                         const std::function<void(const char* pcm, size_t size)>& take);

}  // namespace platform
