/*
 * Turns YAML art files into drawings, text styles and clips in the shared library, and stops at
 * the first problem with an ArtLoadError that names file and line. Text is parsed into a small
 * node tree, which one Reader per file checks and defines symbol by symbol. The symbols that clip
 * children name are queued in the loader's static state, because they may be defined later or in
 * another file. resolveArt then links the queue and checks that no clip contains itself and that
 * nothing reaches too far. It has to run after the last file of a set is defined, and an error
 * during a load empties the queue.
 */
#include "art_loader.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "library.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A placement whose symbol is named but not looked up yet: a symbol may be defined further down
// the file or in another file.
struct Pending {
  std::string clip;
  // The place in the clip's placements. With the clip's name it finds the placement again even if
  // the vector has moved its elements since, and it lets resolveArt notice that the clip has gone.
  size_t index;
  std::string symbol;
  std::string file;
  int line;      // of the symbol's name
  int textLine;  // of the placement's `text`, 0 when it has none
};

struct LoaderState {
  std::vector<Pending> pending;
  // Where each symbol was defined, for the message about a second definition. Entries whose
  // symbol the library no longer has (after a clear) are stale and ignored.
  std::map<std::string, std::string, std::less<>> sites;
};

// One state for the whole process, so loads that leave resolving for later can add to the same
// queue before a single resolveArt call.
LoaderState& state() {
  static LoaderState s;
  return s;
}

// Drops the sites of symbols that the library has forgotten (tests and the fuzzer clear it
// between documents), so that they do not pile up.
void forgetStaleSites() {
  auto& sites = state().sites;
  std::erase_if(sites, [](const auto& site) { return !library().symbol(site.first); });
}

// Every message comes out as "file:line: message", for instance "ui/menu.yaml:12: unknown symbol
// 'x'".
[[noreturn]] void fail(const std::string& file, int line, const std::string& message) {
  throw ArtLoadError(file + ":" + std::to_string(line) + ": " + message);
}

// A parsed document. yaml-cpp's parser events are built into this small tree rather than into
// YAML::Node: it keeps just what the messages need (each node's line, whether a scalar was
// written plain), and it lets readDocument drive the parser one document at a time.
struct YamlNode {
  enum class Kind : uint8_t { Null, Scalar, Sequence, Map };
  Kind kind = Kind::Null;
  bool plain = false;  // a scalar written without quotes or tag
  int line = 0;        // 1-based
  std::string scalar;
  // Indices into YamlTree::nodes and not pointers, since that vector moves its elements while the
  // tree grows. An alias puts the same index under a second parent.
  std::vector<int> items;  // a sequence's items; a map's keys and values, alternating
};

// Receives the parser's events in document order. open_ is the stack of lists and mappings begun
// but not ended, and a new node becomes the last item of the one on top. A mapping's events arrive
// as key, value, key, value, which is what gives its items their alternating order.
class YamlTree : public YAML::EventHandler {
 public:
  std::vector<YamlNode> nodes;
  // Stays -1 when the document holds no node, which Yaml then reads as null.
  int root = -1;

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& m, YAML::anchor_t a) override { add(YamlNode::Kind::Null, m, a); }
  void OnAlias(const YAML::Mark& m, YAML::anchor_t a) override {
    // The same node again (possibly inside itself): the reader never walks a tree blindly.
    if (auto it = anchors_.find(a); it != anchors_.end())
      attach(it->second);
    else
      add(YamlNode::Kind::Null, m, 0);
  }
  void OnScalar(const YAML::Mark& m, const std::string& tag, YAML::anchor_t a,
                const std::string& value) override {
    int id = add(YamlNode::Kind::Scalar, m, a);
    // yaml-cpp passes the tag "?" for an untagged plain scalar and "!" for a quoted one, so 12 is
    // plain and "12" is not.
    nodes[id].plain = tag == "?";
    nodes[id].scalar = value;
  }
  void OnSequenceStart(const YAML::Mark& m, const std::string&, YAML::anchor_t a,
                       YAML::EmitterStyle::value) override {
    // add() attaches the new list to its parent before push_back puts it on the stack. The other
    // way round it would become its own first item.
    open_.push_back(add(YamlNode::Kind::Sequence, m, a));
  }
  void OnSequenceEnd() override { close(); }
  void OnMapStart(const YAML::Mark& m, const std::string&, YAML::anchor_t a,
                  YAML::EmitterStyle::value) override {
    open_.push_back(add(YamlNode::Kind::Map, m, a));
  }
  void OnMapEnd() override { close(); }

 private:
  // Appends a node, hangs it under the innermost open container and returns its index. The anchor
  // is recorded here, before the node's own items arrive, so an alias inside a container can
  // already refer to that container.
  int add(YamlNode::Kind kind, const YAML::Mark& m, YAML::anchor_t anchor) {
    int id = static_cast<int>(nodes.size());
    YamlNode& n = nodes.emplace_back();
    n.kind = kind;
    // yaml-cpp counts lines from 0 and marks an unknown position with -1. The result is 1-based,
    // with 0 for "no line", which lineOf replaces by a fallback.
    n.line = m.line >= 0 ? m.line + 1 : 0;
    if (anchor) anchors_[anchor] = id;
    attach(id);
    return id;
  }
  // With nothing open, the first node becomes the root and a later one is left unattached.
  void attach(int id) {
    if (!open_.empty())
      nodes[open_.back()].items.push_back(id);
    else if (root < 0)
      root = id;
  }
  void close() {
    if (!open_.empty()) open_.pop_back();
  }
  std::vector<int> open_;
  std::map<YAML::anchor_t, int> anchors_;
};

// A node of a YamlTree as the reader sees it; an absent node reads as null.
class Yaml {
 public:
  Yaml() = default;
  Yaml(const YamlTree* tree, int id) : n_(tree && id >= 0 ? &tree->nodes[id] : nullptr), t_(tree) {}
  bool IsNull() const { return kind() == YamlNode::Kind::Null; }
  bool IsScalar() const { return kind() == YamlNode::Kind::Scalar; }
  bool IsSequence() const { return kind() == YamlNode::Kind::Sequence; }
  bool IsMap() const { return kind() == YamlNode::Kind::Map; }
  bool plain() const { return n_ && n_->plain; }
  // Returns a reference even for an absent node, hence the static empty string. A list or mapping
  // gives its own scalar, which is empty too.
  const std::string& Scalar() const {
    static const std::string none;
    return n_ ? n_->scalar : none;
  }
  int line() const { return n_ ? n_->line : 0; }
  // Items of a sequence, entries of a map.
  size_t size() const {
    if (!n_) return 0;
    // A mapping's items hold two nodes per entry: {a: 1, b: 2} has four items and size 2, and
    // key(1) and value(1) are items 2 and 3. Scalars have no items and give 0.
    return IsMap() ? n_->items.size() / 2 : n_->items.size();
  }
  Yaml operator[](size_t i) const { return at(i); }
  Yaml key(size_t i) const { return at(2 * i); }
  Yaml value(size_t i) const { return at(2 * i + 1); }

