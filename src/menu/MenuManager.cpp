#include "menu/MenuManager.h"

#include <memory>

#include "core/AppConfig.h"
#include "core/Messages.h"
#include "guidance/Toast.h"
#include "loading/GameplayLoading.h"
#include "menu/FadeEffect.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Json.h"
#include "platform/storage/Prefs.h"

namespace sv {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Said once a run, in plain words: the status code is for the log. A device that simply has
// no network hears nothing at all: there is nothing it could do about it.
void VersionCheckFailed(bool connected) {
  if (!connected || MenuManager::versionFailureShown) return;
  MenuManager::versionFailureShown = true;
  Messages::ShowToast(Localization::Get("verChkErr"), 3.0f);
}

}  // namespace

// A record without its one member would otherwise read as version "" and tell every player
// that a new version is out.
std::optional<MenuManager::GameData> MenuManager::ReadVersionRecord(const std::string& body) {
  Json j;
  if (!json::TryParse(body, j) || !j.is_object()) return std::nullopt;
  auto it = j.find("version");
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return GameData{it->get<std::string>()};
}

MenuManager::Outputs& MenuManager::outputs() {
  static Outputs outputs;
  return outputs;
}

void MenuManager::Awake() {
  // Menus need no more than 60 frames a second, and waiting for the display's refresh
  // would halve that on a slow frame.
  if (outputs().setTargetFrameRate) outputs().setTargetFrameRate(60);
  if (outputs().setVSyncCount) outputs().setVSyncCount(0);
  Instance = this;
}

void MenuManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MenuManager::Start() {
  const std::string stored = Prefs::GetString(kVersionKey);
  if (stored != appVersion) {
    Prefs::SetString(kVersionKey, appVersion);
    Prefs::Save();
    SetShown(newsList, true);
  }
  StartCoroutine(CheckVersion());
}

Routine MenuManager::CheckVersion() {
  checking_ = true;
  SetShown(checkVersionLoading, true);
  std::shared_ptr<WebRequest> request = WebRequest::Get(AppConfig::Get().versionUrl);
  while (!request->isDone()) co_await NextFrame{};
  // What brought the player back here (a world whose save cannot be read) matters more than
  // the check: its message is read to the end first.
  while (Toast::IsShowing()) co_await NextFrame{};

  if (request->result() != WebRequest::Result::Success) {
    Log::Warning("Version check failed: " + request->error() + ", code " +
                 std::to_string(request->responseCode()));
    VersionCheckFailed(request->result() != WebRequest::Result::ConnectionError);
  } else if (std::optional<GameData> data = ReadVersionRecord(request->text())) {
    Log::Info("Actual version: " + data->version);
    if (data->version != appVersion) SetShown(newVersionWindow, true);
  } else {
    // A server that answers with something else (a captive portal's page, a truncated
    // file) is no version record: said like any other failed check, and nothing changes.
    Log::Warning("Version check failed: the answer is not a version record");
    VersionCheckFailed(true);
  }
  SetShown(checkVersionLoading, false);
  checking_ = false;
}

void MenuManager::OpenUnit(int id) {
  if (opening_) StopCoroutine(opening_);
  opening_ = StartCoroutine(OpeningUnit(id));
}

Routine MenuManager::OpeningUnit(int id) {
  if (nextUnitAnimation) nextUnitAnimation->Play();
  co_await RealSeconds{kTransitionSeconds};
  opening_ = {};
  ShowUnit(id);
}

void MenuManager::OpenUnitWithoutAnimation(int id) {
  if (opening_) {
    // A transition still waiting would otherwise open its unit over this one.
    StopCoroutine(opening_);
    opening_ = {};
  }
  ShowUnit(id);
}

void MenuManager::ShowUnit(int id) {
  for (MenuUnit& unit : units)
    for (Ref<GameObject>& object : unit.units) SetShown(object, false);
  const bool known = id >= 0 && id < static_cast<int>(units.size());
  currentUnit_ = known ? id : -1;
  if (!known) return;
  for (Ref<GameObject>& object : units[id].units) SetShown(object, true);
  units[id].onLoaded.Invoke();
}

void MenuManager::Play() {
  if (GameplayLoading::Instance) GameplayLoading::Instance->StartLoading();
}

namespace {

// A link that does not open says so, with the address, so the player can type it in.
void OpenLink(const std::string& url) {
  if (OpenURL(url)) return;
  Messages::ShowToast(Localization::Format(Localization::Get("linkerr"), url), 3.0f);
}

}  // namespace

void MenuManager::OpenGooglePlay() { OpenLink(AppConfig::Get().storeUrl); }

void MenuManager::OpenTelegram() { OpenLink(AppConfig::Get().communityUrl); }

}  // namespace sv
