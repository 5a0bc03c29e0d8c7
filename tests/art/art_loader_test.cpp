// The art loader: what a good document builds, how each broken one is reported, and loading the
// whole library from its folder.

#include "engine/art_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/clip.h"
#include "engine/drawables.h"
#include "engine/library.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The tests share one library(), and defining a symbol twice is an error, so it is emptied before
// and after each test. A leftover `d` or `A` would otherwise stop the next document that defines
// the same name.
class ArtTest : public ::testing::Test {
 protected:
  void SetUp() override { library().clear(); }
  void TearDown() override { library().clear(); }
};

// Names of the timeline children of `clip`, bottom first; unnamed ones show as "*".
std::string childNames(const Clip& clip) {
  std::string s;
  for (auto& c : clip.children()) {
    // rfind with start 0 can match only at the beginning, so this is a prefix test. A child
    // without a name gets one that starts with "instance", and folding it to "*" keeps the
    // expected strings free of the rest. A child named "instance..." on purpose would show as "*"
    // too.
    bool unnamed = c->name().rfind("instance", 0) == 0;
    s += (s.empty() ? "" : " ") + (unnamed ? std::string("*") : c->name());
  }
  return s;
}

const char* kGood = R"(# every kind of symbol and placement
drawings:
  dot:  {svg: dot.svg, box: [-5, -5, 5, 5]}
  zone: {rect: [-50, -40, 50, 40]}
  sky:  {rect: [0, 0, 800, 480], colour: "#2E3A6780"}
  pear: {emoji: "🍐", box: [-30, -30, 30, 30], hit: [-20, -20, 20, 20]}
texts:
  clock: {size: 28, colour: "#5B4636", box: [-60, -18, 60, 18], align: centre, bold: false}
clips:
  Baby:
    frames: 10
    labels: {sob: 5, rest: 1}
    takes-presses: false
    children-take-presses: false
    children:
      - {symbol: sky}
      - {name: face, symbol: dot, frames: [1, 4], at: [10, 20], scale: [-1, 2], rotation: 90, alpha: 0.5}
      - {name: face, symbol: pear, frames: [5, 10]}
      - name: tear
        symbol: Tear
        frames: [5, 9]
        shown: false
        keys:
          - {frame: 5, at: [0, 0], scale: 2, tween: true}
          - {frame: 9, at: [40, -20], alpha: 0}
      - {name: txtTime, symbol: clock, text: "05:00", frames: 3}
      - {name: hit, symbol: zone}
  Tear:
    frames: 4
    plays: false
)";

