/*
 * Turns named variables into text and back. Each registering method stores a pair of closures over
 * a caller's variable, and get and set find the entry by name and run the matching closure. Text
 * is parsed and checked before the variable is written, so a refused value leaves it unchanged.
 */
#include "fields.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

// Built on the first call and shared by every caller; its functions are empty until assigned.
Roots& roots() {
  static Roots r;
  return r;
}

std::string formatNumber(double v) {
  // Whole values print in full: 1234567 stays 1234567, where the %.6g below would give
  // 1.23457e+06.
  if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

namespace {
// A finite number no larger than the game could ever hold: "inf", "nan" and 1e300 are slips, and
// would turn into undefined conversions wherever the game makes them whole.
bool parseNumber(std::string_view s, double& out) {
  std::string str(s);
  if (str.empty()) return false;
  char* end = nullptr;
  out = std::strtod(str.c_str(), &end);
  // strtod stops at the first character it can't use, so "12px" leaves end on the p and is
  // refused.
  return end && *end == '\0' && std::isfinite(out) && std::fabs(out) <= 1e15;
}
}  // namespace

// The closures keep the raw pointer, so the variable must outlive the table, and a copied table
// still reads and writes the original variable.
FieldTable& FieldTable::real(std::string name, double* v) {
  fields_.push_back({std::move(name), [v] { return formatNumber(*v); },
                     [v](std::string_view s) {
                       double d;
                       if (!parseNumber(s, d)) return false;
                       *v = d;
                       return true;
                     }});
  return *this;
}

FieldTable& FieldTable::integer(std::string name, int* v) {
  fields_.push_back({std::move(name), [v] { return std::to_string(*v); },
                     [v](std::string_view s) {
                       double d;
                       // The range is checked before the cast because converting an out-of-range
                       // double to int is undefined. "3e2" is stored as 300; "2.5" is refused.
                       if (!parseNumber(s, d) || d != std::floor(d) || d < INT_MIN || d > INT_MAX)
                         return false;
                       *v = static_cast<int>(d);
                       return true;
                     }});
  return *this;
}

FieldTable& FieldTable::whole(std::string name, double* v, int least, int most) {
  fields_.push_back({std::move(name), [v] { return formatNumber(*v); },
                     [v, least, most](std::string_view s) {
                       double d;
                       if (!parseNumber(s, d) || d != std::floor(d) || d < least || d > most)
                         return false;
                       *v = d;
                       return true;
                     }});
  return *this;
}

FieldTable& FieldTable::flag(std::string name, bool* v) {
  fields_.push_back({std::move(name), [v] { return std::string(*v ? "true" : "false"); },
                     [v](std::string_view s) {
                       if (s != "true" && s != "false") return false;
                       *v = s == "true";
                       return true;
                     }});
  return *this;
}

FieldTable& FieldTable::text(std::string name, std::string* v) {
  fields_.push_back({std::move(name), [v] { return *v; },
                     [v](std::string_view s) {
                       *v = std::string(s);
                       return true;
                     }});
  return *this;
}

FieldTable& FieldTable::computed(std::string name, std::function<std::string()> get) {
  // The null setter is what makes set return false for this field.
  fields_.push_back({std::move(name), std::move(get), nullptr});
  return *this;
}

// The first match wins, so a second field registered under the same name is never reached.
std::optional<std::string> FieldTable::get(std::string_view name) const {
  for (auto& f : fields_)
    if (f.name == name) return f.get();
  return std::nullopt;
}

// Const because the write goes through the captured pointer and leaves the table itself unchanged.
bool FieldTable::set(std::string_view name, std::string_view value) const {
  for (auto& f : fields_)
    if (f.name == name) return f.set && f.set(value);
  return false;
}

}  // namespace engine
