#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "core/AppConfig.h"
#include "guidance/Toast.h"
#include "input/BaseInputMode.h"
#include "loading/Loading.h"
#include "menu/MenuManager.h"
#include "persistence/Settings.h"
#include "persistence/WorldSelector.h"
#include "planet/PlanetGenerator.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioMixer.h"
#include "platform/loc/Localization.h"
#include "platform/nav/NavGraphs.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/TempFolder.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "scenes/GameplayScene.h"
#include "scenes/MenuScene.h"
#include "support/EngineTest.h"
#include "support/LocalHttpServer.h"

namespace sv::test {

// The real menu scene on a fresh engine, with its own data folder and stored settings, the
// shipped localization in English, fast simulated ads, and the version record served (or
// not) by a loopback server.
class MenuSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetClassWide();
    DataFolder::SetOverride(dir / "data");
    Prefs::UseFile(dir / "config" / "prefs.json");
    // The settings of an earlier start, so the language does not follow the test machine.
    Prefs::SetString(Settings::kPrefsKey,
                     R"({"sensitivity":1.0,"resolution":0.8,"musicVolume":1.0,"soundsVolume":1.0,"selectedLanguage":0})");
    Localization::Load(Localization::DefaultFolder());
    Localization::SetLanguage("en");
    UI::Reset();
    UI::SetScreenSize({1280, 720});
    AdNetwork::Get().Reset();
    ServeVersion(200, R"({"version":"1.0.0"})");
    RegisterMenuScene();
    RegisterGameplayScene();
  }
  void TearDown() override {
    BaseInputMode::UnloadModes();
    EngineTest::TearDown();
    ResetClassWide();
    AdNetwork::Get().Reset();
    UI::Reset();
    DataFolder::SetOverride({});
    Prefs::UseFile({});
    Localization::Load(Localization::DefaultFolder());
    AppConfig::Set(AppConfig{});
  }
  static void ResetClassWide() {
    WorldSelector::SelectedWorld.reset();
    WorldSelector::hooks() = {};
    Settings::outputs() = {};
    Settings::Reload();
    MenuManager::appVersion = "1.0.0";
    MenuManager::versionFailureShown = false;
    Loading::IsLoading = false;
    PlanetGenerator::hooks() = {};
    Time::SetTimeScale(1.0f);
    RenderSettings::SetRenderScale(1.0f);
    AudioMixer::main().Reset();
    NavGraphs::Clear();
  }

  // The version record endpoint for the next menu scene; a status of 0 points it at a port
  // where nothing listens.
  void ServeVersion(int status, const std::string& body) {
    server.reset();
    AppConfig config;
    config.adReadySeconds = 0.1f;
    config.adRewardedSeconds = 0.5f;
    config.adInterstitialSeconds = 0.5f;
    config.storeUrl = "https://store.example.org/starvane";
    config.communityUrl = "https://community.example.org/starvane";
    if (status == 0) {
      config.versionUrl =
          "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/gamedata.json";
    } else {
      server = std::make_unique<LocalHttpServer>(status, body);
      config.versionUrl = server->Url();
    }
    AppConfig::Set(config);
  }

  void LoadMenu() {
    ASSERT_TRUE(SceneManager::LoadScene("menu"));
    RunFrames(1);
    ASSERT_NE(MenuManager::Instance, nullptr);
  }

  // Frames until the menu's version check has its answer (bounded; the request runs on a
  // worker thread, so the frames give it real time too).
  void FinishVersionCheck() {
    for (int i = 0; i < 3000 && MenuManager::Instance && MenuManager::Instance->versionCheckRunning();
         ++i) {
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(MenuManager::Instance->versionCheckRunning());
  }

  static std::string ToastText() {
    return Toast::instance && Toast::instance->text ? Toast::instance->text->text : "";
  }
  static bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

  // Seconds of frames at 60 per second.
  static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  TempFolder dir;
  std::unique_ptr<LocalHttpServer> server;
};

}  // namespace sv::test
