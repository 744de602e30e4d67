/*
 * Answers HTTP requests on a loopback socket from one worker thread, one connection at a time. The
 * constructor binds and listens before it starts the thread, so a client may connect as soon as
 * the object exists. The destructor raises the stop flag, joins the thread and only then closes
 * the sockets, so the list of unanswered connections needs no lock. While the thread runs, it
 * shares only atomics with the test.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace sv {
namespace {

int BindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, so test programs running side by side do not collide;
  // getsockname reads the choice back.
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

LocalHttpServer::LocalHttpServer(int status, std::string body)
    : status_(status), body_(std::move(body)) {
  listenFd_ = BindLoopback(port_);
  ::listen(listenFd_, 8);
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  stop_ = true;
  thread_.join();
  for (int fd : silent_) ::close(fd);
  ::close(listenFd_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::UnusedPort() {
  int port = 0;
  int fd = BindLoopback(port);
  ::close(fd);
  return port;
}

void LocalHttpServer::Serve() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 50 ms limit lets an idle server notice stop_, so the destructor's join does not hang
    // waiting for a client.
    if (::poll(&p, 1, 50) <= 0) continue;
    int client = ::accept(listenFd_, nullptr, nullptr);
    if (client < 0) continue;
    if (status_ == kNeverAnswer) {
      ++requests_;
      // Kept open on purpose: closing it would end the client's wait at once.
      silent_.push_back(client);
      continue;
    }
    char buf[4096];
    std::string request;
    // Read up to the end of the headers (GET has no body).
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    // Counted before the hold, so a test that sees the count rise knows the request is in flight.
    ++requests_;
    while (held_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::string reason = status_ == 200 ? "OK" : "Error";
    std::string response = "HTTP/1.1 " + std::to_string(status_) + " " + reason +
                           "\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
    size_t sent = 0;
    while (sent < response.size()) {
      // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a client that hung
      // up into an error return, where SIGPIPE would kill the test program.
      ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    ::close(client);
  }
}

}  // namespace sv
