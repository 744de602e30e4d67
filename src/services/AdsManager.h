#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

// The game's only contact with the ad network: a top banner during flight, interstitials
// after certain events (a three-second countdown, a minimum interval between two), and rewarded
// ads the player chooses to watch for a benefit. One live instance that survives scene changes.
class AdsManager : public Component {
 public:
  static inline AdsManager* Instance = nullptr;

  // Scene-wired: the countdown overlay and a setter for its label.
  Ref<GameObject> waitAdsGroup;
  std::function<void(const std::string&)> waitAdsText;
  float waitInterstitial = 0.0f;  // game seconds between two interstitials

  static inline AdNetwork* manager = nullptr;
  float interstitialTimer = 0.0f;
  std::function<void()> onRewardedAd;

  static void ShowUpperBanner();
  static void HideUpperBanner();
  static bool CanShowInterstitial();
  static void ShowInterstitial();
  static bool CanShowRewarded();
  static void ShowRewarded(std::function<void()> OnRewardedAd);
  static void InvokeRewarded();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitializeAds();
  void ReportRevenue(const AdImpression& impression);
  Routine InterstitialWait();
  void HoldClock();
  bool countingDown_ = false;

  int tokens_[4] = {0, 0, 0, 0};
};

}  // namespace sv
