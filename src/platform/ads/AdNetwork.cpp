/*
 * Simulates an ad network with one slot per ad kind and at most one full-screen ad at a time. Load
 * marks a slot as requested, Tick turns it ready after the configured wait, and Show uses it up
 * and reports an impression. Tick then counts the viewing time until Close ends the ad, raises the
 * rewarded events and requests the next one. Banners run beside this: showing one does not use up
 * its slot.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>

namespace sv {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "BANNER";
    case AdKind::Interstitial:
      return "INTERSTITIAL";
    default:
      return "REWARDED";
  }
}

AdNetwork& AdNetwork::Get() {
  static AdNetwork network;
  return network;
}

void AdNetwork::Initialize(const Config& config) {
  config_ = config;
  initialized_ = true;
}

// A repeated call while the slot is ready or waiting does nothing, so it cannot restart the wait.
// Loading works before Initialize, but IsReady stays false until then.
void AdNetwork::Load(AdKind kind) {
  Slot& s = SlotOf(kind);
  if (s.ready || s.requested) return;
  s.requested = true;
  s.waited = 0.0f;
  // With no wait configured the ad is ready at once, without needing a Tick.
  if (config_.readySeconds <= 0.0f) {
    s.ready = true;
    s.requested = false;
  }
}

bool AdNetwork::IsReady(AdKind kind) const { return initialized_ && SlotOf(kind).ready; }

AdImpression AdNetwork::MakeImpression(AdKind kind) const {
  AdImpression i;
  i.kind = kind;
  i.network = "Starvane House Ads";
  i.priceAccuracy = "ESTIMATED";
  i.revenue = kind == AdKind::Banner         ? config_.bannerRevenue
              : kind == AdKind::Interstitial ? config_.interstitialRevenue
                                             : config_.rewardedRevenue;
  i.unitId = std::string("sim-") + AdKindName(kind);
  return i;
}

void AdNetwork::Show(AdKind kind) {
  if (kind == AdKind::Banner) {
    ShowBanner();
    return;
  }
  // A rewarded ad that is not ready, or is blocked by another ad on show, raises the failed event;
  // an interstitial is dropped silently.
  if (showing_ || !IsReady(kind)) {
    if (kind == AdKind::Rewarded) rewardedFailedToShow.Invoke();
    return;
  }
  // The whole state is set before the impression event, so a listener that asks already sees this
  // ad on show.
  SlotOf(kind).ready = false;
  showing_ = true;
  showingKind_ = kind;
  shownSeconds_ = 0.0f;
  rewardEarned_ = false;
  AdImpression impression = MakeImpression(kind);
  if (kind == AdKind::Rewarded)
    rewardedImpression.Invoke(impression);
  else
    interstitialImpression.Invoke(impression);
}

void AdNetwork::ShowBanner() {
  // Calling this while the banner is visible reports no second impression, but showing it again
  // after HideBanner does.
  if (!IsBannerReady() || bannerVisible_) return;
  bannerVisible_ = true;
  bannerImpression.Invoke(MakeImpression(AdKind::Banner));
}

void AdNetwork::HideBanner() { bannerVisible_ = false; }

float AdNetwork::secondsToGo() const {
  if (!showing_) return 0.0f;
  float length = showingKind_ == AdKind::Rewarded ? config_.rewardedSeconds
                                                  : config_.interstitialSeconds;
  // With a length of 15 seconds and 4 shown this gives 11; past the end it stays at 0.
  return std::max(0.0f, length - shownSeconds_);
}

// An interstitial can be skipped once its short lock is over; a rewarded ad can always be
// closed, but only one watched to the end pays out.
bool AdNetwork::canClose() const {
  if (!showing_) return false;
  return showingKind_ == AdKind::Rewarded || secondsToGo() <= 0.0f;
}

void AdNetwork::Close() {
  if (!canClose()) return;
  // The kind is copied and the ad marked as gone before the events, so a listener may show another
  // ad from inside them without changing what is closed here.
  AdKind kind = showingKind_;
  showing_ = false;
  if (kind == AdKind::Rewarded) {
    // Completed is raised before closed, so a listener to closed can already know whether the
    // reward was earned.
    if (rewardEarned_) rewardedCompleted.Invoke();
    rewardedClosed.Invoke();
  }
  Load(kind);  // fetch the next one
}

void AdNetwork::Tick(float realSeconds) {
  // Negative time counts as zero, so no timer runs backwards.
  if (realSeconds < 0.0f) realSeconds = 0.0f;
  for (Slot& s : slots_) {
    if (!s.requested) continue;
    s.waited += realSeconds;
    if (s.waited >= config_.readySeconds) {
      s.requested = false;
      s.ready = true;
    }
  }
  if (showing_) {
    shownSeconds_ += realSeconds;
    // The reward is only noted here; it is paid out when the player closes the ad.
    if (showingKind_ == AdKind::Rewarded && shownSeconds_ >= config_.rewardedSeconds)
      rewardEarned_ = true;
  }
}

// The listeners are dropped as well, so whoever needs the events must subscribe again.
void AdNetwork::Reset() {
  config_ = Config{};
  initialized_ = false;
  for (Slot& s : slots_) s = Slot{};
  bannerVisible_ = showing_ = rewardEarned_ = false;
  shownSeconds_ = 0.0f;
  rewardedClosed.Clear();
  rewardedCompleted.Clear();
  rewardedFailedToLoad.Clear();
  rewardedFailedToShow.Clear();
  rewardedImpression.Clear();
  interstitialImpression.Clear();
  bannerImpression.Clear();
}

}  // namespace sv
