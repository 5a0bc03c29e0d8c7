#include "platform/sdl/linear_stretch.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// The taps of one axis: for each output pixel the input pixel at or before its sample point, the
// one after it and the second's weight in 1/`one`, rounded. Beyond the last input pixel both taps
// are that pixel, or with `adjacent` (and two pixels or more) the two last ones, the second whole.
template <class Tap, class Weight>
void axisTaps(int in, int out, int64_t one, bool adjacent, std::vector<Tap>& taps,
              std::vector<Weight>& weights) {
  taps.resize(out);
  weights.resize(out);
  // The sample point of output pixel d is ((2d + 1) * in - out) / (2 * out), exactly.
  const int64_t den = 2 * int64_t(out);
  for (int d = 0; d < out; ++d) {
    int64_t num = (2 * int64_t(d) + 1) * in - out;
    int64_t first = 0, weight = 0;
    if (num > 0) {
      first = num / den;
      weight = ((num % den) * one * 2 + den) / (2 * den);
      if (weight == one) ++first, weight = 0;
    }
    if (first >= in - 1) {
      first = in - 1, weight = 0;
      if (adjacent && in >= 2) first = in - 2, weight = one;
    }
    taps[d] = {int(first), int(std::min<int64_t>(first + 1, in - 1))};
    weights[d] = Weight(weight);
  }
}

// The kernels work on a few output pixels at a time in the compilers' generic vector types
// (SSE2 on x86-64, NEON on ARM), or in loops of a fixed length that GCC vectorises at -O2: GCC
// 12 leaves loops of a length known only at run time alone at -O2, and its vectorised gather of
// the column taps stalls on the small stores it makes. The lanes are taken as little-endian.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

using U8x16 = uint8_t __attribute__((vector_size(16)));
using U16x8 = uint16_t __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));
using U64x2 = uint64_t __attribute__((vector_size(16)));
using U32x8 = uint32_t __attribute__((vector_size(32)));
using U8x8 = uint8_t __attribute__((vector_size(8)));

// Two rows stretched across mixed into output bytes, weights in 1/65536 adding up to 1. Only the
// high halves of the products are kept (16-bit multiplies): what they drop is under 2/256 of a
// step; the sum is at most 65280, so the rounding fits 16 bits.
void mixRows(const uint16_t* upper, const uint16_t* lower, uint16_t w0, uint16_t w1, uint8_t* to,
             int n) {
  auto mix = [w0, w1](uint16_t a, uint16_t b) {
    uint16_t v = uint16_t((uint32_t(a) * w0) >> 16) + uint16_t((uint32_t(b) * w1) >> 16);
    return uint8_t(uint16_t(v + 128) >> 8);
  };
  int k = 0;
#ifdef __clang__
  // clang turns the high half of a widened product into one 16-bit multiply, GCC (without AVX)
  // into a long emulation; GCC does the same from the fixed-length loop below, clang does not.
  for (; k + 8 <= n; k += 8) {
    U16x8 a, b;
    std::memcpy(&a, upper + k, sizeof a);
    std::memcpy(&b, lower + k, sizeof b);
    auto high = [](U16x8 v, uint16_t w) {
      return __builtin_convertvector((__builtin_convertvector(v, U32x8) * w) >> 16, U16x8);
    };
    U8x8 v = __builtin_convertvector((high(a, w0) + high(b, w1) + 128) >> 8, U8x8);
    std::memcpy(to + k, &v, sizeof v);
  }
#else
  // Through local blocks: the output's bytes could alias the rows for all the compiler knows.
  constexpr int kBlock = 16;
  for (; k + kBlock <= n; k += kBlock) {
    uint16_t a[kBlock], b[kBlock];
    uint8_t v[kBlock];
    std::memcpy(a, upper + k, sizeof a);
    std::memcpy(b, lower + k, sizeof b);
    for (int j = 0; j < kBlock; ++j) v[j] = mix(a[j], b[j]);
    std::memcpy(to + k, v, sizeof v);
  }
#endif
  for (; k < n; ++k) to[k] = mix(upper[k], lower[k]);
}

}  // namespace

