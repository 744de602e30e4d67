// The version record ("gamedata.json" on the maker's server). A small server on the loopback
// address answers the game's real request (curl on its worker thread) with the input as the
// body, and the menu's version check runs frame by frame as in the game. Whatever the body:
// the check ends; exactly one of "new version" and the "verChkErr" toast follows, and the
// window shows only for a record whose text `version` differs from the app's.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "FuzzTarget.h"
#include "core/AppConfig.h"
#include "core/Messages.h"
#include "menu/MenuManager.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Json.h"
#include "platform/storage/Prefs.h"
#include "platform/time/FrameLoop.h"

using namespace sv;

namespace {

// Serves one body to every request, HTTP/1.0, until the process ends.
class LoopbackServer {
 public:
  LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      fuzz::Fail("no loopback server", __FILE__, __LINE__);
    port_ = ntohs(address.sin_port);
    std::thread([this] { Serve(); }).detach();
  }
  int port() const { return port_; }
  void SetBody(std::string body) {
    std::lock_guard lock(mutex_);
    body_ = std::move(body);
  }

 private:
  void Serve() {
    for (;;) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      char request[2048];
      (void)!::read(client, request, sizeof request);  // one GET; its text does not matter
      std::string body;
      {
        std::lock_guard lock(mutex_);
        body = body_;
      }
      std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + body;
      for (size_t sent = 0; sent < answer.size();) {
        const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::close(client);
    }
  }
  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string body_;
};

LoopbackServer& Server() {
  static LoopbackServer* server = new LoopbackServer();  // lives as long as its thread
  return *server;
}

}  // namespace

SV_FUZZ_TARGET(version_record) {
  const std::string body(fuzz::AsText(data, size));
  Server().SetBody(body);
  AppConfig config;
  config.versionUrl = "http://127.0.0.1:" + std::to_string(Server().port()) + "/gamedata.json";
  AppConfig::Set(config);
  fuzz::ClearScratchFolder();
  Prefs::UseFile(fuzz::ScratchFolder() / "prefs.json");
  int toasts = 0;
  Messages::SetToastHandler([&](const std::string&, float) { ++toasts; });

  FrameLoop::Reset();
  MenuManager::versionFailureShown = false;  // each input is a run of its own
  GameObject* window = GameObject::Create("NewVersionWindow", nullptr, false);
  GameObject* menu = GameObject::Create("MenuManager", nullptr, false);
  MenuManager* manager = menu->AddComponent<MenuManager>();
  manager->newVersionWindow = window;
  menu->SetActive(true);
  FrameLoop::RunFrame(1.0 / 60.0);  // Start: the check begins
  for (int frame = 0; frame < 200000 && manager->versionCheckRunning(); ++frame) {
    FrameLoop::RunFrame(1.0 / 60.0);
    if (frame > 100) std::this_thread::yield();
  }
  SV_FUZZ_CHECK(!manager->versionCheckRunning());

  Json j;
  const bool record = json::TryParse(body, j) && j.is_object() && j.contains("version") &&
                      j["version"].is_string();
  const bool newer = record && j["version"].get<std::string>() != MenuManager::appVersion;
  SV_FUZZ_CHECK(window->activeSelf() == newer);
  SV_FUZZ_CHECK(toasts == (record ? 0 : 1));

  FrameLoop::Reset();
  Messages::SetToastHandler({});
  Prefs::UseFile({});
  return 0;
}
