// The checks the program runs on the art at start beyond the loader's: the pictures and sounds
// must decode, and the library must hold what the screens' and levels' tables ask for. Broken
// copies of the real library each stop the check with one message naming file and line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/art_loader.h"
#include "engine/art_needs.h"
#include "engine/library.h"
#include "platform/sdl/art_files.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty one. Where that
// difference matters the caller asserts first, with fs::exists or with a check that the text is
// not empty.
std::string readAll(const fs::path& p) {
  // Binary, because the sounds go through here too and the tests cut and alter them by byte count.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole content. The parent folder must already exist, since opening a stream creates
// none. The stream is a temporary that closes at the end of the statement, so the new content is
// on disk before the next line reads it.
void writeAll(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// The line of `file` (relative to `dir`) that first holds `text`; 0 when none does.
int lineOf(const fs::path& dir, const std::string& file, const std::string& text) {
  std::istringstream in(readAll(dir / file));
  std::string line;
  // Lines count from 1, which leaves 0 free for "not found". getline drops the newline, so a
  // `text` that spans two lines is never found.
  for (int n = 1; std::getline(in, line); ++n)
    if (line.find(text) != std::string::npos) return n;
  return 0;
}

// What loadCheckedArt says about a folder; empty when it passes.
std::string checkFolder(const fs::path& dir) {
  // The library is one object shared by the whole process. Clearing it first keeps the symbols of
  // an earlier folder out of this check. It stays filled afterwards, and the tests clear it
  // themselves.
  library().clear();
  try {
    // Only ArtLoadError counts as a finding. An exception of another type leaves this function and
    // fails the test that called it.
    platform::loadCheckedArt(dir.string());
  } catch (const ArtLoadError& e) {
    return e.what();
  }
  return "";
}

TEST(ArtChecks, TheGamesArtMeetsEveryTable) {
  // The broken copies below rest on this: they compare the whole text of the check, so the
  // unbroken art must bring no message of its own.
  EXPECT_EQ(checkFolder(VELMORA_ART_DIR), "");
  // With few or no tables the check above would pass while asking for little, hence a lower bound
  // on their number.
  EXPECT_GE(ArtNeeds::all().size(), 4u) << "the host's, the frame's and the levels' tables";
  library().clear();
}

// One way of breaking a copy of the real library, and the one message it must bring. The message
// is `where`:LINE: `message`, LINE being the line of `where` that holds `at` (so the cases follow
// the art as it changes).
struct Breakage {
  // Serves as the test's name and as part of its temporary folder's name, so it must be unique in
  // the table and hold only letters, digits and underscores, as GoogleTest requires.
  const char* title;
  const char* file;  // the file changed, relative to the art folder
  // Truncate keeps the first half of the file and uses neither `from` nor `to`.
  enum Edit { Replace, Truncate, Write } edit;
  std::string from, to;  // Replace: the text and its replacement; Write: the new content in `to`
  // Often not the file that was changed: a broken drawing is reported at the YAML line that names
  // it, and a broken sound at its line in the manifest.
  const char* where;
  // Looked up in the copy after the edit, first match wins. It may therefore be text the edit
  // itself put in, as in SoundMissing. The indent and the colon in "  baby_head:" aim at the place
  // where the name is defined, not at a use of it.
  const char* at;
  // AStrayCopy's message ends in three dots of its own, so it too is compared only up to "named
  // D".
  std::string message;  // the message after FILE:LINE:, or its start when it ends in "..."
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Breakage. Without it a failing case would be printed as raw bytes.
void PrintTo(const Breakage& b, std::ostream* os) {
  *os << b.title;
}

// Each edit is meant to cause one fault only. TooFewFrames takes out the third frame together with
// the child placed on it. ANewInstanceOnAFrame splits the banana into frames 1 to 4 and 5 to 8, so
// that one is present on all 8 frames and only its identity changes. A string built from a literal
// ends at the first zero byte, so SvgNotSvg writes seven bytes.
const Breakage kBreakages[] = {
    {"InstanceTheCodeDrives", "level1/first_half.yaml", Breakage::Replace,
     "      - {name: btnPause, symbol: Mc_pausebuttoncopy11_180, at: [44, 44]}\n", "",
     "level1/first_half.yaml", "  Step1_Velmora:",
     "clip 'Step1_Velmora' has no child 'btnPause' on frame 1, which level 1 needs"},
    {"LabelTheCodeGoesTo", "level1/shared.yaml", Breakage::Replace, "bathroom1: 15",
     "bathroom2: 15", "level1/shared.yaml", "  pointing_hand_level1:",
     "clip 'pointing_hand_level1' has no label 'bathroom1', which level 1 needs"},
    {"TooFewFrames", "frame/level_ui.yaml", Breakage::Replace,
     "    frames: 3\n    children:\n      - {symbol: frame_button_next, frames: 1}\n"
     "      - {symbol: frame_button_next_pressed, frames: 2}\n"
     "      - {symbol: frame_button_next, frames: 3}\n",
     "    frames: 2\n    children:\n      - {symbol: frame_button_next, frames: 1}\n"
     "      - {symbol: frame_button_next_pressed, frames: 2}\n",
     "frame/level_ui.yaml", "  levelupbtn_189:",
     "clip 'levelupbtn_189' has 2 frames, and the game frame needs at least 3"},
    {"SymbolOfAnInstance", "level2/scene.yaml", Breakage::Replace,
     "{name: heating_pad, symbol: warmpad_317,", "{name: heating_pad, symbol: lipsicon_411,",
     "level2/scene.yaml", "  Step2_Velmora:",
     "Step2_Velmora.heating_pad is 'lipsicon_411', not 'warmpad_317', and level 2 needs it"},
    {"SvgNotSvg", "level1/svg/baby_head.svg", Breakage::Write, "", "GIF89a\x01\x00",
     "level1/baby_parts.yaml",
     "  baby_head:", "drawing file 'level1/svg/baby_head.svg' is no SVG: text before any element"},
    {"SvgOfAnotherKind", "level1/svg/baby_head.svg", Breakage::Write, "",
     "<?xml version=\"1.0\"?>\n<html><body/></html>\n", "level1/baby_parts.yaml", "  baby_head:",
     "drawing file 'level1/svg/baby_head.svg' is no SVG: its root element is <html>, not <svg>"},
    {"SvgCutShort", "level1/svg/baby_head.svg", Breakage::Truncate, "", "",
     "level1/baby_parts.yaml",
     "  baby_head:", "drawing file 'level1/svg/baby_head.svg' is no SVG: it ends ..."},
    {"SoundCutShort", "sounds/ClickSound_Velmora.ogg", Breakage::Truncate, "", "",
     "sounds/manifest.txt", "ClickSound_Velmora ",
     "sound file 'sounds/ClickSound_Velmora.ogg' does not play: it is cut short (a page breaks "
     "off)"},
    {"SoundEmpty", "sounds/ClickSound_Velmora.ogg", Breakage::Write, "", "", "sounds/manifest.txt",
     "ClickSound_Velmora ",
     "sound file 'sounds/ClickSound_Velmora.ogg' does not play: the file is empty"},
    {"SoundOfNoKind", "sounds/ClickSound_Velmora.ogg", Breakage::Write, "", "ID3\x03 not audio",
     "sounds/manifest.txt", "ClickSound_Velmora ",
     "sound file 'sounds/ClickSound_Velmora.ogg' does not play: neither Ogg Vorbis nor WAV"},
    {"SoundMissing", "sounds/manifest.txt", Breakage::Replace, "ClickSound_Velmora 200",
     "ClickSound_Velmora 200\nNoSuchSound_Velmora 100", "sounds/manifest.txt",
     "NoSuchSound_Velmora", "missing sound file 'sounds/NoSuchSound_Velmora.ogg'"},
    {"SoundOutOfTheFolder", "sounds/manifest.txt", Breakage::Replace, "ClickSound_Velmora 200",
     "ClickSound_Velmora 200\n../sounds/ClickSound_Velmora 200", "sounds/manifest.txt",
     "../sounds/", "sound '../sounds/ClickSound_Velmora' must be a name, not a path"},
    {"PathOutOfTheFolder", "level1/baby_parts.yaml", Breakage::Replace,
     "{svg: level1/svg/baby_head.svg,", "{svg: ../art/level1/svg/baby_head.svg,",
     "level1/baby_parts.yaml", "  baby_head:",
     "drawing files lie inside the art folder, and '../art/level1/svg/baby_head.svg' leads out "
     "of it"},
    {"HugePosition", "level1/first_half.yaml", Breakage::Replace,
     "{name: btnPause, symbol: Mc_pausebuttoncopy11_180, at: [44, 44]}",
     "{name: btnPause, symbol: Mc_pausebuttoncopy11_180, at: [44, 4.4e12]}",
     "level1/first_half.yaml", "{name: btnPause,",
     "'at' must lie within -100000..100000, not 4.4e+12"},
    {"ANewInstanceOnAFrame", "level4/props.yaml", Breakage::Replace,
     "      - {name: banana, symbol: trolley_banana_l4, at: [536.4, 317.15]}\n",
     "      - {name: banana, symbol: trolley_banana_l4, at: [536.4, 317.15], frames: [1, 4]}\n"
     "      - {name: banana, symbol: trolley_banana_l4, at: [536.4, 317.15], frames: [5, 8]}\n",
     "level4/props.yaml", "  trolly_l4:",
     "clip 'trolly_l4' builds a new 'banana' on the way through its 8 frames, and level 4 keeps "
     "one across them (one placement through all frames)"},
    {"AStrayCopy", "level4/scene.yaml", Breakage::Replace,
     "      - {name: Dpillow, symbol: copy_pillow_l4, at: [-700, 240]}\n",
     "      - {name: Dpillow, symbol: copy_pillow_l4, at: [-700, 240]}\n"
     "      - {name: Dpillow2, symbol: copy_pillow_l4, at: [-700, 240]}\n",
     "level4/scene.yaml", "  Step4_Velmora:",
     "clip 'Step4_Velmora' has a child 'Dpillow2' on frame 1, and level 4 knows no child of that "
     "name among those named D..."},
};

// Gives each row of the table a full copy of the art to break, so the real folder is only read and
// no case sees the damage of another.
class BrokenCopy : public ::testing::TestWithParam<Breakage> {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time apart, and the title does so
    // for the cases within one process.
    dir = fs::temp_directory_path() /
          ("art_checks_" + std::to_string(::getpid()) + "_" + GetParam().title);
    // A run that was killed may have left a folder of this name, and fs::copy reports an error for
    // files that already exist. Removing a folder that is not there is no error.
    fs::remove_all(dir);
    fs::copy(VELMORA_ART_DIR, dir, fs::copy_options::recursive);
  }
  void TearDown() override {
    // TearDown also runs when an ASSERT has ended the test body early, so the copy goes away and
    // the library is emptied in that case too.
    fs::remove_all(dir);
    library().clear();
  }
  fs::path dir;
};

TEST_P(BrokenCopy, StopsWithOneMessageNamingFileAndLine) {
  const Breakage& b = GetParam();
  fs::path file = dir / b.file;
  // Without this a Write case with a misspelt path would create a new file and break nothing.
  ASSERT_TRUE(fs::exists(file)) << b.file;
  std::string text = readAll(file);
  switch (b.edit) {
    case Breakage::Replace: {
      // Only the first occurrence is changed. When the art no longer holds the text the case fails
      // here, with the reason, rather than later for want of a message.
      auto at = text.find(b.from);
      ASSERT_NE(at, std::string::npos) << b.file << " no longer holds: " << b.from;
      text.replace(at, b.from.size(), b.to);
      break;
    }
    case Breakage::Truncate:
      text.resize(text.size() / 2);
      break;
    case Breakage::Write:
      text = b.to;
      break;
  }
  // The edit must be on disk before lineOf runs, because it can add or remove lines above the one
  // the message names.
  writeAll(file, text);
  int line = lineOf(dir, b.where, b.at);
  // A 0 from lineOf would otherwise go into the expected text as "FILE:0: ".
  ASSERT_GT(line, 0) << b.where << " holds no " << b.at;
  std::string prefix = std::string(b.where) + ":" + std::to_string(line) + ": ";
  std::string got = checkFolder(dir);
  // A message that ends in dots is compared by its start. For SvgCutShort `want` stops after "it
  // ends ", since what follows depends on where half of the drawing happens to fall.
  bool partial = b.message.size() > 3 && b.message.ends_with("...");
  std::string want = prefix + (partial ? b.message.substr(0, b.message.size() - 3) : b.message);
  // substr stops at the end of a shorter `got`, so too short a message shows up as a mismatch and
  // not as an exception.
  if (partial)
    EXPECT_EQ(got.substr(0, want.size()), want) << got;
  else
    EXPECT_EQ(got, want);
  // Messages are separated by newlines. A comparison by the start alone would not notice a second
  // one, so it is ruled out here.
  EXPECT_EQ(got.find('\n'), std::string::npos) << "one message only: " << got;
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenCopy, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) { return std::string(info.param.title); });

// Every problem is named, not only the first.
TEST(ArtChecks, EveryMissingPieceHasItsOwnLine) {
  fs::path dir = fs::temp_directory_path() / ("art_checks_" + std::to_string(::getpid()) + "_all");
  fs::remove_all(dir);
  fs::copy(VELMORA_ART_DIR, dir, fs::copy_options::recursive);
  std::string text = readAll(dir / "level1/first_half.yaml");
  for (std::string name : {"{name: btnPause,", "{name: hitNuts,"}) {
    // The list marker in front ties the match to the line that places the instance.
    auto at = text.find("      - " + name);
    ASSERT_NE(at, std::string::npos) << name;
    // Erases up to and including the newline. On a last line without one, find returns npos, npos
    // + 1 wraps to 0, and the resulting huge count is cut off at the end of the text.
    text.erase(at, text.find('\n', at) + 1 - at);
  }
  writeAll(dir / "level1/first_half.yaml", text);
  std::string got = checkFolder(dir);
  // The folder can go before the expectations, since `got` holds all they look at.
  fs::remove_all(dir);
  library().clear();
  EXPECT_NE(got.find("has no child 'btnPause'"), std::string::npos) << got;
  // The newline in front shows that a message after the first starts on a line of its own, with
  // its own file name.
  EXPECT_NE(got.find("\nlevel1/first_half.yaml:"), std::string::npos) << got;
  EXPECT_NE(got.find("has no child 'hitNuts'"), std::string::npos) << got;
}

// Every broken file has a line of its own, as the tables' problems do: the drawings in the
// library's order, then the sounds in the manifest's (however the threads that check them run),
// then what the tables find.
TEST(ArtChecks, EveryBrokenFileHasItsOwnLineInTheArtsOrder) {
  // The copy gets five faults at once, among them drawings, sounds and a table's need, to pin the
  // order in which they are reported.
  fs::path dir =
      fs::temp_directory_path() / ("art_checks_" + std::to_string(::getpid()) + "_files");
  fs::remove_all(dir);
  fs::copy(VELMORA_ART_DIR, dir, fs::copy_options::recursive);
  writeAll(dir / "level1/svg/baby_head.svg", "GIF89a");
  std::string click = readAll(dir / "sounds/ClickSound_Velmora.ogg");
  writeAll(dir / "sounds/ClickSound_Velmora.ogg", click.substr(0, click.size() / 2));
  // Broken after ClickSound here but expected before it, because the manifest's order counts.
  writeAll(dir / "sounds/BallSound_Velmora.ogg", "");
  std::string level = readAll(dir / "level1/first_half.yaml");
  auto at = level.find("      - {name: btnPause,");
  ASSERT_NE(at, std::string::npos);
  level.erase(at, level.find('\n', at) + 1 - at);
  writeAll(dir / "level1/first_half.yaml", level);
  // Reads the copy each time it is called, so it belongs after the last edit and before the folder
  // is removed. Later on, lineOf would return 0 for every file.
  auto where = [&](const char* file, const char* text) {
    return std::string(file) + ":" + std::to_string(lineOf(dir, file, text)) + ": ";
  };
  // The problems are joined by newlines with none at the end. The whole text is compared, so an
  // extra, missing or misplaced message fails the test.
  const std::string want =
      where("level1/baby_parts.yaml", "  baby_head:") +
      "drawing file 'level1/svg/baby_head.svg' is no SVG: text before any element\n" +
      where("sounds/manifest.txt", "BallSound_Velmora ") +
      "sound file 'sounds/BallSound_Velmora.ogg' does not play: the file is empty\n" +
      where("sounds/manifest.txt", "ClickSound_Velmora ") +
      "sound file 'sounds/ClickSound_Velmora.ogg' does not play: it is cut short (a page breaks "
      "off)\n" +
      where("level1/first_half.yaml", "  Step1_Velmora:") +
      "clip 'Step1_Velmora' has no child 'btnPause' on frame 1, which level 1 needs";
  std::string got = checkFolder(dir);
  fs::remove_all(dir);
  library().clear();
  EXPECT_EQ(got, want);
}

// A PNG is decoded whole; one that is not a picture stops the start at the line naming it.
TEST(ArtChecks, APngThatIsNoPictureIsNamed) {
  fs::path dir = fs::temp_directory_path() / ("art_checks_" + std::to_string(::getpid()) + "_png");
  fs::remove_all(dir);
  fs::create_directories(dir / "pics");
  // `bad` stands on the third line of this text, hence the "a.yaml:3" expected at the end.
  writeAll(dir / "a.yaml",
           "drawings:\n  good: {svg: pics/ok.svg, box: [0, 0, 1, 1]}\n"
           "  bad: {png: pics/bad.png, box: [0, 0, 1, 1]}\n");
  writeAll(dir / "pics/ok.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  // Begins with the PNG signature, so only decoding it can show that there is no picture behind
  // it.
  writeAll(dir / "pics/bad.png", "\x89PNG\r\n\x1a\n cut");
  library().clear();
  std::string got;
  try {
    // Loading and checking the files are called one by one instead of through loadCheckedArt,
    // since two drawings cannot meet what the game's tables ask for.
    loadArt(dir.string());
    platform::checkArtFiles(dir.string());
  } catch (const ArtLoadError& e) {
    got = e.what();
  }
  fs::remove_all(dir);
  library().clear();
  // rfind with position 0 matches only at the start, so this pins the beginning of the message and
  // leaves the stated cause open.
  EXPECT_EQ(got.rfind("a.yaml:3: drawing file 'pics/bad.png' is no PNG: ", 0), 0u) << got;
}

// Each kind of requirement against a small library: what it accepts and how it words a problem.
class NeedsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library().clear();
    loadArtText(R"(drawings:
  zone: {rect: [0, 0, 10, 10]}
  box:  {rect: [0, 0, 10, 10], colour: "#FF0000"}
texts:
  clock: {box: [0, 0, 10, 10]}
clips:
  Level:
    frames: 3
    labels: {rest: 1, open: 3}
    children:
      - {name: hit, symbol: Zone}
      - {name: lid, symbol: Lid, frames: [2, 3]}
      - {name: txt, symbol: clock}
      - {name: pic, symbol: box}
  Zone:
    children:
      - {symbol: zone}
  Lid:
    frames: 4
    plays: false
    labels: {shut: 1, wide: 4}
    children:
      - {name: knob, symbol: Knob, frames: 4}
  Knob:
    frames: 2
    children:
      - {symbol: box}
  Bubble: {takes-presses: false, children-take-presses: false}
  Shelf:
    frames: 2
    children:
      - {name: cup, symbol: Knob, frames: 1}
      - {name: cup, symbol: Knob, frames: 2}
  Tray: {takes-presses: false, children: [{symbol: box}]}
  Cart: {takes-presses: false, children: [{name: hit, symbol: Zone}]}
)",
                "t.yaml", "");
  }
  void TearDown() override { library().clear(); }
  // Puts one need into a table of its own and returns its problems joined by " | ", or an empty
  // string when it is met. The table's name, "the test", is what the messages give as the one who
  // needs it.
  std::string check(ArtNeed need) {
    ArtNeeds table("the test", {std::move(need)});
    auto found = checkArtNeeds(table);
    std::string all;
    for (auto& m : found) all += (all.empty() ? "" : " | ") + m;
    return all;
  }
};

