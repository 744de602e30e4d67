#include "services/AdsManager.h"

#include "core/AppConfig.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "services/AnalyticsManager.h"

namespace sv {

void AdsManager::Awake() {
  // Every copy initialises, as the first one did; a second one then removes itself.
  InitializeAds();
  if (!ClaimFirstInstance(Instance, this)) {
    Destroy(&gameObject());
    return;
  }
  DontDestroyOnLoad(&gameObject());
}

void AdsManager::InitializeAds() {
  AdNetwork& net = AdNetwork::Get();
  if (!net.initialized()) {
    AdNetwork::Config c;
    c.readySeconds = AppConfig::Get().adReadySeconds;
    c.interstitialSeconds = AppConfig::Get().adInterstitialSeconds;
    c.rewardedSeconds = AppConfig::Get().adRewardedSeconds;
    net.Initialize(c);
  }
  manager = &net;
  tokens_[0] = net.rewardedCompleted.Subscribe([] { InvokeRewarded(); });
  tokens_[1] = net.rewardedImpression.Subscribe([this](const AdImpression& i) { ReportRevenue(i); });
  tokens_[2] =
      net.interstitialImpression.Subscribe([this](const AdImpression& i) { ReportRevenue(i); });
  tokens_[3] = net.bannerImpression.Subscribe([this](const AdImpression& i) { ReportRevenue(i); });
  net.Load(AdKind::Rewarded);
  net.Load(AdKind::Interstitial);
  net.LoadBanner();
}

void AdsManager::OnDestroy() {
  if (manager) {
    manager->rewardedCompleted.Unsubscribe(tokens_[0]);
    manager->rewardedImpression.Unsubscribe(tokens_[1]);
    manager->interstitialImpression.Unsubscribe(tokens_[2]);
    manager->bannerImpression.Unsubscribe(tokens_[3]);
  }
  if (Instance == this) Time::HoldStop(Time::kStopFullscreenAd, false);
  ReleaseInstance(Instance, this);
}

// A full-screen ad pauses the app, as a real one would: the clock stays stopped from the
// countdown until the ad is closed, whatever sets the scale meanwhile.
void AdsManager::HoldClock() {
  Time::HoldStop(Time::kStopFullscreenAd, countingDown_ || (manager && manager->showing()));
}

void AdsManager::ReportRevenue(const AdImpression& i) {
  if (Instance != this) return;  // a copy on its way out must not count an impression twice
  if (!AnalyticsManager::Instance) return;
  AnalyticsManager::Instance->HandleAdRevenueEvent(AnalyticsManager::AdRevenueEvent(
      AdNetwork::PlatformName(), AdKindName(i.kind), AdKindName(i.kind), i.network, "USD",
      i.priceAccuracy, i.revenue, i.unitId));
}

void AdsManager::Update() {
  if (Instance == this && manager) manager->Tick(Time::unscaledDeltaTime());
  if (Instance == this) HoldClock();
  if (interstitialTimer >= 0.0f) interstitialTimer -= Time::deltaTime();
}

void AdsManager::ShowUpperBanner() {
  if (manager && manager->IsBannerReady()) manager->ShowBanner();
}

void AdsManager::HideUpperBanner() {
  if (manager) manager->HideBanner();
}

bool AdsManager::CanShowInterstitial() {
  return Instance && Instance->interstitialTimer <= 0.0f && manager &&
         manager->IsReady(AdKind::Interstitial);
}

void AdsManager::ShowInterstitial() {
  if (!CanShowInterstitial()) return;
  Instance->interstitialTimer = Instance->waitInterstitial;
  Instance->StartCoroutine(Instance->InterstitialWait());
}

bool AdsManager::CanShowRewarded() { return manager && manager->IsReady(AdKind::Rewarded); }

void AdsManager::ShowRewarded(std::function<void()> OnRewardedAd) {
  if (!CanShowRewarded() || !Instance) return;
  Instance->onRewardedAd = std::move(OnRewardedAd);
  manager->Show(AdKind::Rewarded);
  Instance->HoldClock();
}

void AdsManager::InvokeRewarded() {
  if (!Instance || !Instance->onRewardedAd) return;
  // Taken out first: one watched ad grants its benefit once, even if the callback shows
  // another ad or a second copy of the manager hears the same completion.
  auto reward = std::move(Instance->onRewardedAd);
  Instance->onRewardedAd = nullptr;
  reward();
}

// The countdown and the ad stop the clock with the ad's own hold alone, never the scale: an
// ad ending under a story dialog or the pause leaves them their stopped clock, and a scale
// someone else set applies again once the ad is closed.
Routine AdsManager::InterstitialWait() {
  countingDown_ = true;
  HoldClock();
  if (waitAdsGroup) waitAdsGroup->SetActive(true);
  for (int i = 3; i >= 1; --i) {
    if (waitAdsText) waitAdsText(std::to_string(i) + "...");
    co_await RealSeconds{1.0f};
  }
  if (waitAdsGroup) waitAdsGroup->SetActive(false);
  manager->Show(AdKind::Interstitial);
  countingDown_ = false;
  HoldClock();
}

}  // namespace sv
