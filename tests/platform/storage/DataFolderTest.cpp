/*
 * Checks where the data and config folders are placed: an override wins, then an absolute XDG
 * variable, then the default under HOME. Variables and overrides belong to the whole process, so a
 * test has to undo its changes: EnvGuard restores the variables when it goes out of scope, and the
 * overrides are cleared by hand. Paths are asked for again after each change and must follow it.
 */
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/storage/TempFolder.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  // A null value removes the variable. The old value is saved on the first call for a name only,
  // so setting XDG_DATA_HOME twice still brings back what was there before the test.
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // Copied at once, because a later setenv may invalidate the pointer from getenv. nullopt
      // marks a variable that was not set, which is different from an empty one.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolderTest, FollowsXdgRulesAndOverrides) {
  EnvGuard env;
  // A fixed home makes the expected paths independent of the account that runs the test.
  env.Set("HOME", "/home/pilot");
  env.Set("XDG_DATA_HOME", nullptr);
  env.Set("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(DataFolder::Path(), fs::path("/home/pilot/.local/share/starvane"));
  EXPECT_EQ(DataFolder::ConfigPath(), fs::path("/home/pilot/.config/starvane"));

  env.Set("XDG_DATA_HOME", "/data");
  env.Set("XDG_CONFIG_HOME", "relative/is/ignored");
  EXPECT_EQ(DataFolder::Path(), fs::path("/data/starvane"));
  EXPECT_EQ(DataFolder::ConfigPath(), fs::path("/home/pilot/.config/starvane"));

  DataFolder::SetOverride("/elsewhere/data");
  DataFolder::SetConfigOverride("/elsewhere/config");
  EXPECT_EQ(DataFolder::Path(), fs::path("/elsewhere/data"));
  EXPECT_EQ(DataFolder::ConfigPath(), fs::path("/elsewhere/config"));
  // A relative override is taken from the working directory, unlike a relative XDG value, which is
  // ignored.
  DataFolder::SetOverride("rel/data");
  EXPECT_EQ(DataFolder::Path(), fs::current_path() / "rel/data");
  // An empty path clears the override, and the XDG value set earlier applies again.
  DataFolder::SetOverride({});
  DataFolder::SetConfigOverride({});
  EXPECT_EQ(DataFolder::Path(), fs::path("/data/starvane"));
}

TEST(DataFolderTest, EnsureCreatesTheFolderOrReportsWhy) {
  test::TempFolder dir;
  DataFolder::SetOverride(dir / "nested" / "data");
  EXPECT_TRUE(DataFolder::Ensure());
  EXPECT_TRUE(fs::is_directory(dir / "nested" / "data"));

  // No folder can be created beneath a regular file, whatever rights the test runs with.
  std::ofstream(dir / "blocker") << "a file where the folder should be";
  DataFolder::SetConfigOverride(dir / "blocker" / "config");
  FileResult r = DataFolder::EnsureConfig();
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("blocker"), std::string::npos) << r.error;

  DataFolder::SetOverride({});
  DataFolder::SetConfigOverride({});
}

}  // namespace
}  // namespace sv
