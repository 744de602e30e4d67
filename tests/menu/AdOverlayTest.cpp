#include "menu/AdOverlay.h"

#include "MenuSceneFixture.h"
#include "platform/scene/Find.h"
#include "services/AdsManager.h"

namespace sv::test {
namespace {

using AdOverlayTest = MenuSceneTest;

TEST_F(AdOverlayTest, TheOverlayFollowsWhatTheNetworkShows) {
  LoadMenu();
  AdOverlay* overlay = FindObjectOfType<AdOverlay>();
  ASSERT_NE(overlay, nullptr);
  AdsManager& ads = *AdsManager::Instance;
  for (int i = 0; i < 600 && !AdsManager::CanShowInterstitial(); ++i) RunFrames(1);
  ASSERT_TRUE(AdsManager::CanShowInterstitial());

  // The interstitial's countdown first, on real time with the clock stopped.
  AdsManager::ShowInterstitial();
  RunFrames(1);
  EXPECT_TRUE(Shown(ads.waitAdsGroup));
  EXPECT_EQ(ads.waitAdsGroup->GetComponentInChildren<Text>()->text, "3...");
  EXPECT_FALSE(Shown(overlay->panel));
  RunSeconds(3.1f);
  EXPECT_FALSE(Shown(ads.waitAdsGroup));
  EXPECT_EQ(Time::timeScale(), 0.0f);  // still stopped under the ad

  // Then the ad itself: closable only once its time is up.
  ASSERT_TRUE(AdNetwork::Get().showing());
  RunFrames(1);
  EXPECT_TRUE(Shown(overlay->panel));
  EXPECT_EQ(overlay->kindText->text, Localization::Get("adinter"));
  EXPECT_FALSE(Shown(overlay->closeButton));
  EXPECT_EQ(overlay->countdownText->text, Localization::Format(Localization::Get("adleft"), 1));
  overlay->CloseAd();  // too early: stays
  EXPECT_TRUE(AdNetwork::Get().showing());
  RunSeconds(0.6f);
  EXPECT_TRUE(Shown(overlay->closeButton));
  overlay->CloseAd();
  RunFrames(1);
  EXPECT_FALSE(Shown(overlay->panel));
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // The banner strip while the banner is up.
  EXPECT_FALSE(Shown(overlay->banner));
  AdsManager::ShowUpperBanner();
  RunFrames(1);
  EXPECT_TRUE(Shown(overlay->banner));
  AdsManager::HideUpperBanner();
  RunFrames(1);
  EXPECT_FALSE(Shown(overlay->banner));
}

}  // namespace
}  // namespace sv::test