 private:
  YamlNode::Kind kind() const { return n_ ? n_->kind : YamlNode::Kind::Null; }
  // An index past the end gives a null node instead of reading outside the vector, so callers need
  // only test the kind.
  Yaml at(size_t i) const { return n_ && i < n_->items.size() ? Yaml(t_, n_->items[i]) : Yaml(); }
  const YamlNode* n_ = nullptr;
  const YamlTree* t_ = nullptr;
};

std::string inQuotes(std::string_view s) {
  return "'" + std::string(s) + "'";
}

// How a wrong value reads in a message.
std::string describe(const Yaml& n) {
  if (n.IsSequence()) return "a list of " + std::to_string(n.size());
  if (n.IsMap()) return "a mapping";
  if (!n.IsScalar()) return "nothing";
  std::string s = n.Scalar();
  // Keeps a message to one readable line: a text of 41 or more bytes is cut to its first 37 plus
  // three dots, 40 in all.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return inQuotes(s);
}

int lineOf(const Yaml& n, int fallback) {
  return n.line() > 0 ? n.line() : fallback;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // 4 stands for a byte that cannot start a character: 80..BF are continuation bytes, C0 and C1
    // could only begin overlong forms, and F5 and up would lie above U+10FFFF.
    size_t more = c < 0x80                 ? 0
                  : c >= 0xC2 && c <= 0xDF ? 1
                  : (c >> 4) == 0xE        ? 2
                  : c >= 0xF0 && c <= 0xF4 ? 3
                                           : 4;
    // The lead byte and its followers need more + 1 bytes, so a character cut off by the end of
    // the text fails here, before s[i + k] is read.
    if (more == 4 || s.size() - i <= more) return false;
    for (size_t k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    // The second byte, or the byte itself for ASCII, where none of the four tests below can match.
    // E0 needs A0 or more and F0 needs 90 or more, or the form is overlong; ED with A0 or more is
    // a surrogate; F4 with 90 or more passes U+10FFFF.
    auto c1 = static_cast<unsigned char>(s[i + (more ? 1 : 0)]);
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xF0 && c1 < 0x90) ||
        (c == 0xF4 && c1 >= 0x90))
      return false;
    i += more + 1;
  }
  return true;
}

// Looks at single bytes, which is enough for ASCII's control characters: the bytes of a longer
// UTF-8 character are all 0x80 or above and cannot be mistaken for one.
bool hasControl(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

// Upper bounds far beyond what real art uses (art/README.md states them): past them a number is a
// slip, and keeping it would carry huge values into the renderer's integer pixels.
constexpr int kMaxFrames = 10000;
constexpr double kMaxPosition = 100000;  // at, boxes, rects
constexpr double kMaxScale = 100;
constexpr double kMaxRotation = 36000;
constexpr double kMaxTextSize = 1000;
// How far from its origin a clip may reach with every nesting's positions and scales combined.
constexpr double kMaxReach = 1000000;

// Six significant digits without trailing zeros: 100000 reads "100000" and 0.5 reads "0.5", where
// std::to_string would write "100000.000000". From a million up the form is "1e+06".
std::string formatLimit(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// A value and where to point at it: its own line, or its key's when it is empty (yaml-cpp marks an
// empty value on the line after its key).
struct Value {
  Yaml node;
  int line;
  std::string key;
};

// Checks one file's tree and defines its symbols. Each mapping first goes through Fields, which
// settles its keys; the small readers (text, name, number, box and so on) then turn single values
// into C++ types or fail at the value's line. Since fail() throws, code after a check can rely on
// it.
class Reader {
 public:
  Reader(std::string file, std::string baseDir)
      : file_(std::move(file)), baseDir_(std::move(baseDir)) {}
  ArtStats document(const Yaml& root);

 private:
  // The entries of one mapping, in their order, each key at most once and every key known.
  class Fields {
   public:
    Fields(const Reader& r, const Yaml& map, int line, const std::string& what,
           std::initializer_list<std::string_view> known);
    const Value* get(std::string_view key) const {
      for (auto& e : entries_)
        if (e.key == key) return &e;
      return nullptr;
    }
    const std::vector<Value>& entries() const { return entries_; }
    int line;

   private:
    std::vector<Value> entries_;
  };

  [[noreturn]] void fail(int line, const std::string& message) const {
    engine::fail(file_, line, message);
  }

  // An empty value takes the fallback line, normally its key's, for the reason given at Value.
  Value item(const Yaml& n, int fallback, const std::string& key) const {
    return {n, n.IsNull() ? fallback : lineOf(n, fallback), key};
  }
  std::string text(const Value& v) const;
  std::string name(const Value& v) const;
  double number(const Value& v) const;
  int whole(const Value& v) const;
  bool boolean(const Value& v) const;
  std::vector<double> numbers(const Value& v, size_t count, const char* shape) const;
  Box box(const Value& v) const;
  void limit(const Value& v, double value, double most) const;
  uint32_t colour(const Value& v) const;
  void define(const std::string& name, int line) const;

  void drawing(const std::string& name, const Value& v, int nameLine);
  void textStyle(const std::string& name, const Value& v, int nameLine);
  void clip(const std::string& name, const Value& v, int nameLine);
  void placement(ClipDef& clip, const Yaml& node, int line, int& nameLine);
  void transform(const Fields& f, KeyFrame& k) const;

  std::string file_;
  std::string baseDir_;
  ArtStats stats_;
};

Reader::Fields::Fields(const Reader& r, const Yaml& map, int line, const std::string& what,
                       std::initializer_list<std::string_view> known)
    : line(line) {
  if (!map.IsMap()) r.fail(line, what + " must be a mapping, not " + describe(map));
  entries_.reserve(map.size());
  for (size_t i = 0; i < map.size(); ++i) {
    Yaml k = map.key(i);
    int keyLine = lineOf(k, line);
    if (!k.IsScalar()) r.fail(keyLine, "a key of " + what + " must be a name, not " + describe(k));
    const std::string& key = k.Scalar();
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      std::string list;
      for (auto name : known) list += (list.empty() ? "" : ", ") + std::string(name);
      r.fail(keyLine, "unknown key " + inQuotes(key) + " in " + what + " (known: " + list + ")");
    }
    // entries_ holds just the keys before this one, so the second of two equal keys is the one
    // reported. The tree itself keeps both.
    if (get(key)) r.fail(keyLine, "key " + inQuotes(key) + " is given twice in " + what);
    entries_.push_back(r.item(map.value(i), keyLine, key));
  }
}

std::string Reader::text(const Value& v) const {
  if (!v.node.IsScalar()) fail(v.line, inQuotes(v.key) + " must be text, not " + describe(v.node));
  return v.node.Scalar();
}

// The reader for names of symbols, labels and children, and for file names and emoji. Text shown
// to the player goes through text() instead, where an empty string or a line break is allowed.
std::string Reader::name(const Value& v) const {
  std::string s = text(v);
  if (s.empty()) fail(v.line, inQuotes(v.key) + " must not be empty");
  if (!validUtf8(s)) fail(v.line, inQuotes(v.key) + " is not valid UTF-8");
  if (hasControl(s)) fail(v.line, inQuotes(v.key) + " must not hold control characters");
  return s;
}

// Numbers are plain scalars only: a quoted "12" is text, and taking it for a number would hide
// the slip that quoted it.
bool parseNumber(const Yaml& n, double& out) {
  if (!n.IsScalar() || !n.plain()) return false;
  const std::string& s = n.Scalar();
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops at the first character it cannot use, so "12px" parses as 12 and is refused
  // because the end was not reached. It also accepts "inf" and "nan", which isfinite turns away;
  // the later range checks rely on that, as a NaN would pass every comparison.
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

double Reader::number(const Value& v) const {
  double d = 0;
  if (!parseNumber(v.node, d))
    fail(v.line, inQuotes(v.key) + " must be a number, not " + describe(v.node));
  return d;
}

int Reader::whole(const Value& v) const {
  if (v.node.IsScalar() && v.node.plain()) {
    const std::string& s = v.node.Scalar();
    int i = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), i);
    // Both conditions are needed: "3.0" stops at the dot and leaves text over, while "99999999999"
    // is read to its end but does not fit an int.
    if (ec == std::errc() && end == s.data() + s.size()) return i;
  }
  fail(v.line, inQuotes(v.key) + " must be a whole number, not " + describe(v.node));
}