TEST_F(NeedsTest, EachKindAcceptsWhatIsThereAndNamesWhatIsNot) {
  using namespace engine::need;
  struct Case {
    ArtNeed need;
    std::string problem;  // empty: met
  };
  const Case cases[] = {
      {children("Level", {"hit", "txt"}), ""},
      {children("Level", {"lid"}),
       "t.yaml:7: clip 'Level' has no child 'lid' on frame 1, which the test needs"},
      {children("Level@open", {"lid"}), ""},
      {children("Level@2.lid@wide", {"knob"}), ""},
      {children("Level@2.lid", {"knob"}),
       "t.yaml:18: clip 'Lid' has no child 'knob' on frame 1, which the test needs"},
      {children("Level@shut", {"hit"}),
       "t.yaml:7: clip 'Level' has no frame or label 'shut', which the test needs"},
      {children("Nowhere", {"x"}), "the art has no symbol 'Nowhere', which the test needs"},
      {labels("Level@3.lid", {"shut", "wide", "ajar"}),
       "t.yaml:18: clip 'Lid' has no label 'ajar', which the test needs"},
      {labelOn("Level", "open", 3), ""},
      {labelOn("Level", "open", 2),
       "t.yaml:7: clip 'Level' needs its label 'open' on frame 2, not 3 (the test)"},
      {framesAtLeast("Lid", 4), ""},
      {framesAtLeast("Lid", 5),
       "t.yaml:18: clip 'Lid' has 4 frames, and the test needs at least 5"},
      {frames("Knob", 3), "t.yaml:24: clip 'Knob' has 2 frames, and the test needs exactly 3"},
      {is("Level.hit", "Zone"), ""},
      {is("Level.hit", "Lid"), "t.yaml:7: Level.hit is 'Zone', not 'Lid', and the test needs it"},
      {textField("Level.txt"), ""},
      {textField("Level.pic"), "t.yaml:7: Level.pic is not a text field, and the test needs it"},
      {standsStill("Lid"), ""},
      {standsStill("Knob"),
       "t.yaml:24: clip 'Knob' plays by itself, and the test moves it frame by frame (it needs "
       "`plays: false`)"},
      {hitZone("Level.hit"), ""},
      {hitZone("Knob"),
       "t.yaml:24: clip 'Knob' must hold only undrawn rects (the test uses it as a hit zone)"},
      {takesNoPresses("Bubble"), ""},
      // A picture passes its presses up to its clip; a clip inside takes them itself.
      {takesNoPresses("Tray"), ""},
      {takesNoPresses("Cart"),
       "t.yaml:35: clip 'Cart' (or a clip in it) takes presses, and the test needs it to let them "
       "through (`takes-presses: false`, `children-take-presses: false`)"},
      {takesNoPresses("Lid"),
       "t.yaml:18: clip 'Lid' (or a clip in it) takes presses, and the test needs it to let them "
       "through (`takes-presses: false`, `children-take-presses: false`)"},
      {holds("Level", "zone"), ""},  // a grandchild
      // The lid's knob shows on its frame 4 only, and the lid is looked into on its frame 1.
      {holds("Level@3", "Knob"),
       "t.yaml:7: clip 'Level' shows no 'Knob' on frame 3, which the test needs"},
      {holds("Level@3", "Lid"), ""},
      {holds("Level", "Lid"),
       "t.yaml:7: clip 'Level' shows no 'Lid' on frame 1, which the test needs"},
      {children("Level.txt.x", {"y"}),
       "t.yaml:7: 'Level.txt' is a text, not a clip with a child 'x', which the test needs"},
      {labels("Level.pic", {"x"}), "t.yaml:7: Level.pic is not a clip, and the test needs it"},
      {sameOnEveryFrame("Level", {"hit", "txt"}), ""},
      {sameOnEveryFrame("Level", {"lid"}),
       "t.yaml:7: clip 'Level' builds a new 'lid' on the way through its 3 frames, and the test "
       "keeps one across them (one placement through all frames)"},
      // A cup on each frame, but not the same cup.
      {sameOnEveryFrame("Shelf", {"cup"}),
       "t.yaml:29: clip 'Shelf' builds a new 'cup' on the way through its 2 frames, and the test "
       "keeps one across them (one placement through all frames)"},
      {sameOnEveryFrame("Shelf", {"mug"}),
       "t.yaml:29: clip 'Shelf' has no child 'mug', which the test needs on every frame"},
      {childrenNamedExactly("Level@2", "l", {"lid"}), ""},
      {childrenNamedExactly("Level", "l", {}), ""},
      {childrenNamedExactly("Level", "t", {}),
       "t.yaml:7: clip 'Level' has a child 'txt' on frame 1, and the test knows no child of that "
       "name among those named t..."},
      {childrenNamedExactly("Level", "h", {"hit", "hat"}),
       "t.yaml:7: clip 'Level' has no child 'hat' on frame 1, which the test needs"},
  };
  // check takes its need by value, so it moves from a copy and the path is still there to name the
  // case.
  for (auto& c : cases) EXPECT_EQ(check(c.need), c.problem) << c.need.path;
}

