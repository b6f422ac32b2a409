/*
 * Checks the HTTP client against a local test server: bodies, redirects, status codes, the size
 * cap, timeouts, refused schemes and shutdown, and also a client whose library can't be loaded.
 * Answers reach their callbacks during Poll, so a test has to go on polling after Get. Fetch does
 * that for a single request and hands back the answer, while tests about several requests,
 * destruction or a missing library call Get and Poll themselves.
 */
#include "platform/http/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/HttpTestServer.h"
#include "support/LogCapture.h"

namespace {

using platform::CurlHttpClient;

class CurlHttpClientTest : public testing::Test {
protected:
    // Issues one GET and polls, as the frame loop does, until its answer arrives.
    engine::HttpResponse Fetch(const std::string& url, double timeoutSeconds = 5.0,
                               size_t maxBodyBytes = engine::kMaxHttpBodyBytes) {
        std::optional<engine::HttpResponse> result;
        client_.Get(
            url, [&](const engine::HttpResponse& response) { result = response; }, timeoutSeconds,
            maxBodyBytes);
        // The callback has not run inside Get; the request stays pending until a Poll delivers its
        // answer.
        EXPECT_EQ(client_.Pending(), 1);
        // Longer than the default timeout of 5 seconds, so the client's own timeout comes first,
        // and a client that never answers fails the test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!result && std::chrono::steady_clock::now() < deadline) {
            client_.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(result.has_value()) << "no answer for " << url;
        EXPECT_EQ(client_.Pending(), 0);
        // With no answer an empty response is returned, so the caller's checks fail normally
        // instead of reading an empty optional.
        return result.value_or(engine::HttpResponse());
    }

    // Declared before the client, so it is destroyed after it and is still up while the client
    // shuts down.
    HttpTestServer server_;
    CurlHttpClient client_;
};

TEST_F(CurlHttpClientTest, DeliversTheBodyOfASuccessfulAnswerOnPoll) {
    // The length is given because the data holds a zero byte, where a plain C string would end.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\x01", 10);
    server_.Route("/config.json", 200, R"({"a":1})", "application/json");
    server_.Route("/picture.png", 200, bytes, "image/png");
    server_.Redirect("/moved", server_.Url("/config.json"));

    // The route is found without the query, yet the request list below shows that the query was
    // sent.
    const engine::HttpResponse text = Fetch(server_.Url("/config.json?v=2"));
    EXPECT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.status, 200);
    EXPECT_EQ(text.Text(), R"({"a":1})");
    EXPECT_EQ(Fetch(server_.Url("/picture.png")).body, std::vector<uint8_t>(bytes.begin(), bytes.end()));

    const engine::HttpResponse moved = Fetch(server_.Url("/moved"));
    EXPECT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.Text(), R"({"a":1})");
    // The redirect costs two requests, one for the old path and one for its target.
    EXPECT_EQ(server_.Requests(),
              (std::vector<std::string>{"/config.json?v=2", "/picture.png", "/moved", "/config.json"}));
}

// For a headless run that must repeat: a Poll waits for the answers of every request made before
// it and hands them out in the order asked.
TEST_F(CurlHttpClientTest, WaitingForAnswersDeliversEveryRequestAtTheNextPollInOrder) {
    server_.Route("/a", 200, "first");
    client_.WaitForAnswers(true);
    std::vector<std::string> answers;
    // The path without a route sits in the middle, to show that a 404 is delivered in its turn
    // like a success.
    for (const char* path : {"/a", "/missing", "/a"}) {
        client_.Get(server_.Url(path), [&](const engine::HttpResponse& r) {
            answers.push_back(std::to_string(r.status) + " " + r.Text());
        });
    }
    // One call has to be enough: no loop follows, so an answer that came later would be missing
    // from the list.
    client_.Poll();
    EXPECT_EQ(answers, (std::vector<std::string>{"200 first", "404 not found", "200 first"}));
    EXPECT_EQ(client_.Pending(), 0);
}

TEST_F(CurlHttpClientTest, AnswersOutside2xxAreNotOk) {
    server_.Route("/broken", 500, "oops");
    server_.Route("/empty", 204, "");
    for (const auto& [path, status] : {std::pair{"/missing", 404L}, std::pair{"/broken", 500L}}) {
        const engine::HttpResponse response = Fetch(server_.Url(path));
        EXPECT_FALSE(response.ok) << path;
        EXPECT_EQ(response.status, status);
        // The error text names the status, so a log of the error alone tells which one it was.
        EXPECT_NE(response.error.find(std::to_string(status)), std::string::npos) << response.error;
    }
    // A 204 has no body and is still ok; the status decides, not the content.
    EXPECT_TRUE(Fetch(server_.Url("/empty")).ok);
}

