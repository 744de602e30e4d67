#pragma once

#include <string>

#include "platform/scene/Event.h"

namespace sv {

enum class AdKind { Banner, Interstitial, Rewarded };
const char* AdKindName(AdKind kind);

struct AdImpression {
  AdKind kind = AdKind::Banner;
  std::string network;
  std::string priceAccuracy;
  double revenue = 0.0;
  std::string unitId;
};

// The ad mediation network. This build ships a simulated network of our own: ads become ready
// a while after they are requested, a shown ad covers the screen until the player closes it
// (the UI draws it from the state below), and every impression reports a revenue. After an
// ad has been shown the network fetches the next one by itself, as mediation SDKs do.
class AdNetwork {
 public:
  struct Config {
    float readySeconds = 3.0f;           // from a load request to ready
    float interstitialSeconds = 5.0f;    // before an interstitial can be closed
    float rewardedSeconds = 15.0f;       // to watch a rewarded ad to the end
    double interstitialRevenue = 0.004;  // USD per impression
    double rewardedRevenue = 0.012;
    double bannerRevenue = 0.0006;
  };

  static AdNetwork& Get();
  static const char* PlatformName() { return "starvane-sim"; }

  void Initialize(const Config& config);
  bool initialized() const { return initialized_; }
  const Config& config() const { return config_; }

  void Load(AdKind kind);
  bool IsReady(AdKind kind) const;
  // Shows a ready interstitial or rewarded ad; a failure to show raises the failed event.
  void Show(AdKind kind);

  void LoadBanner() { Load(AdKind::Banner); }
  bool IsBannerReady() const { return IsReady(AdKind::Banner); }
  void ShowBanner();
  void HideBanner();
  bool bannerVisible() const { return bannerVisible_; }

  // The full-screen ad on show, for the overlay.
  bool showing() const { return showing_; }
  AdKind showingKind() const { return showingKind_; }
  float secondsShown() const { return shownSeconds_; }
  float secondsToGo() const;
  bool canClose() const;
  // The player closes the ad. A rewarded ad closed early completes nothing.
  void Close();

  // Advances load timers and the ad on show by real time (ads run while the game is paused).
  void Tick(float realSeconds);
  // Back to a fresh network (tests).
  void Reset();

  Event<> rewardedClosed;
  Event<> rewardedCompleted;
  Event<> rewardedFailedToLoad;
  Event<> rewardedFailedToShow;
  Event<const AdImpression&> rewardedImpression;
  Event<const AdImpression&> interstitialImpression;
  Event<const AdImpression&> bannerImpression;

 private:
  struct Slot {
    bool requested = false;
    bool ready = false;
    float waited = 0.0f;
  };
  Slot& SlotOf(AdKind kind) { return slots_[static_cast<int>(kind)]; }
  const Slot& SlotOf(AdKind kind) const { return slots_[static_cast<int>(kind)]; }
  AdImpression MakeImpression(AdKind kind) const;

  Config config_;
  bool initialized_ = false;
  Slot slots_[3];
  bool bannerVisible_ = false;
  bool showing_ = false;
  AdKind showingKind_ = AdKind::Interstitial;
  float shownSeconds_ = 0.0f;
  bool rewardEarned_ = false;
};

}  // namespace sv