// Only the plain lower-case words count. "yes", "True" and a quoted "true" are errors, not
// guesses.
bool Reader::boolean(const Value& v) const {
  if (v.node.IsScalar() && v.node.plain()) {
    if (v.node.Scalar() == "true") return true;
    if (v.node.Scalar() == "false") return false;
  }
  fail(v.line, inQuotes(v.key) + " must be true or false, not " + describe(v.node));
}

// Reads a list of exactly `count` numbers. `shape` is the wording of the expected form in
// messages, such as "[x, y]". A bad item is reported at its own line, which matters for lists
// written over several lines.
std::vector<double> Reader::numbers(const Value& v, size_t count, const char* shape) const {
  if (!v.node.IsSequence() || v.node.size() != count)
    fail(v.line, inQuotes(v.key) + " must be " + shape + ", not " + describe(v.node));
  std::vector<double> out(count);
  for (size_t i = 0; i < count; ++i) {
    const Yaml& n = v.node[i];
    if (!parseNumber(n, out[i]))
      fail(n.IsNull() ? v.line : lineOf(n, v.line),
           inQuotes(v.key) + " must be " + shape + ", and " + describe(n) + " is not a number");
  }
  return out;
}

// The bound is the same on both sides of zero and is itself allowed: with 100, both -100 and 100
// pass. Negative values are therefore legal for scales as well as positions.
void Reader::limit(const Value& v, double value, double most) const {
  if (std::fabs(value) > most)
    fail(v.line, inQuotes(v.key) + " must lie within -" + formatLimit(most) + ".." +
                     formatLimit(most) + ", not " + formatLimit(value));
}

Box Reader::box(const Value& v) const {
  auto n = numbers(v, 4, "[left, top, right, bottom]");
  for (double x : n) limit(v, x, kMaxPosition);
  // Equal edges pass, so a box may have no width or no height, but not a negative one.
  if (n[2] < n[0] || n[3] < n[1])
    fail(v.line, inQuotes(v.key) + " must have left <= right and top <= bottom");
  return {n[0], n[1], n[2], n[3]};
}

// Packs the colour as 0xRRGGBBAA. "#5B4636" is read as 0x5B4636, shifted up a byte and given full
// alpha, making 0x5B4636FF; "#5B463680" already has its alpha and stays as read.
uint32_t Reader::colour(const Value& v) const {
  if (v.node.IsScalar()) {
    const std::string& s = v.node.Scalar();
    bool hex =
        (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(uint8_t(c)); });
    if (hex) {
      uint32_t c = 0;
      std::from_chars(s.data() + 1, s.data() + s.size(), c, 16);
      return s.size() == 7 ? (c << 8) | 0xFF : c;
    }
  }
  // Unquoted, "#5B4636" is a YAML comment and the value is empty.
  std::string hint = v.node.IsNull() ? " (quote it: an unquoted # starts a comment)" : "";
  fail(v.line, inQuotes(v.key) + " must be #RRGGBB or #RRGGBBAA, not " + describe(v.node) + hint);
}

// Claims a name for a symbol of any kind. The lookup goes by name alone, so a drawing and a clip
// cannot share one. It must run before the symbol is added to the library, or the symbol would be
// found as its own duplicate.
void Reader::define(const std::string& name, int line) const {
  auto& sites = state().sites;
  if (library().symbol(name)) {
    auto it = sites.find(name);
    fail(line, "symbol " + inQuotes(name) + " is defined twice (" +
                   (it != sites.end() ? "first at " + it->second : "the library already has it") +
                   ")");
  }
  // Overwrites a stale entry left by a symbol that the library has since forgotten.
  sites[name] = file_ + ":" + std::to_string(line);
}

// Walks the sections and hands each named entry to the reader of its kind. A section's names are
// free, so it is not read through Fields; a name repeated within a section is caught by define()
// instead.
ArtStats Reader::document(const Yaml& root) {
  if (root.IsNull()) return stats_;  // an empty file
  Fields top(*this, root, lineOf(root, 1), "an art file", {"drawings", "texts", "clips"});
  // In the file's order, so that of two definitions of a name the later one is reported.
  for (auto& section : top.entries()) {
    const Yaml& map = section.node;
    if (!map.IsMap())
      fail(section.line,
           inQuotes(section.key) + " must be a mapping of names, not " + describe(map));
    for (size_t i = 0; i < map.size(); ++i) {
      int nameLine = lineOf(map.key(i), section.line);
      // The key is wrapped as a Value so that name() can check it like any other text and call it
      // 'name' in its messages.
      Value key = item(map.key(i), nameLine, "name");
      if (!key.node.IsScalar())
        fail(nameLine, "a symbol's name must be text, not " + describe(key.node));
      std::string symbol = name(key);
      Value v = item(map.value(i), nameLine, symbol);
      if (section.key == "drawings")
        drawing(symbol, v, nameLine);
      else if (section.key == "texts")
        textStyle(symbol, v, nameLine);
      else
        clip(symbol, v, nameLine);
    }
  }
  return stats_;
}