TEST_F(CurlHttpClientTest, StopsReadingWhenTheBodyPassesTheCallersCap) {
    const size_t cap = 64 * 1024;
    // Exactly 65536 bytes, the cap itself, which must still be accepted; only a longer body is cut
    // off.
    server_.Route("/fits", 200, std::string(cap, 'a'));
    // 8 MiB is 128 times the cap, far more than may be held.
    server_.Route("/large", 200, std::string(8u << 20, 'b'));
    server_.Route("/after", 200, "fine");

    const engine::HttpResponse fits = Fetch(server_.Url("/fits"), 5.0, cap);
    EXPECT_TRUE(fits.ok) << fits.error;
    EXPECT_EQ(fits.body.size(), cap);

    const engine::HttpResponse large = Fetch(server_.Url("/large"), 5.0, cap);
    EXPECT_FALSE(large.ok);
    // The status arrived before the body was cut off, so it stays 200 while ok is false. A caller
    // must test ok, not the status alone.
    EXPECT_EQ(large.status, 200);
    EXPECT_LE(large.body.size(), cap) << "no more than the cap is held";
    EXPECT_NE(large.error.find("larger than " + std::to_string(cap)), std::string::npos) << large.error;
    EXPECT_TRUE(Fetch(server_.Url("/after")).ok) << "the client goes on after an aborted transfer";
}

TEST_F(CurlHttpClientTest, UnreachableServerFailsWithoutStatus) {
    // Finds a port with no listener: binding to port 0 lets the system choose a free one,
    // getsockname tells which, and closing the socket leaves nobody there to answer.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(probe);

    const engine::HttpResponse response =
        Fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    EXPECT_FALSE(response.ok);
    // Status 0 means that no HTTP answer arrived at all, unlike an error status sent by a server.
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(CurlHttpClientTest, RefusesEverySchemeButHttpAndHttps) {
    // The first address is allowed http, so this case shows that the target of a redirect is
    // checked too.
    server_.Redirect("/to-file", "file:///etc/hostname");
    for (const std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                                  "/relative", "javascript:alert(1)"}) {
        // A refused address is still answered through the callback on a later Poll; Fetch checks
        // that it was pending first.
        const engine::HttpResponse response = Fetch(url);
        EXPECT_FALSE(response.ok) << url;
        EXPECT_NE(response.error.find("only http and https"), std::string::npos) << response.error;
    }
    const engine::HttpResponse redirected = Fetch(server_.Url("/to-file"));
    EXPECT_FALSE(redirected.ok);
    // Nothing of the local file may reach the caller.
    EXPECT_TRUE(redirected.body.empty()) << redirected.Text();
    EXPECT_FALSE(redirected.error.empty());
}

TEST_F(CurlHttpClientTest, GivesUpOnASilentServerAfterTheTimeout) {
    server_.NeverAnswer("/silent");
    server_.Route("/ok", 200, "fine");
    const auto start = std::chrono::steady_clock::now();
    const engine::HttpResponse response = Fetch(server_.Url("/silent"), 0.3);
    // The lower bound shows that the client really waited and did not fail at once; it lies 50 ms
    // under the timeout to allow for timing differences.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
    // A request that timed out is not sent a second time.
    EXPECT_EQ(server_.RequestCount(), 1);
    EXPECT_TRUE(Fetch(server_.Url("/ok")).ok) << "the server still answers others";
}

TEST(CurlHttpClientShutdownTest, AbandonsRunningRequestsWithoutWaitingForThem) {
    HttpTestServer server;
    server.NeverAnswer("/silent");
    bool called = false;
    const auto start = std::chrono::steady_clock::now();
    {
        CurlHttpClient client;
        client.Get(
            server.Url("/silent"), [&](const engine::HttpResponse&) { called = true; }, 30.0);
        // Waits until the server has seen the request, so that the client is destroyed during a
        // running transfer and not before it began.
        while (server.RequestCount() == 0 &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(server.RequestCount(), 1);
    }
    // The request itself may take 30 seconds, so finishing within 5 proves that the destructor did
    // not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // An abandoned request gets no answer, not even a failure; code that waits for its callback
    // must not rely on one after the client is gone.
    EXPECT_FALSE(called);
}

TEST(CurlHttpClientWithoutLibcurlTest, EveryRequestFailsAndPollSaysSoOnce) {
    LogCapture log;
    // The library is looked up by the name given here, and no such file exists, so each request
    // has to fail with an error instead of crashing.
    CurlHttpClient client("libklondike-no-such-curl.so.4");
    std::vector<engine::HttpResponse> answers;
    for (int i = 0; i < 2; ++i) {
        client.Get("http://127.0.0.1:9/", [&](const engine::HttpResponse& r) { answers.push_back(r); });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answers.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(answers.size(), 2u);
    for (const engine::HttpResponse& answer : answers) {
        EXPECT_FALSE(answer.ok);
        EXPECT_NE(answer.error.find("no HTTP library"), std::string::npos) << answer.error;
    }
    // A request without a callback is allowed and still counts as pending until a Poll finishes
    // it, so Pending is the only way to follow it.
    client.Get("http://127.0.0.1:9/", nullptr);
    const auto later = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client.Pending() > 0 && std::chrono::steady_clock::now() < later) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(client.Pending(), 0) << "the third request was never answered";
    // Three requests have failed by now but only one line was logged, and it names the library
    // that was looked for.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].second.find("libklondike-no-such-curl.so.4"), std::string::npos)
        << log.lines[0].second;
}

}  // namespace