TEST(SoundAndPictureChecks, TellWholeFilesFromBrokenOnes) {
  struct Case {
    std::string svg, problem;
  };
  // The second text holds what may legally surround the root: a byte order mark, a declaration, a
  // doctype and a comment. Its entity has a ">" inside the brackets, so the first ">" must not be
  // taken for the end of the doctype.
  const Case svgs[] = {
      {"<svg xmlns='http://www.w3.org/2000/svg'><g><path d='M0 0'/></g></svg>", ""},
      {"\xEF\xBB\xBF<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'b'>]><!-- hi --><svg/>\n", ""},
      {"<svg><g></svg>", "</svg> closes <g>"},
      {"<svg><g>", "it ends before its <g> is closed"},
      {"<svg width=\"10", "it ends inside an attribute value"},
      {"<svg><!-- note", "it ends inside a comment"},
      {"<svg width=10/>", "an unquoted attribute value in <svg>"},
      {"<svg/><svg/>", "a second root element <svg>"},
      {"", "it holds no <svg> element"},
  };
  for (auto& c : svgs) EXPECT_EQ(platform::svgProblem(c.svg), c.problem) << c.svg;

  // Builds a WAV file whose stated sizes can differ from the bytes that follow, which is how the
  // cut and the empty sound are made.
  auto wav = [](uint32_t riffSize, uint32_t dataSize, size_t dataBytes) {
    // Four bytes, lowest first, as RIFF stores its numbers: 400 is 0x190 and becomes 90 01 00 00.
    auto le = [](uint32_t v) {
      return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    // PCM, one channel, 8000 samples a second of 2 bytes each, which makes 16000 bytes a second.
    // The lengths are passed explicitly because these literals contain zero bytes, at which a
    // string would otherwise end.
    std::string fmt = "fmt " + le(16) + std::string("\x01\x00\x01\x00", 4) + le(8000) + le(16000) +
                      std::string("\x02\x00\x10\x00", 4);
    return "RIFF" + le(riffSize) + "WAVE" + fmt + "data" + le(dataSize) +
           std::string(dataBytes, '\0');
  };
  // The 36 is what follows the RIFF size field before the samples: 4 bytes of "WAVE", 24 of the
  // format chunk and 8 of the data chunk's header.
  EXPECT_EQ(platform::soundProblem(wav(36 + 400, 400, 400)), "");
  // The header promises 400 bytes of samples and only 200 follow.
  EXPECT_EQ(platform::soundProblem(wav(36 + 400, 400, 200)), "it is cut short");
  EXPECT_EQ(platform::soundProblem(wav(36, 0, 0)), "it decodes to nothing");
  std::string ogg = readAll(fs::path(VELMORA_ART_DIR) / "sounds/ClickSound_Velmora.ogg");
  // An unreadable file comes back empty, and size() - 10 below would then wrap round to an index
  // far outside the string.
  ASSERT_FALSE(ogg.empty());
  EXPECT_EQ(platform::soundProblem(ogg), "");
  std::string damaged = ogg;
  // XOR with a value other than zero is certain to change the byte, while the length stays the
  // same. Only the page's checksum can give it away.
  damaged[damaged.size() - 10] ^= 0x55;
  EXPECT_EQ(platform::soundProblem(damaged), "a page is damaged (its checksum is wrong)");
  // The added bytes are the file's own beginning, so they start like a proper Ogg page and must
  // still be refused after the end of the stream.
  EXPECT_EQ(platform::soundProblem(ogg + ogg.substr(0, 100)), "data after the end of its stream");
}

}  // namespace
