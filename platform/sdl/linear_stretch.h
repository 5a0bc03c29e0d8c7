#pragma once
// A linear (bilinear) stretch of 32-bit pixels of four 8-bit channels, in whatever order: the
// software window's stretch of the stage target. Output pixel d samples the input at
// (d + 0.5) * in / out - 0.5 on each axis (pixel centres on pixel centres, the edge pixels held
// beyond the edge), which is where platform::Stretch maps a window point back to. Every output
// pixel depends only on its own column's and row's taps, so stretching a part gives exactly the
// whole stretch's pixels there, at any ratio.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class LinearStretch {
 public:
  // At most this many threads stretch a big part together (the caller's one of them).
  static constexpr int kMaxThreads = 4;

  LinearStretch();  // as many threads as the machine has cores, up to kMaxThreads
  ~LinearStretch();
  LinearStretch(const LinearStretch&) = delete;
  LinearStretch& operator=(const LinearStretch&) = delete;

  // How many threads may share a big part, the caller's included (1: the caller alone).
  void setThreads(int threads);
  // Builds the taps for one pair of sizes; a no-op when they are the sizes already set.
  void setSizes(int inWidth, int inHeight, int outWidth, int outHeight);
  int inWidth() const { return inWidth_; }
  int inHeight() const { return inHeight_; }
  int outWidth() const { return int(columns_.size()); }
  int outHeight() const { return int(rows_.size()); }

  // Writes the output pixels of `part` (clipped to the output) from `in`; pitches in bytes.
  void run(const void* in, int inPitch, void* out, int outPitch, const SDL_Rect& part);
  // The output pixels that read any input pixel of `changed` (empty when none).
  SDL_Rect reach(const SDL_Rect& changed) const;

 private:
  struct Tap {
    int first, second;  // input pixels mixed
  };
  class Pool;
  // Two input rows stretched across (each channel in 1/256), and which rows they are (-1: none):
  // one pair for each thread.
  struct Across {
    std::vector<uint16_t> pixels[2];
    int row[2] = {-1, -1};
  };
  // Parts smaller than this many pixels stay on the caller's thread, and bands are this many
  // rows at least.
  static constexpr long kThreadedPixels = 128 * 1024;
  static constexpr int kBandRows = 48;

  void stretchRow(const uint8_t* in, int x0, int x1, uint16_t* into) const;
  void runBand(const uint8_t* src, int inPitch, uint8_t* dst, int outPitch, int x0, int x1, int y0,
               int y1, Across& across) const;

  int inWidth_ = 0, inHeight_ = 0;
  std::vector<Tap> columns_, rows_;
  // Per column the weights of its two input pixels, each repeated for the four channels, in
  // 1/256 (so a channel times its weight fits 16 bits); per row the second row's in 1/65536.
  std::vector<uint16_t> columnWeights_;
  std::vector<uint16_t> rowWeights_;
  int threads_ = 0;
  std::vector<Across> across_;
  std::unique_ptr<Pool> pool_;
};

}  // namespace platform