// A few threads that wait for the bands of a stretch. Bands are handed out one at a time to
// whoever asks first, the caller too, so a thread the machine is slow to wake costs nothing.
class LinearStretch::Pool {
 public:
  explicit Pool(int workers) {
    // Fewer threads where the system gives fewer: the caller can do every band itself.
    try {
      for (int i = 1; i <= workers; ++i) threads_.emplace_back([this, i] { work(i); });
    } catch (const std::system_error&) {
    }
  }
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }
  // Runs job(context, band, participant) for each band, the caller being participant 0; returns
  // when all are done. (A plain function and its context: a std::function of the caller's
  // lambda would be a heap allocation every frame.)
  using Job = void (*)(void* context, int band, int participant);
  void run(int bands, Job job, void* context) {
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = job;
    context_ = context;
    bands_ = bands;
    next_ = finished_ = 0;
    ++generation_;
    wake_.notify_all();
    take(lock, 0);
    done_.wait(lock, [this] { return finished_ == bands_; });
    job_ = nullptr;
    context_ = nullptr;
  }

 private:
  void take(std::unique_lock<std::mutex>& lock, int participant) {
    while (next_ < bands_) {
      Job job = job_;
      void* context = context_;
      int band = next_++;
      lock.unlock();
      job(context, band, participant);
      lock.lock();
      if (++finished_ == bands_) done_.notify_all();
    }
  }
  void work(int participant) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      take(lock, participant);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  Job job_ = nullptr;
  void* context_ = nullptr;
  int bands_ = 0, next_ = 0, finished_ = 0;
  uint64_t generation_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

LinearStretch::LinearStretch() {
  setThreads(int(std::min(std::thread::hardware_concurrency(), unsigned(kMaxThreads))));
}

LinearStretch::~LinearStretch() = default;

void LinearStretch::setThreads(int threads) {
  threads = std::clamp(threads, 1, kMaxThreads);
  if (threads == threads_) return;
  pool_.reset();
  threads_ = threads;
  across_.resize(threads);
  for (Across& a : across_)
    for (auto& row : a.pixels) row.assign(size_t(outWidth()) * 4, 0);
}

void LinearStretch::setSizes(int inWidth, int inHeight, int outWidth, int outHeight) {
  inWidth = std::max(inWidth, 0), inHeight = std::max(inHeight, 0);
  outWidth = std::max(outWidth, 0), outHeight = std::max(outHeight, 0);
  if (inWidth == inWidth_ && inHeight == inHeight_ && outWidth == this->outWidth() &&
      outHeight == this->outHeight())
    return;
  inWidth_ = inWidth, inHeight_ = inHeight;
  std::vector<uint16_t> columnWeights;
  axisTaps(inWidth, outWidth, 256, true, columns_, columnWeights);
  columnWeights_.resize(size_t(outWidth) * 4);
  for (int d = 0; d < outWidth; ++d)
    std::fill_n(&columnWeights_[size_t(d) * 4], 4, columnWeights[d]);
  axisTaps(inHeight, outHeight, 65536, false, rows_, rowWeights_);
  for (Across& a : across_)
    for (auto& row : a.pixels) row.assign(size_t(outWidth) * 4, 0);
}

// One input row stretched across output columns x0..x1, each channel in 1/256 (8 bits of
// fraction kept for the vertical mix). a * (256 - w) + b * w = a * 256 + (b - a) * w, exactly,
// computed modulo 2^16: the result lies in 0..65280.
void LinearStretch::stretchRow(const uint8_t* in, int x0, int x1, uint16_t* into) const {
  const Tap* taps = columns_.data() + x0;
  const uint16_t* weights = columnWeights_.data() + size_t(x0) * 4;
  const int n = x1 - x0;
  auto mix = [](uint8_t a, uint8_t b, uint16_t w) {
    return uint16_t(uint16_t(a << 8) + uint16_t(b - a) * w);
  };
  int d = 0;
  // Two output pixels at a time; each one's inputs lie side by side, one 8-byte load.
  if (inWidth_ >= 2)
    for (; d + 2 <= n; d += 2) {
      uint64_t first, second;
      std::memcpy(&first, in + 4 * taps[d].first, 8);
      std::memcpy(&second, in + 4 * taps[d + 1].first, 8);
      U64x2 pairs = {first, second};
      // The left pixels, then the right ones, widened with zeros above each byte (the lanes are
      // little-endian).
      auto lefts = U8x16(__builtin_shufflevector(U32x4(pairs), U32x4(pairs), 0, 2, 1, 3));
      const U8x16 zero = {};
      auto a = U16x8(__builtin_shufflevector(lefts, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21,
                                             6, 22, 7, 23));
      auto b = U16x8(__builtin_shufflevector(lefts, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13,
                                             29, 14, 30, 15, 31));
      U16x8 w;
      std::memcpy(&w, weights + 4 * d, sizeof w);
      U16x8 v = (a << 8) + (b - a) * w;
      std::memcpy(into + 4 * d, &v, sizeof v);
    }
  for (; d < n; ++d)
    for (int c = 0; c < 4; ++c)
      into[4 * d + c] =
          mix(in[4 * taps[d].first + c], in[4 * taps[d].second + c], weights[4 * d + c]);
}