// A drawing has exactly one source: svg, png, emoji or rect. The Drawing is built in a local and
// added to the library as the last step, once every check has passed.
void Reader::drawing(const std::string& symbol, const Value& v, int nameLine) {
  std::string what = "drawing " + inQuotes(symbol);
  Fields f(*this, v.node, v.line, what, {"svg", "png", "emoji", "rect", "box", "hit", "colour"});
  const Value* kind = nullptr;
  for (auto& e : f.entries()) {
    if (e.key != "svg" && e.key != "png" && e.key != "emoji" && e.key != "rect") continue;
    if (kind) fail(e.line, what + " has both " + inQuotes(kind->key) + " and " + inQuotes(e.key));
    kind = &e;
  }
  if (!kind) fail(f.line, what + " needs one of svg, png, emoji, rect");
  define(symbol, nameLine);

  Drawing d;
  d.name = symbol;
  d.file = file_;
  // The line of the source key and not of the symbol's name, so that a later message about the
  // drawing can point at its file or emoji.
  d.line = kind->line;
  const Value* boxValue = f.get("box");
  const Value* colourValue = f.get("colour");
  if (kind->key == "rect") {
    if (boxValue) fail(boxValue->line, "a rect is its own box: " + what + " takes no 'box'");
    d.kind = DrawingKind::Box;
    d.image = box(*kind);
    if (colourValue) d.colour = colour(*colourValue);  // none: an invisible hit zone
  } else {
    if (!boxValue) fail(f.line, what + " needs a 'box' [left, top, right, bottom]");
    if (colourValue) fail(colourValue->line, "'colour' is only for rect drawings");
    d.image = box(*boxValue);
    if (kind->key == "emoji") {
      d.kind = DrawingKind::Emoji;
      d.glyph = name(*kind);
      if (!validUtf8(d.glyph)) fail(kind->line, "'emoji' is not valid UTF-8");
    } else {
      d.kind = kind->key == "svg" ? DrawingKind::Svg : DrawingKind::Png;
      std::string relative = name(*kind);
      if (fs::path(relative).is_absolute())
        fail(kind->line,
             "drawing files are named relative to the art folder, not " + inQuotes(relative));
      // Works on the text of the path alone. "a/../b.svg" becomes "b.svg" and is fine, while
      // "a/../../b.svg" becomes "../b.svg", whose first part shows that it leaves the art folder.
      // Without this step the ".." could hide behind a folder name.
      fs::path inside = fs::path(relative).lexically_normal();
      if (inside.empty() || *inside.begin() == "..")
        fail(kind->line, "drawing files lie inside the art folder, and " + inQuotes(relative) +
                             " leads out of it");
      fs::path full = (fs::path(baseDir_) / inside).lexically_normal();
      std::error_code ec;
      // The error_code form does not throw: a path that cannot be examined counts as missing and
      // gets the message with file and line.
      if (!fs::is_regular_file(full, ec))
        fail(kind->line, "missing drawing file " + inQuotes(relative));
      d.path = full.string();
      // Normalised and with forward slashes on every platform, so the same file gives the same
      // string however it was written.
      d.relativePath = inside.generic_string();
    }
  }
  // Without a 'hit', the drawing is hit exactly where its image box lies.
  d.hit = f.get("hit") ? box(*f.get("hit")) : d.image;
  library().addDrawing(symbol) = d;
  ++stats_.drawings;
}

// Only 'box' is required. For the other keys, leaving one out keeps the default that TextStyle
// starts with.
void Reader::textStyle(const std::string& symbol, const Value& v, int nameLine) {
  std::string what = "text " + inQuotes(symbol);
  Fields f(*this, v.node, v.line, what, {"size", "colour", "box", "align", "bold"});
  define(symbol, nameLine);
  TextStyle t;
  t.name = symbol;
  if (auto* e = f.get("size")) {
    t.size = number(*e);
    if (t.size <= 0) fail(e->line, "'size' must be more than 0");
    if (t.size > kMaxTextSize)
      fail(e->line,
           "'size' must be at most " + formatLimit(kMaxTextSize) + ", not " + formatLimit(t.size));
  }
  if (auto* e = f.get("colour")) t.colour = colour(*e);
  if (auto* e = f.get("bold")) t.bold = boolean(*e);
  if (auto* e = f.get("align")) {
    std::string a = text(*e);
    if (a == "left")
      t.align = Align::Left;
    else if (a == "centre")
      t.align = Align::Centre;
    else if (a == "right")
      t.align = Align::Right;
    else
      fail(e->line, "'align' must be left, centre or right, not " + describe(e->node));
  }
  auto* b = f.get("box");
  if (!b) fail(f.line, what + " needs a 'box' [left, top, right, bottom]");
  t.box = box(*b);
  library().addText(symbol) = t;
  ++stats_.texts;
}

