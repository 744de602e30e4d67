// The configuration override ("config.json" in the config folder, over the shipped one):
// a packager's or player's file. Whatever it holds, loading keeps the shipped values for
// what it does not set usably, takes its text members as they are, and every ad timing the
// game will wait on is a finite, non-negative number of seconds.
#include <cmath>
#include <fstream>

#include "FuzzTarget.h"
#include "core/AppConfig.h"
#include "platform/storage/Json.h"

using namespace sv;
namespace fs = std::filesystem;

SV_FUZZ_TARGET(app_config) {
  fuzz::ClearScratchFolder();
  const fs::path overrideFile = fuzz::ScratchFolder() / "config.json";
  const std::string_view text = fuzz::AsText(data, size);
  {
    std::ofstream out(overrideFile, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const fs::path shipped = fs::path(SV_ASSET_DIR) / "config.json";
  AppConfig::Load(shipped, fuzz::ScratchFolder() / "absent.json");
  const AppConfig base = AppConfig::Get();
  AppConfig::Load(shipped, overrideFile);
  const AppConfig& c = AppConfig::Get();

  for (float seconds : {c.adReadySeconds, c.adInterstitialSeconds, c.adRewardedSeconds, c.waitInterstitial})
    SV_FUZZ_CHECK(std::isfinite(seconds) && seconds >= 0.0f);

  Json j;
  const bool object = json::TryParse(text, j) && j.is_object();
  auto textMember = [&](const char* key, const std::string& now, const std::string& before) {
    if (object && j.contains(key) && j[key].is_string())
      SV_FUZZ_CHECK(now == j[key].get<std::string>());
    else
      SV_FUZZ_CHECK(now == before);
  };
  textMember("versionUrl", c.versionUrl, base.versionUrl);
  textMember("storeUrl", c.storeUrl, base.storeUrl);
  textMember("communityUrl", c.communityUrl, base.communityUrl);
  textMember("analyticsApiKey", c.analyticsApiKey, base.analyticsApiKey);
  return 0;
}
