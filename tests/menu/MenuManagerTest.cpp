#include "menu/MenuManager.h"

#include "MenuSceneFixture.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/time/FrameLoop.h"

namespace sv::test {
namespace {

using MenuManagerTest = MenuSceneTest;

TEST_F(MenuManagerTest, ALaterOpenUnitDuringATransitionWinsAndOnlyItsUnitLoads) {
  LoadMenu();
  MenuManager& menu = *MenuManager::Instance;
  ASSERT_GE(menu.units.size(), 3u);
  int loaded1 = 0, loaded2 = 0;
  menu.units[1].onLoaded.AddListener([&] { ++loaded1; });
  menu.units[2].onLoaded.AddListener([&] { ++loaded2; });
  GameObject* main = menu.units[0].units[0].get();
  GameObject* list = menu.units[1].units[0].get();
  GameObject* settings = menu.units[2].units[0].get();

  menu.OpenUnit(1);
  RunSeconds(0.1f);  // still waiting for the transition
  EXPECT_TRUE(main->activeSelf());
  EXPECT_FALSE(list->activeSelf());
  menu.OpenUnit(2);
  RunSeconds(0.2f);  // past the first call's 0.25 s, short of the second's
  EXPECT_EQ(loaded1, 0);
  EXPECT_FALSE(list->activeSelf());
  EXPECT_TRUE(main->activeSelf());
  RunSeconds(0.2f);
  EXPECT_EQ(menu.currentUnit(), 2);
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_FALSE(list->activeSelf());
  EXPECT_FALSE(main->activeSelf());
  EXPECT_EQ(loaded1, 0);
  EXPECT_EQ(loaded2, 1);

  // The transition waits real time: a stopped game clock does not hold it.
  Time::SetTimeScale(0.0f);
  menu.OpenUnit(0);
  RunSeconds(0.3f);
  EXPECT_EQ(menu.currentUnit(), 0);
  Time::SetTimeScale(1.0f);

  // Opening at once cancels a transition still waiting; an unknown id hides every unit.
  menu.OpenUnit(1);
  menu.OpenUnitWithoutAnimation(2);
  RunSeconds(0.5f);
  EXPECT_EQ(menu.currentUnit(), 2);
  EXPECT_EQ(loaded1, 0);
  menu.OpenUnitWithoutAnimation(99);
  EXPECT_EQ(menu.currentUnit(), -1);
  for (auto& unit : menu.units)
    for (auto& object : unit.units) EXPECT_FALSE(object->activeSelf()) << object->name;
}

TEST_F(MenuManagerTest, WhatsNewShowsOnceAfterEveryNewVersion) {
  EXPECT_FALSE(Prefs::HasKey(MenuManager::kVersionKey));
  LoadMenu();
  EXPECT_TRUE(Shown(MenuManager::Instance->newsList));
  EXPECT_EQ(Prefs::GetString(MenuManager::kVersionKey), "1.0.0");

  LoadMenu();  // back to the menu, same version
  EXPECT_FALSE(Shown(MenuManager::Instance->newsList));

  MenuManager::appVersion = "1.1.0";  // an update
  LoadMenu();
  EXPECT_TRUE(Shown(MenuManager::Instance->newsList));
  EXPECT_EQ(Prefs::GetString(MenuManager::kVersionKey), "1.1.0");
  // Stored at once, not only when the app quits.
  Prefs::UseFile(dir / "config" / "prefs.json");
  EXPECT_EQ(Prefs::GetString(MenuManager::kVersionKey), "1.1.0");
}

TEST_F(MenuManagerTest, VersionCheckAnswers) {
  const std::string failed = Localization::Get("verChkErr");
  struct Case {
    int status;  // 0: nothing listens
    std::string body;
    bool newVersionWindow;
    std::string toast;  // empty: none
    std::string logged;
  };
  const Case cases[] = {
      {200, R"({"version":"1.0.0"})", false, "", "Actual version: 1.0.0"},
      {200, R"({"version":"0.9.0"})", true, "", "Actual version: 0.9.0"},
      {200, R"({"version":"1.2.0"})", true, "", "Actual version: 1.2.0"},
      {404, "not here", false, failed, ""},
      {500, "", false, failed, ""},
      // No network at all: nothing to tell the player.
      {0, "", false, "", ""},
      // Answers that are no version record fail like the rest, and tell nobody about a new
      // version.
      {200, "<html>captive portal</html>", false, failed, ""},
      {200, R"({"build":7})", false, failed, ""},
      {200, R"({"version":12})", false, failed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    ServeVersion(c.status, c.body);
    // A refused connection may fail within the first frame; a listening server holds its
    // answer so the check is seen in flight.
    if (server) server->Hold();
    LogCapture log;
    LoadMenu();
    if (server) {
      EXPECT_TRUE(Shown(MenuManager::Instance->checkVersionLoading));
      server->Release();
    }
    FinishVersionCheck();
    EXPECT_FALSE(Shown(MenuManager::Instance->checkVersionLoading));
    EXPECT_EQ(Shown(MenuManager::Instance->newVersionWindow), c.newVersionWindow);
    EXPECT_EQ(Toast::IsShowing() ? ToastText() : "", c.toast);
    if (!c.logged.empty()) EXPECT_TRUE(log.Has(c.logged));
    if (!c.toast.empty()) {
      // Back in the menu later in the same run: checked again, not said again.
      RunSeconds(3.5f);
      LoadMenu();
      FinishVersionCheck();
      EXPECT_FALSE(Toast::IsShowing()) << ToastText();
    }
    EXPECT_EQ(log.Count("Actual version: "), c.logged.empty() ? 0 : 1);
    // The menu carries on as usual.
    MenuManager::Instance->OpenUnit(3);
    RunSeconds(0.3f);
    EXPECT_EQ(MenuManager::Instance->currentUnit(), 3);
    FrameLoop::Reset();
    ResetClassWide();
  }
}

// A version check whose server takes the connection and never answers: leaving the menu for
// another scene and quitting the app both go at once (the request's worker would otherwise
// be joined for its whole 15-second time-out).
TEST_F(MenuManagerTest, LeavingOrQuittingNeverWaitsOnAnUnansweredVersionCheck) {
  SceneManager::RegisterScene("elsewhere", [](Scene&) {});
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "leave");
    ServeVersion(LocalHttpServer::kNeverAnswer, "");
    LoadMenu();
    for (int i = 0; i < 400 && server->requests() == 0; ++i) {
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(server->requests(), 1);
    ASSERT_TRUE(MenuManager::Instance->versionCheckRunning());
    const auto before = std::chrono::steady_clock::now();
    if (quit) {
      FrameLoop::Quit();
    } else {
      ASSERT_TRUE(SceneManager::LoadScene("elsewhere"));
      RunFrames(1);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    EXPECT_EQ(MenuManager::Instance, nullptr);
    FrameLoop::Reset();
    ResetClassWide();
  }
}

}  // namespace
}  // namespace sv::test