// The frame count is read first, wherever it stands in the mapping, because labels and children
// are checked against it. The definition is filled in place in the library; its children's symbols
// stay unset until resolveArt.
void Reader::clip(const std::string& symbol, const Value& v, int nameLine) {
  std::string what = "clip " + inQuotes(symbol);
  Fields f(*this, v.node, v.line, what,
           {"frames", "labels", "children", "takes-presses", "children-take-presses", "plays"});
  define(symbol, nameLine);
  ClipDef& c = library().addClip(symbol);
  c.file = file_;
  c.line = nameLine;
  if (auto* e = f.get("frames")) {
    c.frames = whole(*e);
    if (c.frames < 1) fail(e->line, "'frames' must be at least 1, not " + describe(e->node));
    if (c.frames > kMaxFrames)
      fail(e->line, "'frames' must be at most " + std::to_string(kMaxFrames) + ", not " +
                        std::to_string(c.frames));
  }
  if (auto* e = f.get("takes-presses")) c.takesPresses = boolean(*e);
  if (auto* e = f.get("children-take-presses")) c.childrenTakePresses = boolean(*e);
  if (auto* e = f.get("plays")) c.plays = boolean(*e);
  // Wording for messages only: "1" for a single frame, otherwise for example "1..24".
  std::string range = c.frames == 1 ? "1" : "1.." + std::to_string(c.frames);

  if (auto* e = f.get("labels")) {
    if (!e->node.IsMap())
      fail(e->line, "'labels' must be a mapping {label: frame}, not " + describe(e->node));
    // Two maps because both directions must be unique: a label has one frame, and a frame has one
    // label.
    std::map<std::string, int> lineOfLabel;
    std::map<int, std::pair<std::string, int>> onFrame;  // frame -> label, line
    for (size_t i = 0; i < e->node.size(); ++i) {
      int line = lineOf(e->node.key(i), e->line);
      std::string label = name(item(e->node.key(i), line, "label"));
      if (auto seen = lineOfLabel.find(label); seen != lineOfLabel.end())
        fail(line, "label " + inQuotes(label) + " is on two frames (first at line " +
                       std::to_string(seen->second) + ")");
      Value fv = item(e->node.value(i), line, label);
      int frame = whole(fv);
      if (frame < 1 || frame > c.frames)
        fail(fv.line, "label " + inQuotes(label) + " is on frame " + std::to_string(frame) +
                          ", outside the clip's frames " + range);
      if (auto other = onFrame.find(frame); other != onFrame.end())
        fail(line, "labels " + inQuotes(other->second.first) + " and " + inQuotes(label) +
                       " are both on frame " + std::to_string(frame));
      lineOfLabel[label] = line;
      onFrame[frame] = {label, line};
    }
    // The map is ordered by frame, so the clip's labels come out in ascending frames whatever
    // order the file has: {end: 9, start: 1} is stored as start on 1, then end on 9.
    for (auto& [frame, label] : onFrame) c.labels.push_back({frame, label.first});
  }

  if (auto* e = f.get("children")) {
    if (!e->node.IsSequence()) fail(e->line, "'children' must be a list, not " + describe(e->node));
    // Runs parallel to c.placements, since each placement() call appends exactly one. nameLines[j]
    // is thus the line for placement j in the message below.
    std::vector<int> nameLines;
    for (size_t i = 0; i < e->node.size(); ++i) {
      const Yaml& child = e->node[i];
      int nameLine = 0;
      placement(c, child, lineOf(child, e->line), nameLine);
      nameLines.push_back(nameLine);
      // One instance name names one child on any frame: code finds children by name.
      const Placement& p = c.placements.back();
      if (p.name.empty()) continue;
      for (size_t j = 0; j + 1 < c.placements.size(); ++j) {
        const Placement& q = c.placements[j];
        // Two spans are apart when one ends before the other begins; otherwise they share a frame,
        // the first being the larger of the two starts. Children on 1..5 and 4..8 clash on frame
        // 4, while 1..5 and 6..10 may share a name. Unnamed children are not compared.
        if (q.name != p.name || q.last < p.first || p.last < q.first) continue;
        fail(nameLine, "two children named " + inQuotes(p.name) + " on frame " +
                           std::to_string(std::max(p.first, q.first)) + " (the other one at line " +
                           std::to_string(nameLines[j]) + ")");
      }
    }
  }
  ++stats_.clips;
}

// Changes only what the mapping gives and leaves the rest of `k` alone. That is how a key frame
// inherits from the one before it, so `k` must not be reset between keys.
void Reader::transform(const Fields& f, KeyFrame& k) const {
  if (auto* e = f.get("at")) {
    auto xy = numbers(*e, 2, "[x, y]");
    for (double v : xy) limit(*e, v, kMaxPosition);
    k.x = xy[0];
    k.y = xy[1];
  }
  if (auto* e = f.get("scale")) {
    if (e->node.IsSequence()) {
      auto s = numbers(*e, 2, "a number or [sx, sy]");
      for (double v : s) limit(*e, v, kMaxScale);
      k.scaleX = s[0];
      k.scaleY = s[1];
    } else if (e->node.IsScalar()) {
      // A single number scales both axes alike; a list sets them separately.
      k.scaleX = k.scaleY = number(*e);
      limit(*e, k.scaleX, kMaxScale);
    } else {
      fail(e->line, "'scale' must be a number or [sx, sy], not " + describe(e->node));
    }
  }
  if (auto* e = f.get("rotation")) {
    k.rotation = number(*e);
    limit(*e, k.rotation, kMaxRotation);
  }
  if (auto* e = f.get("alpha")) {
    k.alpha = number(*e);
    if (k.alpha < 0 || k.alpha > 1)
      fail(e->line, "'alpha' must be between 0 and 1, not " + describe(e->node));
  }
}