void LinearStretch::run(const void* in, int inPitch, void* out, int outPitch,
                        const SDL_Rect& part) {
  const int x0 = std::max(part.x, 0), x1 = std::min(part.x + part.w, outWidth());
  const int y0 = std::max(part.y, 0), y1 = std::min(part.y + part.h, outHeight());
  if (x0 >= x1 || y0 >= y1 || inWidth_ <= 0 || inHeight_ <= 0) return;
  const auto* src = static_cast<const uint8_t*>(in);
  auto* dst = static_cast<uint8_t*>(out);
  if (inWidth_ == outWidth() && inHeight_ == outHeight()) {
    for (int y = y0; y < y1; ++y)
      std::memcpy(dst + ptrdiff_t(y) * outPitch + 4 * x0, src + ptrdiff_t(y) * inPitch + 4 * x0,
                  size_t(x1 - x0) * 4);
    return;
  }
  // Bands of rows shared out between threads where the part is big enough to pay for waking
  // them; every pixel is worked out the same way whichever band has it.
  const int rows = y1 - y0;
  int bands = 1;
  if (threads_ > 1 && long(rows) * (x1 - x0) >= kThreadedPixels)
    bands = std::min(2 * threads_, std::max(1, rows / kBandRows));
  if (bands == 1) {
    runBand(src, inPitch, dst, outPitch, x0, x1, y0, y1, across_[0]);
    return;
  }
  if (!pool_) pool_ = std::make_unique<Pool>(threads_ - 1);
  auto band = [&](int i, int participant) {
    runBand(src, inPitch, dst, outPitch, x0, x1, y0 + int(long(rows) * i / bands),
            y0 + int(long(rows) * (i + 1) / bands), across_[participant]);
  };
  pool_->run(
      bands,
      [](void* context, int i, int participant) {
        (*static_cast<decltype(band)*>(context))(i, participant);
      },
      &band);
}

void LinearStretch::runBand(const uint8_t* src, int inPitch, uint8_t* dst, int outPitch, int x0,
                            int x1, int y0, int y1, Across& across) const {
  // The rows stretched across hold the columns of this part only.
  across.row[0] = across.row[1] = -1;
  const int n = (x1 - x0) * 4;
  auto stretched = [&](int row, int other) -> const uint16_t* {
    for (int i = 0; i < 2; ++i)
      if (across.row[i] == row) return across.pixels[i].data();
    int slot = across.row[0] == other ? 1 : 0;
    across.row[slot] = row;
    stretchRow(src + ptrdiff_t(row) * inPitch, x0, x1, across.pixels[slot].data());
    return across.pixels[slot].data();
  };
  for (int y = y0; y < y1; ++y) {
    const Tap tap = rows_[y];
    const uint16_t* upper = stretched(tap.first, tap.second);
    const uint16_t* lower = stretched(tap.second, tap.first);
    uint8_t* to = dst + ptrdiff_t(y) * outPitch + 4 * x0;
    const uint16_t w1 = rowWeights_[y];
    // The upper row alone as two halves (a whole does not fit 16 bits): the bit this drops is
    // below what the rounding keeps.
    if (w1 == 0)
      mixRows(upper, upper, 32768, 32768, to, n);
    else
      mixRows(upper, lower, uint16_t(65536 - w1), w1, to, n);
  }
}

SDL_Rect LinearStretch::reach(const SDL_Rect& changed) const {
  // Taps only move forward along an axis, so the output pixels that read inputs a..b-1 form
  // one run: from the first whose second tap reaches a to the last whose first tap is before b.
  auto span = [](const std::vector<Tap>& taps, int a, int b, int& from, int& to) {
    auto lo =
        std::partition_point(taps.begin(), taps.end(), [a](const Tap& t) { return t.second < a; });
    auto hi = std::partition_point(lo, taps.end(), [b](const Tap& t) { return t.first < b; });
    from = int(lo - taps.begin());
    to = int(hi - taps.begin());
  };
  int a0 = std::max(changed.x, 0), a1 = std::min(changed.x + changed.w, inWidth_);
  int b0 = std::max(changed.y, 0), b1 = std::min(changed.y + changed.h, inHeight_);
  if (a0 >= a1 || b0 >= b1) return {0, 0, 0, 0};
  int x0, x1, y0, y1;
  span(columns_, a0, a1, x0, x1);
  span(rows_, b0, b1, y0, y1);
  if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform
