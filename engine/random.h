#pragma once
// The game's one source of randomness. Seeded for repeatable runs; tests can script its draws.

#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
 public:
  static Random& get();
  void seed(uint64_t s);
  // A number in [0, 1): the next scripted draw if any, else the generator's.
  double next();
  // Queues draws to be returned before the generator's own.
  void script(std::initializer_list<double> draws);
  void clearScript() { scripted_.clear(); }

 private:
  std::mt19937_64 gen_{1};
  std::deque<double> scripted_;
};

inline double random() {
  return Random::get().next();
}

}  // namespace engine
