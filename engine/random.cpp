/*
 * Serves scripted draws first, then numbers from a seeded generator.
 */
#include "random.h"

namespace engine {

Random& Random::get() {
  static Random r;
  return r;
}

void Random::seed(uint64_t s) {
  gen_.seed(s);
  scripted_.clear();
}

double Random::next() {
  if (!scripted_.empty()) {
    double d = scripted_.front();
    scripted_.pop_front();
    return d;
  }
  // Keeps the top 53 of 64 bits, so the largest result is 1 - 2^-53, below 1.
  return double(gen_() >> 11) * 0x1.0p-53;  // the same numbers with any standard library
}

void Random::script(std::initializer_list<double> draws) {
  scripted_.insert(scripted_.end(), draws.begin(), draws.end());
}

}  // namespace engine
