#pragma once

#include <filesystem>
#include <string>

namespace sv {

// Configuration values that are not gameplay content: outside addresses, the analytics key,
// ad timings. Read from assets/config.json; a config.json in the config folder overrides any
// member it names, so a packager can set their own key or addresses without a rebuild.
struct AppConfig {
  std::string versionUrl;
  std::string storeUrl;
  std::string communityUrl;
  std::string analyticsApiKey;
  float adReadySeconds = 3.0f;
  float adInterstitialSeconds = 5.0f;
  float adRewardedSeconds = 15.0f;
  float waitInterstitial = 90.0f;

  static const AppConfig& Get();
  // Reads the shipped file, then the override; a missing or broken file leaves defaults and
  // logs one line naming it.
  static void Load(const std::filesystem::path& shipped, const std::filesystem::path& overrideFile);
  static void Set(const AppConfig& config);  // tests
};

}  // namespace sv
