// The command line: what each option sets, and the defaults beside the executable.

#include <gtest/gtest.h>

#include <vector>

#include "platform/app.h"

namespace {

// Puts the program name in front, as argv[0], before any pointer is taken: inserting moves the
// strings, so addresses collected earlier would dangle. The pointers refer to this function's own
// copy of `args`, which lives until parseOptions has returned.
std::optional<platform::Options> parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "velmora");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return platform::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(Options, EachOptionSetsItsValue) {
  std::string error;
  // The seed is 2^64 - 1, the largest unsigned 64-bit value, so reading it through a signed or
  // narrower type would show up here.
  auto o = parse({"--headless", "--seed", "18446744073709551615", "--screen", "600x1024", "--arch",
                  "ARM", "--module-dir", "/tmp/mods"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->seed, 18446744073709551615u);
  ASSERT_TRUE(o->screen);
  EXPECT_EQ(o->screen->width, 600);
  EXPECT_EQ(o->screen->height, 1024);
  EXPECT_EQ(o->arch, "ARM");
  EXPECT_EQ(o->moduleDir, "/tmp/mods");
}

TEST(Options, DefaultsLieBesideTheExecutable) {
  std::string error;
  auto o = parse({}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->seed, 1u);
  EXPECT_FALSE(o->screen);
  EXPECT_FALSE(o->arch);
  // The folder of this test program, whatever the current directory.
  std::string dir = platform::executableDir();
  // A leading slash means an absolute path, so the two defaults built from it below do not depend
  // on where the test was started.
  ASSERT_EQ(dir.front(), '/');
  EXPECT_EQ(o->moduleDir, dir);
  EXPECT_EQ(o->artDir, dir + "/art");
}

TEST(Options, ModuleDirGoesWithHeadlessOnly) {
  std::string error;
  EXPECT_FALSE(parse({"--module-dir", "/tmp/mods"}, error));
  EXPECT_EQ(error,
            "--module-dir goes with --headless only (the window loads the game beside itself)");
  EXPECT_TRUE(parse({"--module-dir", "/tmp/mods", "--headless"}, error)) << error;
}

// Without its own directory the program has nowhere to load from: never the current directory.
TEST(Options, AnUnknownOwnDirectoryIsEmptyNotTheCurrentOne) {
  EXPECT_EQ(platform::executableDir("/nonexistent/exe"), "");
  EXPECT_EQ(platform::executableDir("/proc/self/cwd/nonexistent"), "");
  EXPECT_NE(platform::executableDir(), "");
}

}  // namespace
