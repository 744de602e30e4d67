/*
 * Runs the ads manager against the simulated ad network, with frames standing in for real time at
 * 60 a second. The fixture sets short ad times, activates analytics, wires a manager to a wait
 * panel and a text recorder, and then waits until ads are ready. The tests follow an ad from
 * request through countdown and display to closing, and watch the game clock, the reward callback
 * and the analytics lines. The network, the configuration and the analytics sink are shared by the
 * whole process, so the network and sink are reset around each fixture test.
 */
#include "services/AdsManager.h"

#include <filesystem>

#include "core/AppConfig.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "services/AnalyticsManager.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

class AdsManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AdNetwork::Get().Reset();
    AppConfig c;
    c.adReadySeconds = 0.5f;
    c.adInterstitialSeconds = 2.0f;
    c.adRewardedSeconds = 4.0f;
    c.analyticsApiKey = "5f0c7a1e-3b2d-4c8e-9a61-7d2e4b9c0f13";
    AppConfig::Set(c);
    auto& sink = AnalyticsSink::GetInstance();
    sink.Reset();
    // The process id in the name keeps test processes running side by side from writing to the
    // same file.
    sink.SetFile(std::filesystem::temp_directory_path() /
                 ("sv-analytics-" + std::to_string(::getpid()) + ".jsonl"));
    AnalyticsActivator::Activate();
    // Created inactive, so that the panel and the text callback are in place before
    // SetActive(true) starts the components.
    GameObject* services = GameObject::Create("services", nullptr, false);
    ads = services->AddComponent<AdsManager>();
    services->AddComponent<AnalyticsManager>();
    ads->waitAdsGroup = GameObject::Create("waitAds", nullptr, false);
    ads->waitAdsText = [this](const std::string& t) { texts.push_back(t); };
    services->SetActive(true);
    // 40 frames are 0.67 s, just over the 0.5 s that an ad needs to become ready.
    RunFrames(40);  // ads become ready
  }
  void TearDown() override {
    // The file goes first, while the sink still knows its path; Reset comes after.
    std::filesystem::remove(AnalyticsSink::GetInstance().file());
    AnalyticsSink::GetInstance().Reset();
    AdNetwork::Get().Reset();
    EngineTest::TearDown();
  }

  AdsManager* ads = nullptr;
  std::vector<std::string> texts;
};

TEST_F(AdsManagerTest, OnlyOneInterstitialWithinTheMinimumInterval) {
  ads->waitInterstitial = 60.0f;
  ASSERT_TRUE(AdsManager::CanShowInterstitial());
  AdsManager::ShowInterstitial();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(ads->waitAdsGroup->activeSelf());
  RunFrames(60);
  AdsManager::ShowInterstitial();  // one second later: refused
  // Together with the 60 frames above this is 3.5 s, past the three-second countdown. Had the
  // second request been accepted, its texts would follow the first three in the list.
  RunFrames(150);
  EXPECT_EQ(texts, (std::vector<std::string>{"3...", "2...", "1..."}));
  // The manager has given its own stop back by now, though the ad is still up. What keeps the game
  // still from here on is seen in timeScale(), not in the requested scale.
  EXPECT_EQ(Time::requestedTimeScale(), 1.0f);
  EXPECT_FALSE(ads->waitAdsGroup->activeSelf());
  EXPECT_TRUE(AdNetwork::Get().showing());
  EXPECT_EQ(AdNetwork::Get().showingKind(), AdKind::Interstitial);
}

// The game stays still from the countdown through the ad itself until the player closes it; a pause mode or cutscene setting 1 meanwhile does not
// start it either. A rewarded ad (respawn, instant crafting) stops it the same way.
TEST_F(AdsManagerTest, ClockStaysStoppedUntilTheFullScreenAdIsClosed) {
  AdsManager::ShowInterstitial();
  RunFrames(200);  // countdown over, the ad is up
  ASSERT_TRUE(AdNetwork::Get().showing());
  // This changes the requested scale only; the effective one must stay 0 while the ad shows.
  Time::SetTimeScale(1.0f);
  const float shownAt = Time::time();
  RunFrames(60);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(Time::time(), shownAt);
  // The ad has now been up for about 3.3 s, more than the 2 s set for an interstitial.
  RunFrames(120);  // may be closed now
  AdNetwork::Get().Close();
  RunFrames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_GT(Time::time(), shownAt);

  RunFrames(40);
  ASSERT_TRUE(AdsManager::CanShowRewarded());
  AdsManager::ShowRewarded([] {});
  const float rewardedAt = Time::time();
  RunFrames(30);
  EXPECT_FLOAT_EQ(Time::time(), rewardedAt);
  // Closed after half a second of its 4 s: the clock must start again even when no reward is
  // earned.
  AdNetwork::Get().Close();
  RunFrames(2);
  EXPECT_GT(Time::time(), rewardedAt);
}