// Reads one child, appends it to the clip and queues its symbol for resolveArt. `nameLine` returns
// the line to blame for a clash of names: that of the 'name' key, or the child's own if it has
// none.
void Reader::placement(ClipDef& c, const Yaml& node, int line, int& nameLine) {
  Fields f(
      *this, node, line, "a child",
      {"name", "symbol", "frames", "at", "scale", "rotation", "alpha", "keys", "text", "shown"});
  Placement p;
  p.line = f.line;
  nameLine = f.line;
  if (auto* e = f.get("name")) {
    p.name = name(*e);
    nameLine = e->line;
  }
  auto* sym = f.get("symbol");
  if (!sym) fail(f.line, "a child needs a 'symbol'");
  std::string symbol = name(*sym);
  std::string clipFrames = c.frames == 1 ? "1" : "1.." + std::to_string(c.frames);

  // Without 'frames' the child is there for the clip's whole length; a single number means just
  // that frame.
  p.first = 1;
  p.last = c.frames;
  if (auto* e = f.get("frames")) {
    if (e->node.IsSequence()) {
      if (e->node.size() != 2)
        fail(e->line, "'frames' must be a frame or [first, last], not " + describe(e->node));
      p.first = whole(item(e->node[0], e->line, "frames"));
      p.last = whole(item(e->node[1], e->line, "frames"));
      if (p.last < p.first)
        fail(e->line, "'frames' [" + std::to_string(p.first) + ", " + std::to_string(p.last) +
                          "] ends before it starts");
    } else if (e->node.IsScalar()) {
      p.first = p.last = whole(*e);
    } else {
      fail(e->line, "'frames' must be a frame or [first, last], not " + describe(e->node));
    }
  }
  std::string span = p.first == p.last
                         ? "frame " + std::to_string(p.first)
                         : "frames " + std::to_string(p.first) + ".." + std::to_string(p.last);
  // The default span lies inside the clip, so this can fail only when 'frames' was written, and
  // f.get("frames") is not null here. As last is not before first, testing one end of each side is
  // enough.
  if (p.first < 1 || p.last > c.frames)
    fail(f.get("frames")->line,
         span + (p.first == p.last ? " is" : " go") + " outside the clip's frames " + clipFrames);

  if (auto* keys = f.get("keys")) {
    // The same transform in two places would leave it open which one counts, so it is refused.
    // Without 'keys' these four make up the single key frame in the else branch.
    for (const char* k : {"at", "scale", "rotation", "alpha"})
      if (auto* e = f.get(k))
        fail(e->line, inQuotes(k) + " cannot go with 'keys': put it in the first key frame");
    if (!keys->node.IsSequence() || keys->node.size() == 0)
      fail(keys->line, "'keys' must be a list of key frames, not " + describe(keys->node));
    KeyFrame k;  // each key starts from the one before it
    for (size_t i = 0; i < keys->node.size(); ++i) {
      const Yaml& kn = keys->node[i];
      Fields kf(*this, kn, lineOf(kn, keys->line), "a key frame",
                {"frame", "at", "scale", "rotation", "alpha", "tween"});
      auto* fe = kf.get("frame");
      if (!fe) fail(kf.line, "a key frame needs a 'frame'");
      int frame = whole(*fe);
      if (frame < p.first || frame > p.last)
        fail(fe->line, "key frame " + std::to_string(frame) + " is outside the child's " + span);
      // With a key on the child's first frame, every frame of its span has a key at or before it.
      // Together with the strictly rising order below, this lets the keys be read front to back.
      if (i == 0 && frame != p.first)
        fail(fe->line, "the first key frame must be on the child's first frame, " +
                           std::to_string(p.first) + ", not " + std::to_string(frame));
      if (i > 0 && frame <= k.frame)
        fail(fe->line, "key frames must go forward: " + std::to_string(frame) + " comes after " +
                           std::to_string(k.frame));
      // Until here k.frame still held the previous key's frame, which the check above compares
      // with. Position, scale, rotation and alpha carry over too: after {frame: 1, at: [10, 0]},
      // the key {frame: 5, alpha: 0.5} is still at x = 10.
      k.frame = frame;
      transform(kf, k);
      // Not inherited, unlike the transform: each key that should tween has to say so itself.
      k.tweenToNext = kf.get("tween") ? boolean(*kf.get("tween")) : false;
      p.keys.push_back(k);
    }
  } else {
    // A child without 'keys' gets one key on its first frame, so p.keys is never empty.
    KeyFrame k;
    k.frame = p.first;
    transform(f, k);
    p.keys.push_back(k);
  }

  int textLine = 0;
  if (auto* e = f.get("text")) {
    p.text = text(*e);
    // Kept apart from the string itself, so that an empty text given on purpose differs from no
    // text at all.
    p.hasText = true;
    textLine = e->line;
  }
  if (auto* e = f.get("shown")) p.shown = boolean(*e);
  c.placements.push_back(std::move(p));
  // Must follow the push_back above, since the index is that of the last placement. The line is
  // the symbol's own, so an unknown name is reported where it was written.
  state().pending.push_back({c.name, c.placements.size() - 1, symbol, file_, sym->line, textLine});
}

const char* kindName(SymbolKind k) {
  switch (k) {
    case SymbolKind::Clip:
      return "clip";
    case SymbolKind::Drawing:
      return "drawing";
    case SymbolKind::Text:
      return "text";
  }
  return "symbol";
}

// A clip inside itself would be built forever. Depth-first over the clips, without recursion:
// a long chain of nested clips must not run out of stack.
void checkNoClipContainsItself() {
  // Unseen has to be the first value: marks[...] creates a missing entry as zero, which then reads
  // as Unseen.
  enum Mark : uint8_t { Unseen, Open, Done };
  std::map<const ClipDef*, Mark> marks;
  struct Step {
    const ClipDef* clip;
    size_t next;
  };
  for (auto& [name, root] : library().clips()) {
    if (marks[root] == Done) continue;
    std::vector<Step> path{{root, 0}};
    marks[root] = Open;
    while (!path.empty()) {
      Step& top = path.back();
      if (top.next == top.clip->placements.size()) {
        marks[top.clip] = Done;
        path.pop_back();
        continue;
      }
      // next is advanced before the push_back below, which may move the vector's elements and
      // leave `top` dangling. When the inner clip is finished, the walk resumes here with the
      // following placement.
      const Placement& p = top.clip->placements[top.next++];
      const ClipDef* inner = p.symbol.kind == SymbolKind::Clip ? p.symbol.clip : nullptr;
      if (!inner) continue;
      Mark& m = marks[inner];
      if (m == Open) {
        std::string chain;
        auto from =
            std::find_if(path.begin(), path.end(), [&](auto& s) { return s.clip == inner; });
        // Only the loop is listed, not the way into it: when C holds A, A holds B and B holds A,
        // the message reads "A > B > A".
        for (auto it = from; it != path.end(); ++it) chain += it->clip->name + " > ";
        fail(top.clip->file, p.line,
             "clip " + inQuotes(inner->name) + " contains itself: " + chain + inner->name);
      }
      if (m == Unseen) {
        m = Open;
        path.push_back({inner, 0});
      }
    }
  }
}

// The largest distance from the origin along either axis: [-20, 0, 50, 30] gives 50.
double reachOf(const Box& b) {
  return std::max({std::fabs(b.left), std::fabs(b.top), std::fabs(b.right), std::fabs(b.bottom)});
}

// Scales multiply down a chain of nested clips: each may be modest and the whole still end up far
// beyond any screen, in numbers that overflow the renderer's pixels. Children before parents,
// without recursion; each clip's reach is checked as soon as it is known.
void checkReach() {
  std::map<const ClipDef*, double> reach;
  for (auto& [name, root] : library().clips()) {
    if (reach.count(root)) continue;
    std::vector<const ClipDef*> path{root};
    while (!path.empty()) {
      // The clip stays on the path until all clips it holds have a reach. Each pass pushes the
      // first one still without, and the clip is looked at again once that one is done.
      const ClipDef* c = path.back();
      bool ready = true;
      for (auto& p : c->placements)
        if (p.symbol.kind == SymbolKind::Clip && p.symbol.clip && !reach.count(p.symbol.clip)) {
          path.push_back(p.symbol.clip);
          ready = false;
          break;
        }
      if (!ready) continue;
      path.pop_back();
      if (reach.count(c)) continue;
      double most = 0;
      for (auto& p : c->placements) {
        double inner = 0;
        if (p.symbol.kind == SymbolKind::Clip && p.symbol.clip)
          inner = reach[p.symbol.clip];
        else if (p.symbol.kind == SymbolKind::Drawing && p.symbol.drawing)
          inner = std::max(reachOf(p.symbol.drawing->image), reachOf(p.symbol.drawing->hit));
        else if (p.symbol.kind == SymbolKind::Text && p.symbol.text)
          inner = reachOf(p.symbol.text->box);
        for (auto& k : p.keys) {
          double r =
              std::fabs(k.x) + std::fabs(k.y) + (std::fabs(k.scaleX) + std::fabs(k.scaleY)) * inner;
          if (r > kMaxReach)
            fail(c->file, p.line,
                 "clip " + inQuotes(c->name) + " reaches too far: with the positions and scales " +
                     "of what it holds it spans " + formatLimit(r) + " pixels (at most " +
                     formatLimit(kMaxReach) + ")");
          most = std::max(most, r);
        }
      }
      reach[c] = most;
    }
  }
}

}  // namespace

