// Loading the game module: only `<dir>/<name>.so`, answers in a later loop iteration, failures
// with the loader's message, and one copy of the engine shared with the module.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/library.h"
#include "engine/services.h"
#include "platform/sdl/module_loader.h"

namespace platform {
namespace {

struct Outcome {
  int done = 0;
  std::optional<std::string> failure;
};

Outcome load(SdlModules& modules, const std::string& name) {
  Outcome o;
  modules.load(
      name, [&] { ++o.done; }, [&](const std::string& m) { o.failure = m; });
  EXPECT_EQ(o.done, 0) << "answered before the loop came round";
  EXPECT_FALSE(o.failure);
  engine::runLater();
  return o;
}

TEST(Modules, TheGameModuleLoadsAndBindsItsClassesIntoTheOneRegistry) {
  SdlModules modules(VELMORA_MODULE_DIR);
  EXPECT_EQ(modules.pathOf("Velmora"), std::string(VELMORA_MODULE_DIR) + "/Velmora.so");
  ASSERT_FALSE(engine::library().isBound("Velmora"));
  Outcome o = load(modules, "Velmora");
  EXPECT_EQ(o.done, 1);
  EXPECT_FALSE(o.failure) << *o.failure;
  // The module bound its game object into this process's registry: one engine, not two.
  EXPECT_TRUE(engine::library().isBound("Velmora"));
  Outcome again = load(modules, "Velmora");
  EXPECT_EQ(again.done, 1);
  EXPECT_FALSE(again.failure);
}

TEST(Modules, FailuresCarryTheLoadersMessage) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("velmora_modules_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "Junk.so") << "not a shared object\n";
  // A real shared object without the module's entry point (the engine, already loaded here, so
  // no second copy of it comes in).
  fs::create_symlink(fs::path(VELMORA_MODULE_DIR) / VELMORA_ENGINE_FILE, dir / "NoEntry.so");

  struct Case {
    std::string name, inMessage;
  };
  const Case cases[] = {
      {"Velmora", (dir / "Velmora.so").string()},  // not in this directory, whatever else has it
      {"Junk", "Junk.so"},
      {"NoEntry", "velmora_register_classes"},
      {"../bin/Velmora", "not a module name"},
  };
  SdlModules modules(dir.string());
  for (const Case& c : cases) {
    Outcome o = load(modules, c.name);
    EXPECT_EQ(o.done, 0) << c.name;
    ASSERT_TRUE(o.failure) << c.name;
    EXPECT_NE(o.failure->find(c.inMessage), std::string::npos) << c.name << ": " << *o.failure;
  }
  fs::remove_all(dir);
}

TEST(Modules, TheCurrentDirectoryIsNeverSearched) {
  namespace fs = std::filesystem;
  fs::path cwd = fs::current_path();
  fs::current_path(VELMORA_MODULE_DIR);  // Velmora.so is right here
  SdlModules modules("/nonexistent-module-dir");
  Outcome o = load(modules, "Velmora");
  fs::current_path(cwd);
  EXPECT_EQ(o.done, 0);
  EXPECT_TRUE(o.failure);
}

// Read ahead, a module binds nothing until it is asked for, and then answers as a module loaded
// there and then does, failures and their messages included.
TEST(Modules, AModuleReadAheadBindsItsClassesOnlyWhenAskedFor) {
  bool boundBefore = engine::library().isBound("Velmora");
  {
    SdlModules modules(VELMORA_MODULE_DIR);
    modules.preload("Velmora");
    modules.preload("Velmora");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // its thread is long done
    EXPECT_EQ(engine::library().isBound("Velmora"), boundBefore);
    Outcome o = load(modules, "Velmora");
    EXPECT_EQ(o.done, 1);
    EXPECT_FALSE(o.failure) << *o.failure;
    EXPECT_TRUE(engine::library().isBound("Velmora"));
  }

  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("velmora_ahead_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "Junk.so") << "not a shared object\n";
  fs::create_symlink(fs::path(VELMORA_MODULE_DIR) / VELMORA_ENGINE_FILE, dir / "NoEntry.so");
  {
    SdlModules modules(dir.string());
    for (const char* name : {"Junk", "NoEntry", "Missing", "../bin/Velmora"}) modules.preload(name);
    Outcome junk = load(modules, "Junk");
    ASSERT_TRUE(junk.failure);
    EXPECT_NE(junk.failure->find("Junk.so"), std::string::npos) << *junk.failure;
    Outcome noEntry = load(modules, "NoEntry");
    ASSERT_TRUE(noEntry.failure);
    EXPECT_NE(noEntry.failure->find("velmora_register_classes"), std::string::npos);
    Outcome outside = load(modules, "../bin/Velmora");
    ASSERT_TRUE(outside.failure);
    EXPECT_NE(outside.failure->find("not a module name"), std::string::npos);
  }  // "Missing" was read ahead and never asked for: let go with the loader
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