TEST_F(ArtTest, GoodDocumentDefinesEverySymbol) {
  ArtStats s = loadArtText(kGood, "good.yaml", ART_TEST_FILES);
  EXPECT_EQ(s.files, 1);
  EXPECT_EQ(s.drawings, 4);
  EXPECT_EQ(s.texts, 1);
  EXPECT_EQ(s.clips, 2);

  const Drawing* dot = library().drawing("dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->kind, DrawingKind::Svg);
  EXPECT_EQ(dot->path, (fs::absolute(ART_TEST_FILES) / "dot.svg").lexically_normal().string());
  EXPECT_EQ(dot->image, (Box{-5, -5, 5, 5}));
  // `dot` gives no `hit`, so its hit box falls back to the picture's box. `pear` does give one,
  // smaller than its picture.
  EXPECT_EQ(dot->hit, dot->image);

  const Drawing* zone = library().drawing("zone");
  EXPECT_EQ(zone->kind, DrawingKind::Box);
  EXPECT_EQ(zone->colour, 0u);  // an invisible hit zone
  EXPECT_EQ(zone->hit, (Box{-50, -40, 50, 40}));
  EXPECT_EQ(library().drawing("sky")->colour, 0x2E3A6780u);

  const Drawing* pear = library().drawing("pear");
  EXPECT_EQ(pear->kind, DrawingKind::Emoji);
  EXPECT_EQ(pear->glyph, "🍐");
  EXPECT_EQ(pear->hit, (Box{-20, -20, 20, 20}));

  const TextStyle* clock = library().text("clock");
  EXPECT_EQ(clock->size, 28);
  // Six digits leave out the alpha and FF is filled in: #5B4636 becomes 0x5B4636FF. With eight
  // digits, as in `sky`, the last two are the alpha, 80.
  EXPECT_EQ(clock->colour, 0x5B4636FFu);
  EXPECT_EQ(clock->align, Align::Centre);
  EXPECT_FALSE(clock->bold);
  EXPECT_EQ(clock->box, (Box{-60, -18, 60, 18}));

  const ClipDef* baby = library().clip("Baby");
  EXPECT_EQ(baby->file, "good.yaml");
  EXPECT_EQ(baby->line, 10);
  ASSERT_EQ(baby->labels.size(), 2u);
  // The document writes sob first, so labels are not kept in written order: rest on frame 1 comes
  // before sob on frame 5.
  EXPECT_EQ(baby->labels[0].name, "rest");
  EXPECT_EQ(baby->labels[1].frame, 5);
  EXPECT_EQ(baby->placements[3].line, 19);
}

TEST_F(ArtTest, GoodDocumentBuildsItsTimeline) {
  loadArtText(kGood, "good.yaml", ART_TEST_FILES);
  auto baby = std::dynamic_pointer_cast<Clip>(library().build("Baby"));
  ASSERT_TRUE(baby);
  baby->stop();
  EXPECT_FALSE(baby->takesPresses());
  EXPECT_FALSE(baby->childrenTakePresses());
  // Frame 1 holds the sky, which has no name, the first face and hit. txtTime is on frame 3 alone,
  // and tear starts on 5.
  EXPECT_EQ(childNames(*baby), "* face hit");

  auto* face = dynamic_cast<Picture*>(&baby->child("face"));
  ASSERT_TRUE(face);
  EXPECT_EQ(face->drawing()->name, "dot");
  EXPECT_EQ(face->x(), 10);
  EXPECT_EQ(face->y(), 20);
  EXPECT_EQ(face->scaleX(), -1);
  EXPECT_EQ(face->scaleY(), 2);
  EXPECT_EQ(face->rotation(), 90);
  EXPECT_EQ(face->alpha(), 0.5);

  baby->stopAt(3);
  // `frames: 3` is a span of one frame. txtTime slots in beneath hit because depth follows the
  // order of the document, not the order in which children appear.
  EXPECT_EQ(childNames(*baby), "* face txtTime hit");
  EXPECT_EQ(&baby->child("face"), face);  // kept across frames
  EXPECT_EQ(baby->childAs<Text>("txtTime").text(), "05:00");

  baby->stopAt("sob");
  EXPECT_EQ(baby->frame(), 5);
  // On frame 5 the second `face` placement takes over from the first. tear is listed although its
  // placement hides it: a hidden child is still on the timeline and can be found by name.
  EXPECT_EQ(childNames(*baby), "* face tear hit");
  EXPECT_EQ(baby->childAs<Picture>("face").drawing()->name, "pear");
  Node& tear = baby->child("tear");
  EXPECT_EQ(tear.className(), "Tear");
  EXPECT_FALSE(tear.shown());
  EXPECT_FALSE(static_cast<Clip&>(tear).playing());

  // Halfway between the two keys; the second key keeps the first one's scale.
  baby->stopAt(7);
  // Frame 7 has no label of its own; the last one at or before it, sob on 5, still holds.
  EXPECT_EQ(baby->label(), "sob");
  EXPECT_EQ(&baby->child("tear"), &tear);
  // The way gone is (7 - 5) / (9 - 5) = 0.5, so x is halfway from 0 to 40 and y halfway from 0 to
  // -20. The first key gives no alpha and counts as 1, which makes 0.5 on the way to 0.
  EXPECT_DOUBLE_EQ(tear.x(), 20);
  EXPECT_DOUBLE_EQ(tear.y(), -10);
  EXPECT_DOUBLE_EQ(tear.alpha(), 0.5);
  EXPECT_DOUBLE_EQ(tear.scaleX(), 2);
  EXPECT_DOUBLE_EQ(tear.scaleY(), 2);

  baby->stopAt(10);
  EXPECT_EQ(childNames(*baby), "* face hit");
}

// A placement may use a symbol that a later document defines, once the set is resolved.
TEST_F(ArtTest, SymbolsResolveAcrossDocuments) {
  // The `false` puts off resolving. Without it this call would stop, as B is still unknown;
  // resolveArt() then has to run after the last document, before anything is built.
  loadArtText("clips:\n  A:\n    children:\n      - {name: b, symbol: B}\n", "a.yaml", "", false);
  loadArtText("clips:\n  B: {frames: 3}\n", "b.yaml", "", false);
  resolveArt();
  auto a = std::dynamic_pointer_cast<Clip>(library().build("A"));
  EXPECT_EQ(a->childAs<Clip>("b").frames(), 3);
}

// One row of the table: a document with a mistake and the exact message it must bring. `title`
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores, as gtest demands.
struct Broken {
  const char* title;
  const char* doc;              // loaded as bad.yaml
  const char* message;          // the whole of what()
  const char* other = nullptr;  // loaded before it as other.yaml, when given
};

const Broken kBroken[] = {
    {"UnknownKey", "clips:\n  A:\n    frame: 3\n",
     "bad.yaml:3: unknown key 'frame' in clip 'A' (known: frames, labels, children, "
     "takes-presses, children-take-presses, plays)"},
    {"UnknownSection", "clip:\n  A: {}\n",
     "bad.yaml:1: unknown key 'clip' in an art file (known: drawings, texts, clips)"},
    {"UnknownKeyInKeyFrame",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    children:\n"
     "      - symbol: d\n        keys:\n          - {frame: 1, tweem: true}\n",
     "bad.yaml:8: unknown key 'tweem' in a key frame (known: frame, at, scale, rotation, alpha, "
     "tween)"},
    {"KeyGivenTwice",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    children:\n"
     "      - symbol: d\n        symbol: d\n",
     "bad.yaml:7: key 'symbol' is given twice in a child"},
    {"TextForANumber", "clips:\n  A: {frames: many}\n",
     "bad.yaml:2: 'frames' must be a whole number, not 'many'"},
    {"QuotedNumber",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    children:\n"
     "      - {symbol: d, at: [1, \"2\"]}\n",
     "bad.yaml:6: 'at' must be [x, y], and '2' is not a number"},
    {"WrongBoolean", "clips:\n  A: {takes-presses: yes}\n",
     "bad.yaml:2: 'takes-presses' must be true or false, not 'yes'"},
    {"NoFrames", "clips:\n  A: {frames: 0}\n", "bad.yaml:2: 'frames' must be at least 1, not '0'"},
    {"MissingSymbol", "clips:\n  A:\n    children:\n      - name: x\n        symbol: nothing\n",
     "bad.yaml:5: unknown symbol 'nothing'"},
    {"ChildWithoutSymbol", "clips:\n  A:\n    children:\n      - {name: x}\n",
     "bad.yaml:4: a child needs a 'symbol'"},
    {"MissingFile", "drawings:\n  apple: {svg: level1/apple.svg, box: [-30, -30, 30, 30]}\n",
     "bad.yaml:2: missing drawing file 'level1/apple.svg'"},
    {"AbsoluteFile", "drawings:\n  apple: {png: /tmp/apple.png, box: [-30, -30, 30, 30]}\n",
     "bad.yaml:2: drawing files are named relative to the art folder, not '/tmp/apple.png'"},
    {"SpanOutsideClip",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    frames: 5\n    children:\n"
     "      - {symbol: d, frames: [2, 6]}\n",
     "bad.yaml:7: frames 2..6 go outside the clip's frames 1..5"},
    {"FrameBeforeClip",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    frames: 5\n    children:\n"
     "      - {symbol: d, frames: 0}\n",
     "bad.yaml:7: frame 0 is outside the clip's frames 1..5"},
    {"SpanEndsBeforeItStarts",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    frames: 5\n    children:\n"
     "      - {symbol: d, frames: [4, 2]}\n",
     "bad.yaml:7: 'frames' [4, 2] ends before it starts"},
    {"KeyOutsideSpan",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    frames: 10\n    children:\n"
     "      - symbol: d\n        frames: [2, 6]\n        keys:\n          - {frame: 2}\n"
     "          - {frame: 8}\n",
     "bad.yaml:11: key frame 8 is outside the child's frames 2..6"},
    {"FirstKeyLate",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    frames: 10\n    children:\n"
     "      - symbol: d\n        frames: [2, 6]\n        keys:\n          - {frame: 3}\n",
     "bad.yaml:10: the first key frame must be on the child's first frame, 2, not 3"},
    {"KeysGoBack",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    frames: 10\n    children:\n"
     "      - symbol: d\n        keys:\n          - {frame: 1}\n          - {frame: 5}\n"
     "          - {frame: 4}\n",
     "bad.yaml:11: key frames must go forward: 4 comes after 5"},
    {"TransformBesideKeys",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    children:\n"
     "      - symbol: d\n        at: [1, 1]\n        keys: [{frame: 1}]\n",
     "bad.yaml:7: 'at' cannot go with 'keys': put it in the first key frame"},
    {"AlphaAboveOne",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    children:\n"
     "      - {symbol: d, alpha: 1.5}\n",
     "bad.yaml:6: 'alpha' must be between 0 and 1, not '1.5'"},
    {"LabelOutsideClip", "clips:\n  A:\n    frames: 5\n    labels: {rest: 1, end: 9}\n",
     "bad.yaml:4: label 'end' is on frame 9, outside the clip's frames 1..5"},
    {"LabelOnTwoFrames", "clips:\n  A:\n    frames: 5\n    labels:\n      sob: 2\n      sob: 4\n",
     "bad.yaml:6: label 'sob' is on two frames (first at line 5)"},
    {"TwoLabelsOnOneFrame",
     "clips:\n  A:\n    frames: 5\n    labels:\n      sob: 2\n      cry: 2\n",
     "bad.yaml:6: labels 'sob' and 'cry' are both on frame 2"},
    {"NameTwiceOnAFrame",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    frames: 10\n    children:\n"
     "      - {name: tear, symbol: d, frames: [1, 5]}\n"
     "      - {name: tear, symbol: d, frames: [5, 10]}\n",
     "bad.yaml:8: two children named 'tear' on frame 5 (the other one at line 7)"},
    {"SymbolTwiceInOneFile", "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  d: {}\n",
     "bad.yaml:4: symbol 'd' is defined twice (first at bad.yaml:2)"},
    {"SymbolTwiceInTwoFiles", "clips:\n  clock: {}\n",
     "bad.yaml:2: symbol 'clock' is defined twice (first at other.yaml:2)",
     "texts:\n  clock: {box: [0, 0, 10, 10]}\n"},
    {"ColourNotHex", "drawings:\n  d: {rect: [0, 0, 10, 10], colour: \"#12345\"}\n",
     "bad.yaml:2: 'colour' must be #RRGGBB or #RRGGBBAA, not '#12345'"},
    {"ColourUnquoted", "drawings:\n  d:\n    rect: [0, 0, 10, 10]\n    colour: #FF0000\n",
     "bad.yaml:4: 'colour' must be #RRGGBB or #RRGGBBAA, not nothing (quote it: an unquoted # "
     "starts a comment)"},
    {"BoxInsideOut", "drawings:\n  d: {rect: [10, 0, 0, 10]}\n",
     "bad.yaml:2: 'rect' must have left <= right and top <= bottom"},
    {"RectWithBox", "drawings:\n  d: {rect: [0, 0, 10, 10], box: [0, 0, 10, 10]}\n",
     "bad.yaml:2: a rect is its own box: drawing 'd' takes no 'box'"},
    {"TwoKinds", "drawings:\n  d: {svg: dot.svg, emoji: \"🍎\", box: [0, 0, 10, 10]}\n",
     "bad.yaml:2: drawing 'd' has both 'svg' and 'emoji'"},
    {"PictureWithoutBox", "drawings:\n  d: {svg: dot.svg}\n",
     "bad.yaml:2: drawing 'd' needs a 'box' [left, top, right, bottom]"},
    {"TextOnAClip", "clips:\n  B: {}\n  A:\n    children:\n      - {symbol: B, text: hello}\n",
     "bad.yaml:5: 'text' is only for text symbols, and 'B' is a clip"},
    {"ClipInsideItself",
     "clips:\n  A:\n    children:\n      - {symbol: B}\n  B:\n    children:\n      - {symbol: A}\n",
     "bad.yaml:7: clip 'A' contains itself: A > B > A"},
    // The bracket left open is where the slip is, not the end of the file that yaml-cpp names.
    {"YamlUnclosedBrace", "clips:\n  A: {frames: 2\n  B: {}\n\n",
     "bad.yaml:2: YAML: this '{' is never closed (end of map flow not found)"},
    {"YamlUnclosedBracket",
     "drawings:\n  d:\n    rect: [0, 0, 10, 10\n    colour: \"#000000\"  # [ in a comment\n\n",
     "bad.yaml:3: YAML: this '[' is never closed (end of sequence flow not found)"},
    {"YamlUnclosedBraceAfterAnApostrophe",
     "texts:\n  t: {box: [0, 0, 1, 1]}\nclips:\n  A:\n    children:\n"
     "      - {symbol: t, text: Pimsy's\n  B: {}\n",
     "bad.yaml:6: YAML: this '{' is never closed (end of map flow not found)"},
    {"YamlUnclosedQuote", "clips:\n  A: {frames: \"2}\n  B: {}\n  C: {}\n",
     "bad.yaml:2: YAML: this quote is never closed (end of map flow not found)"},
    {"YamlMissingColon", "clips:\n  A\n    frames: 2\n  B: {}\n",
     "bad.yaml:2: YAML: a ':' may be missing at the end of this line (illegal map value on line "
     "3)"},
    {"YamlTabIndent", "clips:\n\tA: {}\n",
     "bad.yaml:2: YAML: illegal map value (this line is indented with a tab; YAML takes spaces)"},
    {"DrawingOutOfTheFolder", "drawings:\n  d: {svg: ../files/dot.svg, box: [0, 0, 1, 1]}\n",
     "bad.yaml:2: drawing files lie inside the art folder, and '../files/dot.svg' leads out of it"},
    {"DrawingOutOfTheFolderOnAWalk",
     "drawings:\n  d: {svg: \"sub/../../dot.svg\", box: [0, 0, 1, 1]}\n",
     "bad.yaml:2: drawing files lie inside the art folder, and 'sub/../../dot.svg' leads out of "
     "it"},
    {"TooManyFrames", "clips:\n  A: {frames: 2000000000}\n",
     "bad.yaml:2: 'frames' must be at most 10000, not 2000000000"},
    {"FramesBeyondAWholeNumber", "clips:\n  A: {frames: 99999999999}\n",
     "bad.yaml:2: 'frames' must be a whole number, not '99999999999'"},
    {"HugePosition",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    children:\n"
     "      - {symbol: d, at: [1e300, 0]}\n",
     "bad.yaml:6: 'at' must lie within -100000..100000, not 1e+300"},
    {"HugeScale",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    children:\n"
     "      - {symbol: d, scale: [1, -1e9]}\n",
     "bad.yaml:6: 'scale' must lie within -100..100, not -1e+09"},
    {"HugeRotation",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    children:\n"
     "      - symbol: d\n        keys:\n          - {frame: 1, rotation: 1e20}\n",
     "bad.yaml:8: 'rotation' must lie within -36000..36000, not 1e+20"},
    {"HugeBox", "drawings:\n  d: {rect: [-1e308, 0, 10, 10]}\n",
     "bad.yaml:2: 'rect' must lie within -100000..100000, not -1e+308"},
    {"HugeTextSize", "texts:\n  t: {size: 5000, box: [0, 0, 10, 10]}\n",
     "bad.yaml:2: 'size' must be at most 1000, not 5000"},
    // Each scale is allowed; together they carry a 100-pixel box 1.4 million pixels out.
    {"NestedScales",
     "drawings:\n  d: {rect: [0, 0, 100, 100]}\nclips:\n  Inner:\n    children:\n"
     "      - {symbol: d, scale: 60}\n  Outer:\n    children:\n      - {symbol: Inner, scale: "
     "60}\n",
     "bad.yaml:9: clip 'Outer' reaches too far: with the positions and scales of what it holds it "
     "spans 1.44e+06 pixels (at most 1e+06)"},
    {"SymbolNameNotUtf8", "clips:\n  \"A\xC3\x28\": {}\n", "bad.yaml:2: 'name' is not valid UTF-8"},
    {"SymbolNameOverlongUtf8", "clips:\n  \"A\xC0\xAF\": {}\n",
     "bad.yaml:2: 'name' is not valid UTF-8"},
    {"SymbolNameWithAControl", "clips:\n  \"A\\tB\": {}\n",
     "bad.yaml:2: 'name' must not hold control characters"},
    {"InstanceNameWithAControl",
     "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n  A:\n    children:\n"
     "      - {name: \"a\\u0007\", symbol: d}\n",
     "bad.yaml:6: 'name' must not hold control characters"},
    {"TwoDocuments", "clips:\n  A: {}\n---\nclips:\n  B: {}\n",
     "bad.yaml:3: one document per file: a second one starts here"},
    // yaml-cpp hands this comma back for ever; it must come out as a message, not a hang.
    {"StrayComma", "\"x\",\n", "bad.yaml:1: YAML: unexpected ','"},
};

// gtest finds this overload through the type of its argument, so it must stay in the namespace of
// Broken. Without it a failing row would be printed as raw bytes.
void PrintTo(const Broken& b, std::ostream* os) {
  *os << b.title;
}

// The base is TestWithParam and not ArtTest, so the clearing done there does not apply. The
// library is cleared here and at the start of the test body instead, since a load that throws may
// leave symbols behind.
class BrokenArt : public ::testing::TestWithParam<Broken> {
 protected:
  void TearDown() override { library().clear(); }
};

TEST_P(BrokenArt, StopsWithFileLineAndFault) {
  library().clear();
  const Broken& b = GetParam();
  try {
    // `other` is loaded unresolved, so its symbols just wait in the library. An error from it
    // would be compared with `message` too and fail the row. The next call does resolve, which
    // brings out mistakes that show only across symbols, such as a clip inside itself.
    if (b.other) loadArtText(b.other, "other.yaml", ART_TEST_FILES, false);
    loadArtText(b.doc, "bad.yaml", ART_TEST_FILES);
    ADD_FAILURE() << "loaded without an error";
  } catch (const ArtLoadError& e) {
    EXPECT_EQ(std::string(e.what()), b.message);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenArt, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.title); });

