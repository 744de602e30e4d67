#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/LocalHttpServer.h"

namespace sv {
namespace {

std::shared_ptr<WebRequest> Finish(const std::string& url) {
  auto r = WebRequest::Get(url);
  // Polled as a frame would; bounded so a broken request cannot hang the suite.
  for (int i = 0; i < 2000 && !r->isDone(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(r->isDone());
  return r;
}

TEST(WebRequest, ResultKindsAndStatusCodes) {
  struct Case {
    int status;
    std::string body;
    WebRequest::Result result;
  };
  const Case cases[] = {
      {200, R"({"version":"1.2.0"})", WebRequest::Result::Success},
      {404, "missing", WebRequest::Result::ProtocolError},
      {500, "", WebRequest::Result::ProtocolError},
  };
  for (const auto& c : cases) {
    LocalHttpServer server(c.status, c.body);
    auto r = Finish(server.Url());
    EXPECT_EQ(r->result(), c.result) << c.status;
    EXPECT_EQ(r->responseCode(), c.status);
    if (c.status == 200) EXPECT_EQ(r->text(), c.body);
  }
}

TEST(WebRequest, RefusedConnectionHasCodeZero) {
  auto r = Finish("http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/x");
  EXPECT_EQ(r->result(), WebRequest::Result::ConnectionError);
  EXPECT_EQ(r->responseCode(), 0);
}

TEST(WebRequest, OversizedBodyIsADataError) {
  LocalHttpServer server(200, std::string(WebRequest::kMaxBodyBytes + 10, 'x'));
  auto r = Finish(server.Url());
  EXPECT_EQ(r->result(), WebRequest::Result::DataProcessingError);
}

TEST(WebRequest, OnlyWebAddressesAreFetchedOrOpened) {
  auto r = Finish("file:///etc/passwd");
  EXPECT_EQ(r->result(), WebRequest::Result::ConnectionError);
  EXPECT_TRUE(r->text().empty());
  EXPECT_FALSE(OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(OpenURL("; rm -rf /"));
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

// Dropping a request whose server never answers returns at once (the worker would otherwise
// be joined for the whole 15-second time-out), and the worker gives up soon after.
TEST(WebRequest, DroppingAnUnansweredRequestNeverWaits) {
  LocalHttpServer server(LocalHttpServer::kNeverAnswer, "");
  auto r = WebRequest::Get(server.Url());
  for (int i = 0; i < 400 && server.requests() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(server.requests(), 1);
  EXPECT_FALSE(r->isDone());
  const auto before = std::chrono::steady_clock::now();
  r.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
  // The worker lets go of the connection on its own, well inside what quitting allows it.
  EXPECT_TRUE(WebRequest::AwaitAbandoned(std::chrono::milliseconds(300)));
  EXPECT_EQ(WebRequest::abandonedWorkers(), 0);
}

}  // namespace
}  // namespace sv
