/*
 * Update copies the ad network's state onto the scene objects, while CloseAd sends the one request
 * back; the panel hides on a later Update, once the network reports nothing showing.
 */
#include "menu/AdOverlay.h"

#include <cmath>

#include "platform/ads/AdNetwork.h"
#include "platform/loc/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace sv {

void AdOverlay::CloseAd() {
  AdNetwork& net = AdNetwork::Get();
  // Checked again here, so a call before closing is allowed does nothing.
  if (net.showing() && net.canClose()) net.Close();
}

void AdOverlay::Update() {
  const AdNetwork& net = AdNetwork::Get();
  const bool showing = net.showing();
  if (panel && panel->activeSelf() != showing) panel->SetActive(showing);
  if (showing) {
    if (kindText)
      kindText->text = Localization::Get(net.showingKind() == AdKind::Rewarded ? "adrewarded" : "adinter");
    const bool closable = net.canClose();
    if (closeButton && closeButton->activeSelf() != closable) closeButton->SetActive(closable);
    if (countdownText) {
      // Rounded up: 4.2 seconds reads 5, and the text empties only when no time is left.
      const int left = static_cast<int>(std::ceil(net.secondsToGo()));
      countdownText->text = left > 0 ? Localization::Format(Localization::Get("adleft"), left) : "";
    }
  }
  const bool bannerOn = net.bannerVisible();
  if (banner && banner->activeSelf() != bannerOn) banner->SetActive(bannerOn);
}

}  // namespace sv