// yaml-cpp's parser recurses; it gives up at a depth well within the stack.
TEST_F(ArtTest, DeepNestingIsAMessageNotACrash) {
  try {
    loadArtText("clips: " + std::string(100000, '['), "bad.yaml", "");
    FAIL() << "loaded without an error";
  } catch (const ArtLoadError& e) {
    EXPECT_STREQ(e.what(), "bad.yaml:1: YAML: nested too deeply");
  }
}

// A folder of art files in a fresh temporary directory.
class ArtFolder : public ArtTest {
 protected:
  void SetUp() override {
    ArtTest::SetUp();
    // The test's name keeps tests that run at the same time in separate processes out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("art_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // gtest's seed is 0 unless the tests are shuffled, so a later run can get the same path. What
    // an aborted run left there must go, or its files would be loaded as well.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    ArtTest::TearDown();
  }
  // Parent folders are made on the way, including `dir` itself after a test has removed it. The
  // stream is a temporary, closed at the end of the statement, so the text is written out before
  // loadArt reads it. An existing file is replaced, not extended.
  void write(const std::string& relative, const std::string& text) {
    fs::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative) << text;
  }
  fs::path dir;
};

TEST_F(ArtFolder, LoadsEveryYamlFileBelowIt) {
  // a.yaml uses what sub/b.yaml defines later, and sub/b.yaml's drawing lies in pics/.
  write("a.yaml", "clips:\n  A:\n    children:\n      - {name: pic, symbol: pic}\n");
  // Drawing paths start at the art folder, not at the folder of the file that names them:
  // pics/p.svg is looked up beside a.yaml, not below sub/.
  write("sub/b.yaml", "drawings:\n  pic: {svg: pics/p.svg, box: [0, 0, 1, 1]}\n");
  write("pics/p.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  // Passed over by its extension; reading it would make `files` 3 instead of 2.
  write("notes.txt", "clips: this is not art");
  ArtStats s = loadArt(dir.string());
  EXPECT_EQ(s.files, 2);
  EXPECT_EQ(s.clips, 1);
  EXPECT_EQ(s.drawings, 1);
  EXPECT_EQ(library().drawing("pic")->path, (dir / "pics/p.svg").string());
  auto a = std::dynamic_pointer_cast<Clip>(library().build("A"));
  EXPECT_EQ(a->childAs<Picture>("pic").drawing()->name, "pic");
}

TEST_F(ArtFolder, NamesTheFileRelativeToTheFolder) {
  write("a.yaml", "clips:\n  A: {}\n");
  write("sub/b.yaml", "clips:\n  B: {}\n  A: {}\n");
  try {
    loadArt(dir.string());
    FAIL() << "loaded without an error";
  } catch (const ArtLoadError& e) {
    EXPECT_STREQ(e.what(), "sub/b.yaml:3: symbol 'A' is defined twice (first at a.yaml:2)");
  }
}

TEST_F(ArtFolder, ReportsAnUnknownSymbolAtItsFile) {
  write("a.yaml", "clips:\n  A: {}\n");
  write("b.yaml", "clips:\n  B:\n    children:\n      - {symbol: C}\n");
  try {
    loadArt(dir.string());
    FAIL() << "loaded without an error";
  } catch (const ArtLoadError& e) {
    EXPECT_STREQ(e.what(), "b.yaml:4: unknown symbol 'C'");
  }
}

// Files are parsed side by side, but the problem reported is always the first in the files'
// order, whichever kind it is and wherever the threads were.
TEST_F(ArtFolder, ReportsTheFirstBrokenFileInTheFilesOrder) {
  struct Case {
    const char* first;   // file names: the first broken one ...
    const char* second;  // ... and a later one
    const char* expected;
  };
  // This one fails while parsing, as the bracket never closes. The next is well-formed YAML and
  // fails only when the clip is defined, since `frames` must be at least 1.
  const char* parseError = "clips: [\n";
  const char* defineError = "clips:\n  X: {frames: -1}\n";
  // k.first receives the parse error and k.second the definition error, whichever file comes
  // earlier. In the second case the parse error is in c09 and the definition error in c03; a
  // loader that reported parse errors before defining anything would name c09 there.
  for (auto k :
       {Case{"c03.yaml", "c09.yaml", "c03.yaml:"}, Case{"c09.yaml", "c03.yaml", "c03.yaml:"}}) {
    fs::remove_all(dir);
    for (int i = 0; i < 12; ++i) {
      char name[16];
      // Two digits make the order of the names the order of the numbers: c09 comes before c10.
      std::snprintf(name, sizeof name, "c%02d.yaml", i);
      write(name, "clips:\n  C" + std::to_string(i) + ": {}\n");
    }
    write(k.first, parseError);
    write(k.second, defineError);
    try {
      loadArt(dir.string());
      FAIL() << "loaded without an error";
    } catch (const ArtLoadError& e) {
      // Only the file name is compared, since line and wording differ between the two kinds of
      // error. rfind gives 0 when the message starts with it.
      EXPECT_EQ(std::string(e.what()).rfind(k.expected, 0), 0u) << e.what();
    }
    // A failed load may already have defined the clips of earlier files. The next round defines
    // C0, C1 and so on again, which would be reported as defined twice.
    library().clear();
  }
}

// Timing means something only in an optimised build without sanitizers.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ART_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// Clang answers through __has_feature, GCC through this macro. The two conditions above are nested
// because a compiler without __has_feature could not read the call even behind `&&`. Defining the
// macro twice with the same value is allowed.
#define ART_SANITIZED 1
#endif

// The library grows to a few thousand placements and loads at every start of the program.
TEST_F(ArtFolder, LoadsThousandsOfPlacementsQuickly) {
#if !defined(__OPTIMIZE__) || defined(ART_SANITIZED)
  GTEST_SKIP() << "timed in optimised builds only";
#endif
  std::string text = "drawings:\n  d: {rect: [0, 0, 10, 10]}\nclips:\n";
  // 60 clips with 50 children each make 3000 placements and 6000 key frames. The children of a
  // clip all last from frame 1 to 50, so they need different names, p0 to p49; a shared one would
  // be an error.
  for (int c = 0; c < 60; ++c) {
    text += "  C" + std::to_string(c) + ":\n    frames: 50\n    children:\n";
    for (int p = 0; p < 50; ++p)
      text += "      - name: p" + std::to_string(p) +
              "\n        symbol: d\n        keys:\n          - {frame: 1, at: [0, 0], tween: true}"
              "\n          - {frame: 50, at: [10, 5], alpha: 0}\n";
  }
  write("big.yaml", text);
  // The clock starts after the file is written, so the time covers loading but not making the
  // text. steady_clock does not jump when the system time is set.
  auto start = std::chrono::steady_clock::now();
  ArtStats s = loadArt(dir.string());
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  start)
                .count();
  EXPECT_EQ(s.clips, 60);
  EXPECT_EQ(library().clip("C59")->placements.size(), 50u);
  EXPECT_LT(ms, 1000) << "3000 placements took " << ms << " ms";
}

// Every art file of the game, as the program loads it at start.
TEST_F(ArtTest, TheWholeLibraryLoads) {
  ArtStats s;
  try {
    // The real art is read here, so a mistake in an art file fails this test, with its file and
    // line in the output. FAIL also returns, so nothing below runs on a half-filled library.
    s = loadArt(VELMORA_ART_DIR);
  } catch (const ArtLoadError& e) {
    FAIL() << e.what();
  }
  EXPECT_GE(s.files, 1);
  // The demo scene stands in for the game until its art exists.
  auto scene = std::dynamic_pointer_cast<Clip>(library().build("Demo_scene"));
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->childAs<Text>("txtTime").text(), "05:00");
  auto& baby = scene->childAs<Clip>("baby");
  baby.stopAt("happy");
  EXPECT_EQ(baby.childAs<Picture>("face").drawing()->name, "demo_baby_happy");
}

}  // namespace