TEST_F(AdsManagerTest, CountdownRunsOnRealTimeWhileTheClockIsStopped) {
  AdsManager::ShowInterstitial();
  float gameStart = Time::time();
  // The countdown must not be measured in game time, which stands still here and would never let
  // it finish. 15 frames more make 3.08 s, just past its end.
  RunFrames(170);  // 2.83 s real time
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(Time::time(), gameStart);
  RunFrames(15);
  EXPECT_EQ(Time::requestedTimeScale(), 1.0f);
}

TEST_F(AdsManagerTest, RewardIsGrantedOnlyForAnAdWatchedToTheEnd) {
  int rewards = 0;
  ASSERT_TRUE(AdsManager::CanShowRewarded());
  AdsManager::ShowRewarded([&] { ++rewards; });
  // One second of the four a rewarded ad needs, so closing it now must drop the reward.
  RunFrames(60);
  AdNetwork::Get().Close();  // closed early
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(AdNetwork::Get().showing());

  RunFrames(40);  // the next one loads by itself
  ASSERT_TRUE(AdsManager::CanShowRewarded());
  AdsManager::ShowRewarded([&] { ++rewards; });
  // 250 frames are 4.17 s, just over the full length.
  RunFrames(250);
  AdNetwork::Get().Close();
  EXPECT_EQ(rewards, 1);
  // The callback is used up once granted, so calling again must not pay twice.
  AdsManager::InvokeRewarded();  // nothing left to grant
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, RevenueIsReportedPerImpressionAndBannerHideIsHarmless) {
  AdsManager::HideUpperBanner();  // never shown
  AdsManager::ShowUpperBanner();
  EXPECT_TRUE(AdNetwork::Get().bannerVisible());
  AdsManager::ShowUpperBanner();  // already visible: no second impression
  auto& lines = AnalyticsSink::GetInstance().lines();
  int revenue = 0;
  // Only lines holding both the revenue field and the currency count, which leaves out other
  // events.
  for (auto& l : lines)
    if (l.find("\"revenue\"") != std::string::npos && l.find("USD") != std::string::npos) ++revenue;
  EXPECT_EQ(revenue, 1);
}

TEST_F(AdsManagerTest, SecondManagerRemovesItself) {
  GameObject* second = GameObject::Create("again");
  second->AddComponent<AdsManager>();
  // The frame gives the second manager time to remove itself; the first must stay both the
  // instance and active.
  RunFrames(1);
  EXPECT_EQ(AdsManager::Instance, ads);
  EXPECT_TRUE(ads->gameObject().activeInHierarchy());
}

TEST_F(AdsManagerTest, AnalyticsEventTextAndKeyStaysOutOfLogAndSink) {
  LogCapture log;
  AnalyticsManager::SendEvent("Gameplay", "Quest", "5");
  EXPECT_TRUE(log.Has("SEND EVENT Gameplay Quest 5"));
  auto& lines = AnalyticsSink::GetInstance().lines();
  ASSERT_FALSE(lines.empty());
  // The backslashes are part of the expected text: the event's parameters are JSON carried as a
  // string inside the line's own JSON, so their quotes are escaped.
  EXPECT_NE(lines.back().find(R"({\"Quest\": \"5\"})"), std::string::npos) << lines.back();
  // Searching for just the beginning of the key also catches a shortened form of it.
  for (auto& l : lines) EXPECT_EQ(l.find("5f0c7a1e"), std::string::npos);
  for (auto& l : log.Lines()) EXPECT_EQ(l.find("5f0c7a1e"), std::string::npos);
}

TEST(AnalyticsSinkTest, NothingIsSentBeforeActivationOrWithABadKey) {
  auto& sink = AnalyticsSink::GetInstance();
  // This test does without the fixture, so it clears whatever earlier tests left in the shared
  // sink, and does so again at the end.
  sink.Reset();
  sink.SetFile(std::filesystem::temp_directory_path() / "sv-analytics-inactive.jsonl");
  sink.ReportEvent("Gameplay", "{}");
  EXPECT_TRUE(sink.lines().empty());
  LogCapture log;
  EXPECT_FALSE(sink.Activate({"not-a-key", false}));
  // A refused key must not be repeated in the log either.
  EXPECT_FALSE(log.Contains("not-a-key"));
  EXPECT_FALSE(sink.activated());
  sink.Reset();
}

}  // namespace
}  // namespace sv