// Links every queued placement to its symbol, then runs the two checks that need the links. All
// files that refer to one another must be defined before this is called.
void resolveArt() {
  // The queue is emptied before anything can fail, so an error here leaves no entries for the next
  // load to trip over.
  std::vector<Pending> pending = std::move(state().pending);
  state().pending.clear();
  auto& clips = library().clips();
  for (auto& e : pending) {
    auto it = clips.find(e.clip);
    // Clearing the library does not touch the queue, so an entry may name a clip that is gone or
    // one that was defined anew with fewer children.
    if (it == clips.end() || e.index >= it->second->placements.size()) continue;  // cleared since
    auto sym = library().symbol(e.symbol);
    if (!sym) fail(e.file, e.line, "unknown symbol " + inQuotes(e.symbol));
    if (e.textLine && sym->kind != SymbolKind::Text)
      fail(e.file, e.textLine,
           "'text' is only for text symbols, and " + inQuotes(e.symbol) + " is a " +
               kindName(sym->kind));
    it->second->placements[e.index].symbol = *sym;
  }
  // The order matters: checkReach only ends if no clip contains itself.
  checkNoClipContainsItself();
  checkReach();
}

namespace {

// Records where a second document would start, building nothing.
class DocumentStart : public YAML::EventHandler {
 public:
  YAML::Mark mark;
  void OnDocumentStart(const YAML::Mark& m) override { mark = m; }
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
  void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
  void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t,
                const std::string&) override {}
  void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                       YAML::EmitterStyle::value) override {}
  void OnSequenceEnd() override {}
  void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                  YAML::EmitterStyle::value) override {}
  void OnMapEnd() override {}
};

// Where a slip that yaml-cpp notices only later may be: the last '{' or '[' never closed and a
// quote never closed (yaml-cpp reports those where the text runs out, often lines later).
struct Slips {
  int brace = 0, bracket = 0, quote = 0;  // lines, 0 for none
};

// A rough scan, used only to word an error that the parser has already found. It keeps a stack of
// open brackets and skips quotes and comments, whose contents must not count as brackets.
Slips findSlips(const std::string& text) {
  std::vector<std::pair<char, int>> stack;
  int line = 1, quoteLine = 0;
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // The first character is treated as if it followed a line break, so a '#' or quote at the very
    // start of the text is recognised.
    char before = i == 0 ? '\n' : text[i - 1];
    if (c == '\n') ++line;
    if (quote) {
      if (c == '\'' && quote == '\'' && i + 1 < text.size() && text[i + 1] == '\'')
        ++i;  // '' inside single quotes
      else if (c == '\\' && quote == '"')
        ++i;
      else if (c == quote)
        quote = 0;
    } else if (c == '#' && std::isspace(uint8_t(before))) {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    } else if ((c == '"' || c == '\'') && std::strchr(" \t\n[{,:-", before)) {
      quote = c;  // a quote inside a plain word (Pimsy's) starts nothing
      quoteLine = line;
    } else if (c == '{' || c == '[') {
      stack.push_back({c, line});
    } else if ((c == '}' || c == ']') && !stack.empty()) {
      // Takes off the innermost opener whatever its kind.
      stack.pop_back();
    }
  }
  Slips slips;
  if (quote) slips.quote = quoteLine;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    int& at = it->first == '{' ? slips.brace : slips.bracket;
    if (!at) at = it->second;
  }
  return slips;
}

std::string lineText(const std::string& text, int line) {
  size_t at = 0;
  for (int n = 1; n < line && at != std::string::npos; ++n) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos || at > text.size()) return "";
  return text.substr(at, text.find('\n', at) - at);
}

// Words yaml-cpp's error at `line` where the slip is, or says where it may be.
[[noreturn]] void failYaml(const std::string& text, const std::string& fileName, int line,
                           const std::string& msg) {
  // The guesses below run from the most telling to the least, and the first that fits throws. If
  // none does, the last line passes on yaml-cpp's own message and line.
  Slips slips = findSlips(text);
  bool flow = msg == "end of map flow not found" || msg == "end of sequence flow not found";
  // Quotes go before brackets: an unclosed quote swallows the closing brackets after it, so the
  // scan would blame a bracket that is in fact closed.
  if (flow && slips.quote)
    fail(fileName, slips.quote, "YAML: this quote is never closed (" + msg + ")");
  if (int at = msg == "end of map flow not found" ? slips.brace : slips.bracket; flow && at)
    fail(fileName, at,
         std::string("YAML: this '") + (at == slips.brace ? '{' : '[') + "' is never closed (" +
             msg + ")");
  std::string here = lineText(text, line);
  size_t indent = here.find_first_not_of(" \t");
  // True when a tab stands before the first visible character. On a line of blanks only, indent is
  // npos and any tab counts; without a tab, find gives npos, which is never less.
  if (here.find('\t') < indent)
    fail(fileName, line, "YAML: " + msg + " (this line is indented with a tab; YAML takes spaces)");
  if (msg == "illegal map value") {
    // "A" on one line and "frames: 2" under it: the first lacks its ':'.
    int before = line - 1;
    // Steps back over blank lines to the last one with content. Comments, list items and lines
    // that already have a ':' are ruled out next, as the hint would be wrong for them.
    while (before > 0 && lineText(text, before).find_first_not_of(" ") == std::string::npos)
      --before;
    std::string prev = before > 0 ? lineText(text, before) : "";
    size_t first = prev.find_first_not_of(" ");
    if (first != std::string::npos && prev[first] != '#' && prev[first] != '-' &&
        prev.find(':') == std::string::npos)
      fail(fileName, before,
           "YAML: a ':' may be missing at the end of this line (" + msg + " on line " +
               std::to_string(line) + ")");
  }
  fail(fileName, line, "YAML: " + msg);
}

