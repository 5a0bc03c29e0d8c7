/*
 * Holds the installed service pointers and a process-wide queue of deferred callbacks.
 */
#include "services.h"

#include <vector>

namespace engine {

namespace {
Services current;
std::vector<std::function<void()>> pending;
}  // namespace

void setServices(const Services& s) {
  current = s;
}
const Services& services() {
  return current;
}

void later(std::function<void()> fn) {
  pending.push_back(std::move(fn));
}

int runLater() {
  // Emptying the queue first lets a callback call later() without disturbing this loop.
  auto now = std::move(pending);
  pending.clear();
  for (auto& fn : now) fn();
  return static_cast<int>(now.size());
}

}  // namespace engine
