// The real program, `velmora --headless`, started as a script would start it: a script of
// commands with their answers on the game, the exit statuses, and a broken art file.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scene.h"

namespace headlesstest {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

struct Result {
  int status = -1;
  std::string out, err;
};

// Runs `program` with `args`, from a scratch folder (never from the build tree), `input` on its
// standard input.
Result run(const std::string& program, const std::string& args, const std::string& input,
           const fs::path& scratch) {
  std::ofstream(scratch / "in.txt") << input;
  std::string cmd = "cd '" + scratch.string() + "' && '" + program + "' " + args +
                    " < in.txt > out.txt 2> err.txt";
  int raw = std::system(cmd.c_str());
  Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = readFile(scratch / "out.txt");
  r.err = readFile(scratch / "err.txt");
  return r;
}

class ProgramTest : public ::testing::Test {
 public:
  FakeArt scratchDir{""};
  fs::path scratch{scratchDir.dir()};
  Result headless(const std::string& args, const std::string& input) {
    return run(VELMORA_BIN, "--headless " + args, input, scratch);
  }
};

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be = [&](size_t at) {
    return (uint8_t(bytes[at]) << 24) | (uint8_t(bytes[at + 1]) << 16) |
           (uint8_t(bytes[at + 2]) << 8) | uint8_t(bytes[at + 3]);
  };
  return {int(be(16)), int(be(20))};
}

TEST_F(ProgramTest, AnswersTheGameScript) {
  std::string script = readFile(HEADLESS_SCRIPTS "/game.script");
  replaceAll(script, "$DIR", scratch.string());
  std::string commands, expected;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("> ", 0) == 0)
      commands += line.substr(2) + "\n";
    else if (!line.empty() && line[0] != '#')
      expected += line + "\n";
  }
  Result r = headless("--seed 7", commands);
  EXPECT_EQ(r.status, 0) << r.err;
  // Answer by answer, so that a failure shows the first line that differs.
  std::istringstream want(expected), got(r.out);
  std::string w, g;
  for (int n = 1; std::getline(want, w); ++n) {
    ASSERT_TRUE(std::getline(got, g)) << "answer " << n << " missing; wanted: " << w;
    ASSERT_EQ(g, w) << "answer line " << n;
  }
  EXPECT_FALSE(std::getline(got, g)) << "more answers than expected: " << g;
  auto size = pngSize(readFile(scratch / "game.png"));
  EXPECT_EQ(size, (std::pair{800, 480}));
}

TEST_F(ProgramTest, EndOfInputEndsTheProgram) {
  Result r = headless("", "tick\ntick 2\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "ok 1\nok 3\n");
  r = headless("", "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(ProgramTest, TakesItsOptions) {
  // The game module is loaded later, by the game: a directory without one is still an option.
  Result r = headless("--seed 3 --screen 1024x600 --arch ARM --module-dir /nonexistent", "tick\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "ok 1\n");
}

TEST_F(ProgramTest, ABadOptionIsNamedAndExitsWithStatus2) {
  struct Case {
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"--fast", "unknown option '--fast'"},
      {"extra", "unknown option 'extra'"},
      {"--seed", "option --seed needs a value"},
      {"--seed -1", "--seed needs a whole number >= 0, not '-1'"},
      {"--seed 1x", "--seed needs a whole number >= 0, not '1x'"},
      {"--screen 1024", "--screen needs WIDTHxHEIGHT (for example 1280x800), not '1024'"},
      {"--screen 0x600", "--screen needs WIDTHxHEIGHT (for example 1280x800), not '0x600'"},
      {"--module-dir", "option --module-dir needs a value"},
  };
  for (auto& c : cases) {
    Result r = headless(c.args, "tick\n");
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find("usage: velmora"), std::string::npos) << c.args;
  }
}

// The program finds its art beside itself: a copy of it, with the libraries it loads, gets an art
// folder of its own (the real one when `realArt`, else an empty one).
fs::path copyProgram(const fs::path& scratch, bool realArt) {
  fs::path bin = fs::path(VELMORA_BIN).parent_path();
  fs::path copy = scratch / "bin";
  fs::create_directories(copy);
  fs::copy_file(VELMORA_BIN, copy / "velmora");
  for (auto& entry : fs::directory_iterator(bin))
    if (entry.path().extension() == ".so")
      fs::copy_file(entry.path(), copy / entry.path().filename());
  if (realArt)
    fs::copy(bin / "art", copy / "art", fs::copy_options::recursive);
  else
    fs::create_directories(copy / "art");
  return copy;
}

TEST_F(ProgramTest, ABrokenArtFileStopsTheStartNamingFileAndLine) {
  fs::path copy = copyProgram(scratch, false);
  std::ofstream(copy / "art" / "broken.yaml") << "clips:\n  Demo_scene:\n    frame: 2\n";
  Result r = run((copy / "velmora").string(), "--headless", "tick\n", scratch);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("broken.yaml:3:", 0), 0u) << r.err;
}

// Headless runs play no sound, and still check that every sound decodes.
TEST_F(ProgramTest, ASoundCutShortStopsTheHeadlessStart) {
  fs::path copy = copyProgram(scratch, true);
  fs::path ogg = copy / "art" / "sounds" / "SobSound_Velmora.ogg";
  fs::resize_file(ogg, fs::file_size(ogg) * 2 / 3);
  Result r = run((copy / "velmora").string(), "--headless", "tick\n", scratch);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("sounds/manifest.txt:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(": sound file 'sounds/SobSound_Velmora.ogg' does not play: it is cut short"),
            std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace headlesstest