// Parses the one document of a file. yaml-cpp's parser leaves a token it cannot place (a ',' at
// the top, say) where it is and reports another document there on every call, so asking it for
// documents until it has none never ends: it is asked exactly twice.
void readDocument(const std::string& text, const std::string& fileName, YamlTree& tree) {
  try {
    std::istringstream in(text);
    YAML::Parser parser(in);
    parser.HandleNextDocument(tree);
    DocumentStart next;
    // False means that nothing follows the first document, which is the normal way out; the tree
    // is complete by then.
    if (!parser.HandleNextDocument(next)) return;
    int line = next.mark.line >= 0 ? next.mark.line + 1 : 1;
    // Clamped to the text's length because text.compare throws when the start lies beyond the end.
    size_t pos = std::min(next.mark.pos >= 0 ? size_t(next.mark.pos) : text.size(), text.size());
    if (text.compare(pos, 3, "---") == 0)
      fail(fileName, line, "one document per file: a second one starts here");
    // Quotes the character only if it is printable, so that a control character or a part of a
    // longer one does not end up in the message.
    std::string what = pos < text.size() && std::isgraph(uint8_t(text[pos]))
                           ? "unexpected " + inQuotes(text.substr(pos, 1))
                           : "unexpected text";
    fail(fileName, line, "YAML: " + what);
  } catch (const YAML::DeepRecursion& e) {
    // This handler has to stand before the general one, as DeepRecursion derives from
    // YAML::Exception and would otherwise be caught there.
    fail(fileName, e.mark.line >= 0 ? e.mark.line + 1 : 1, "YAML: nested too deeply");
  } catch (const YAML::Exception& e) {
    failYaml(text, fileName, e.mark.line >= 0 ? e.mark.line + 1 : 1, e.msg);
  }
}

}  // namespace

namespace {

// One file's definitions into the library, from its parsed tree.
ArtStats defineFile(const YamlTree& tree, const std::string& fileName, const std::string& baseDir) {
  std::error_code ec;
  // An empty baseDir means the current folder. The base is made absolute so that the drawing paths
  // built on it hold even if the current folder changes later.
  fs::path base = fs::absolute(baseDir.empty() ? fs::path(".") : fs::path(baseDir), ec);
  if (ec) base = baseDir;
  Reader reader(fileName, base.lexically_normal().string());
  ArtStats stats = reader.document(Yaml(&tree, tree.root));
  // Counts the file even when it is empty and defines nothing.
  stats.files = 1;
  return stats;
}

// A file read and parsed, or what went wrong on the way.
struct Parsed {
  YamlTree tree;
  // Carries a failure from the parsing thread to the one that called loadArt; an exception leaving
  // a thread's function would end the program.
  std::exception_ptr error;
};

// Touches neither the library nor the loader's state, only `out`, which is why several threads can
// run it at once. It lets no exception out.
void readAndParse(const fs::path& root, const std::string& name, Parsed& out) {
  try {
    // Binary mode keeps the bytes as they are in the file, with no line-end conversion on any
    // platform.
    std::ifstream in(root / name, std::ios::binary);
    if (!in) throw ArtLoadError(name + ": cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    readDocument(text.str(), name, out.tree);
  } catch (...) {
    out.error = std::current_exception();
  }
}

}  // namespace

// Defines one document given as text. With `resolve` false its placements stay queued, so that
// several texts may refer to each other before one resolveArt call links them.
ArtStats loadArtText(const std::string& text, const std::string& fileName,
                     const std::string& baseDir, bool resolve) {
  if (resolve) forgetStaleSites();  // loadArt does it once for all its files
  try {
    YamlTree tree;
    readDocument(text, fileName, tree);
    ArtStats stats = defineFile(tree, fileName, baseDir);
    if (resolve) resolveArt();
    return stats;
  } catch (...) {
    state().pending.clear();  // this set of files is broken; resolve nothing of it later
    throw;
  }
}

ArtStats loadArt(const std::string& artDir) {
  std::error_code ec;
  fs::path root = fs::absolute(artDir, ec).lexically_normal();
  if (ec || !fs::is_directory(root, ec))
    throw ArtLoadError(artDir + ": there is no art folder here");
  forgetStaleSites();
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->path().extension() == ".yaml" && it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) throw ArtLoadError(artDir + ": cannot list the art folder: " + ec.message());
  std::vector<std::string> names;
  // Relative names with forward slashes serve both for opening the file and in messages, which
  // therefore do not depend on where the art folder lies.
  for (auto& f : files) names.push_back(f.lexically_relative(root).generic_string());
  // Directory iteration has no fixed order. Sorting settles which of two definitions counts as the
  // second and which problem is reported first.
  std::sort(names.begin(), names.end());

  // Reading and parsing the files is most of the load and needs nothing of the library: it is
  // shared out between a few threads. Defining their symbols goes in the files' order, so the
  // first problem reported is the same whatever the threads did.
  std::vector<Parsed> parsed(names.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // next++ is atomic, so each index goes to exactly one thread, and a thread that is done with a
    // small file simply takes the next one.
    for (size_t i; (i = next++) < names.size();) readAndParse(root, names[i], parsed[i]);
  };
  std::vector<std::thread> helpers;
  // The number of threads including this one, hence the loop from 1. Ten files give 10 / 4 = 2, so
  // one helper; forty files on eight cores give 4, so three. Under eight files, or where
  // hardware_concurrency reports 0, no helper is started.
  size_t wanted = std::min<size_t>({names.size() / 4, std::thread::hardware_concurrency(), 4});
  try {
    for (size_t i = 1; i < wanted; ++i) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer threads where the system gives fewer: this one parses what is left.
  }
  work();
  // All helpers must have ended before `parsed` is read below, and a std::thread destroyed without
  // being joined would end the program.
  for (auto& t : helpers) t.join();

  ArtStats total;
  try {
    for (size_t i = 0; i < names.size(); ++i) {
      // Parse errors wait until their file's turn. If a.yaml has an unknown key and b.yaml does
      // not parse, a.yaml is reported, even if b.yaml failed earlier in time.
      if (parsed[i].error) std::rethrow_exception(parsed[i].error);
      ArtStats s = defineFile(parsed[i].tree, names[i], root.string());
      total.files += s.files;
      total.clips += s.clips;
      total.drawings += s.drawings;
      total.texts += s.texts;
    }
    // Only now are all files defined, so a clip can use a symbol from a file that sorts after its
    // own.
    resolveArt();
  } catch (...) {
    state().pending.clear();
    throw;
  }
  return total;
}

}  // namespace engine
