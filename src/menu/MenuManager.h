#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/AppVersion.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Object.h"

namespace sv {

class FadeEffect;

// The menu's front door: switches between the menu's screens (units), shows what is new
// after an install or update, checks the maker's server for a newer version, and opens the
// store page and the players' channel. Lives with the menu scene, so both checks run at
// every return to the menu.
class MenuManager : public Component {
 public:
  struct MenuUnit {
    std::vector<Ref<GameObject>> units;  // the scene objects that make up the screen
    Event<> onLoaded;                    // run each time the unit is opened
  };

  // The version record on the maker's server ("gamedata.json").
  struct GameData {
    std::string version;
  };

  // Where the frame-rate wish goes; the app loop fills it when it can pace frames.
  struct Outputs {
    std::function<void(int framesPerSecond)> setTargetFrameRate;
    std::function<void(int count)> setVSyncCount;
  };
  static Outputs& outputs();

  static constexpr float kTransitionSeconds = 0.25f;  // real time
  static constexpr const char* kVersionKey = "version";

  // The version this build reports; compared as plain text with the stored and served ones.
  inline static std::string appVersion = AppVersion();
  // A failed version check has been told this run: every return to the menu checks again,
  // but the player hears of a failure once.
  inline static bool versionFailureShown = false;

  inline static MenuManager* Instance = nullptr;

  // Scene values.
  std::vector<MenuUnit> units;
  FadeEffect* nextUnitAnimation = nullptr;
  Ref<GameObject> newsList;
  Ref<GameObject> checkVersionLoading;
  Ref<GameObject> newVersionWindow;

  // The served record, or nothing when the body is not a JSON object with a text `version`
  // (the check then fails like any other). Public for the version-record fuzz target.
  static std::optional<GameData> ReadVersionRecord(const std::string& body);

  void OpenUnit(int id);
  void OpenUnitWithoutAnimation(int id);
  void Play();
  void OpenGooglePlay();
  void OpenTelegram();

  // The unit shown last (-1 before any, or after an id outside the list).
  int currentUnit() const { return currentUnit_; }
  bool versionCheckRunning() const { return checking_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine OpeningUnit(int id);
  Routine CheckVersion();
  void ShowUnit(int id);
  RoutineHandle opening_;
  int currentUnit_ = -1;
  bool checking_ = false;
};

}  // namespace sv
