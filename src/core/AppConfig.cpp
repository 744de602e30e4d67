/*
 * Holds the one process-wide configuration and fills it in layers: built-in defaults, then the
 * shipped file, then the override, where each file replaces just the members it names with usable
 * values. The first access through Get triggers the load. Load builds a fresh copy and hands it to
 * Set, which assigns it whole, so nothing from an earlier load survives.
 */
#include "core/AppConfig.h"

#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace sv {
namespace {

AppConfig& Current() {
  static AppConfig config;
  static bool loaded = false;
  if (!loaded) {
    // Raised before Load runs, because Load ends in Set, which calls Current again; with the flag
    // still down, that call would start another load without end.
    loaded = true;
    AppConfig::Load(AssetFolder::Path() / "config.json",
                    DataFolder::ConfigPath() / "config.json");
  }
  return config;
}

void Merge(const std::filesystem::path& path, AppConfig& c, bool required) {
  std::string text;
  if (!Files::ReadAllText(path, text)) {
    // An absent override is normal, so it leaves c untouched without a log line.
    if (required) Log::Warning("Config file not found: " + path.string());
    return;
  }
  Json j;
  if (!json::TryParse(text, j) || !j.is_object()) {
    Log::Warning("Config file is not valid JSON, ignored: " + path.string());
    return;
  }
  auto str = [&](const char* key, std::string& out) {
    if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
  };
  // Seconds the game waits on: a negative value would end a rewarded ad before it starts
  // (the reward for nothing), and one beyond float range would wait forever.
  auto num = [&](const Json& o, const char* key, float& out) {
    if (!o.contains(key) || !o[key].is_number()) return;
    const double seconds = o[key].get<double>();
    // Tested as a double, since a value such as 1e39 no longer fits once cast to float. Zero
    // passes.
    if (seconds >= 0.0 && seconds <= std::numeric_limits<float>::max())
      out = static_cast<float>(seconds);
    else
      Log::Warning(std::string("Config value out of range, ignored: ads.") + key + " in " + path.string());
  };
  str("versionUrl", c.versionUrl);
  str("storeUrl", c.storeUrl);
  str("communityUrl", c.communityUrl);
  str("analyticsApiKey", c.analyticsApiKey);
  if (j.contains("ads") && j["ads"].is_object()) {
    const Json& a = j["ads"];
    num(a, "readySeconds", c.adReadySeconds);
    num(a, "interstitialSeconds", c.adInterstitialSeconds);
    num(a, "rewardedSeconds", c.adRewardedSeconds);
    num(a, "waitInterstitial", c.waitInterstitial);
  }
}

}  // namespace

const AppConfig& AppConfig::Get() { return Current(); }

void AppConfig::Load(const std::filesystem::path& shipped, const std::filesystem::path& overrideFile) {
  AppConfig c;
  Merge(shipped, c, true);
  Merge(overrideFile, c, false);
  Set(c);
}

void AppConfig::Set(const AppConfig& config) {
  Current() = config;  // the lazy first load has run by now, so it cannot overwrite this
}

}  // namespace sv
