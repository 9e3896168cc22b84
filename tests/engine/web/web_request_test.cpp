/*
 * Runs web requests against local servers: nginx for ordinary transfers, a server with a chosen
 * fault for failures and time limits, and an origin server for redirects and validators. Most
 * tests call the blocking fetch and compare its reply with a pattern that the fixture holds in
 * memory and also writes to disk for nginx. A receiver can watch the headers or take the body in
 * pieces, and stops the transfer by returning false. The asynchronous operation is tested by
 * stepping frames in real time until it is done.
 */
#include "engine/web/web_request.h"

#include <chrono>
#include <fstream>

#include "engine/base/error.h"
#include "support/engine_test.h"
#include "support/http_servers.h"
#include "support/origin_server.h"
#include "support/real_time.h"

namespace wolf::test {
namespace {

using testing::HasSubstr;
using Fault = RogueServer::Fault;

// Without the term i / 251 the bytes would repeat every 256, and data misplaced by that distance
// would still match. With it, byte 0 is 0 while byte 256 is (7936 + 1) & 0xFF = 1.
Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 31 + i / 251) & 0xFF);
  return bytes;
}

class WebRequestTest : public EngineTest {
 protected:
  WebRequestTest() {
    std::filesystem::create_directories(temp / "www");
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before a test starts its server.
    std::ofstream(temp / "www/file.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }

  const Bytes file = Pattern(100000);
};

TEST_F(WebRequestTest, GetsWholeAndRangedFromNginx) {
  const NginxServer nginx(temp / "www");
  const web::Reply whole = web::Fetch({.url = nginx.httpUrl("/file.bin")});
  ASSERT_TRUE(whole.ok()) << whole.error;
  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(whole.contentLength, 100000);
  EXPECT_EQ(whole.body, file);

  // A range without an end runs to the end of the file: from 99000 of 100000 that is 1000 bytes.
  // The complete length still reports the whole file, not the part.
  const web::Reply tail = web::Fetch({.url = nginx.httpUrl("/file.bin"), .rangeFrom = 99000});
  ASSERT_TRUE(tail.ok()) << tail.error;
  EXPECT_EQ(tail.status, 206);
  EXPECT_EQ(tail.rangeStart, 99000);
  EXPECT_EQ(tail.completeLength, 100000);
  EXPECT_EQ(tail.body, Bytes(file.end() - 1000, file.end()));

  // Streamed in pieces, and stopped once the headers are in.
  std::size_t pieces = 0, bytes = 0;
  const web::Receiver receiver{.body = [&](ByteView piece) {
    ++pieces;
    bytes += piece.size();
    // The result also checks the piece size: a piece above 16384 bytes would stop the transfer,
    // and the byte count below would fall short.
    return piece.size() <= 16384;
  }};
  EXPECT_TRUE(web::Fetch({.url = nginx.httpUrl("/file.bin")}, &receiver).ok());
  EXPECT_EQ(bytes, file.size());
  // 100000 / 16384 is a little over 6, so pieces of at most that size need at least seven.
  EXPECT_GE(pieces, 7u);
  std::int64_t announced = 0;
  const web::Receiver headOnly{.headers = [&](const web::Reply& head) {
    announced = head.contentLength;
    return false;
  }};
  const web::Reply head = web::Fetch({.url = nginx.httpUrl("/file.bin")}, &headOnly);
  // Stopping at the headers by choice counts as success, though the body stays empty.
  EXPECT_TRUE(head.ok()) << head.error;
  EXPECT_EQ(announced, 100000);
  EXPECT_TRUE(head.body.empty());

  const web::Reply missing = web::Fetch({.url = nginx.httpUrl("/none")});
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.error, "HTTP error 404");
  // The page that nginx sends along with an error must not be taken for content.
  EXPECT_TRUE(missing.body.empty());
}

TEST_F(WebRequestTest, RefusesUntrustedCertificatesAndOtherSchemes) {
  const NginxServer nginx(temp / "www");
  const web::Reply https = web::Fetch({.url = nginx.httpsUrl("/file.bin")});
  EXPECT_FALSE(https.ok());
  EXPECT_THAT(https.error, HasSubstr("certificate"));
  EXPECT_TRUE(https.body.empty());

  // The file URL names a file that exists, so the refusal comes from the scheme and not from a
  // missing file.
  for (const std::string& url :
       {"file://" + (temp / "www/file.bin").string(), std::string("ftp://127.0.0.1/x")}) {
    const web::Reply reply = web::Fetch({.url = url});
    EXPECT_FALSE(reply.ok()) << url;
    EXPECT_TRUE(reply.body.empty());
  }
}

TEST_F(WebRequestTest, PostsFormsUrlEncoded) {
  const RogueServer server(Bytes{'o', 'k'}, Fault::kNone);
  const web::Reply reply =
      web::Fetch({.url = server.url("/api"), .form = {{{"name", "grey wolf"}, {"x", "a&b=c"}}}});
  ASSERT_TRUE(reply.ok()) << reply.error;
  EXPECT_EQ(AsText(reply.body), "ok");
  EXPECT_THAT(server.lastRequest(), HasSubstr("POST /api"));
  // The blank line ties the match to the start of the body. Unescaped, the value "a&b=c" would
  // read as a value "a" and a further field "b".
  EXPECT_THAT(server.lastRequest(), HasSubstr("\r\n\r\nname=grey%20wolf&x=a%26b%3Dc"));
}

TEST_F(WebRequestTest, TimeOutsAndFailuresOfTheServer) {
  using namespace std::chrono;
  struct Case {
    Fault fault;
    web::Request request;
    std::string error;
  };
  // Each timeout case sets one limit only. The same hanging server is used twice, so the message
  // shows which limit ended the request: no data for a while, or the time for the whole reply.
  const Case cases[] = {
      {Fault::kSilent, {.responseTimeoutMs = 300}, "no reply within 300 ms"},
      {Fault::kHangs, {.stallTimeoutMs = 300}, "no data for 300 ms"},
      {Fault::kHangs, {.totalTimeoutMs = 300}, "no complete reply within 300 ms"},
      {Fault::kAnswers500, {}, "HTTP error 500"},
      {Fault::kClosesEarly, {}, "transfer closed"},
  };
  for (const Case& test : cases) {
    const RogueServer server(file, test.fault);
    web::Request request = test.request;
    request.url = server.url();
    const auto start = steady_clock::now();
    const web::Reply reply = web::Fetch(request);
    EXPECT_THAT(reply.error, HasSubstr(test.error));
    // A reply that breaks off midway gives no body at all, so a caller cannot take a part for the
    // whole.
    EXPECT_TRUE(reply.body.empty());
    // Generous next to the limits of 300 ms, but it catches a request that waits on despite its
    // limit.
    EXPECT_LT(steady_clock::now() - start, seconds(5));
  }
}

TEST_F(WebRequestTest, OperationCompletesInALaterFrameOrAborts) {
  const RogueServer server(file, Fault::kNone);
  const Ref<web::WebOperation> operation = web::WebOperation::Start({.url = server.url()});
  // The transfer waits for a real server, so frames must be stepped while real time passes;
  // simulated time alone would not bring the reply.
  EXPECT_TRUE(StepInRealTime([&] { Step(); }, [&] { return operation->isDone(); }));
  EXPECT_EQ(operation->reply().body, file);

  const RogueServer silent(file, Fault::kSilent);
  const Ref<web::WebOperation> stuck = web::WebOperation::Start({.url = silent.url()});
  // The reply may be read only once the operation is done; asking earlier throws.
  EXPECT_THROW(stuck->reply(), Error);
  stuck->Abort();
  // Abort only asks for the end: the operation still becomes done through stepped frames and then
  // holds a reply like any other.
  EXPECT_TRUE(StepInRealTime([&] { Step(); }, [&] { return stuck->isDone(); }));
  EXPECT_EQ(stuck->reply().error, "aborted");

  // One that is dropped while it runs ends on its own.
  web::WebOperation::Start({.url = silent.url()});
}

// What a receiver hears of, and what a reply holds, is the final reply after every redirect; its
// validators come with it; a body longer than the request lets a reply hold fails it.
TEST_F(WebRequestTest, TheFinalReplyAfterRedirectsWithItsValidators) {
  OriginServer origin;
  origin.Serve("/cdn/file.bin", {file, "\"v7\"", "Tue, 04 May 2027 10:00:00 GMT"});
  origin.Redirect("/file.bin", "/cdn/file.bin");
  // Makes a chain of two hops, the first to a full URL with status 301 and the second to a bare
  // path, so both forms of target are followed.
  origin.Redirect("/old/file.bin", origin.url("/file.bin"), 301);
  std::optional<web::Reply> head;
  const web::Receiver headOnly{.headers = [&](const web::Reply& reply) {
    head = reply;
    return false;
  }};
  EXPECT_TRUE(web::Fetch({.url = origin.url("/old/file.bin")}, &headOnly).ok());
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->contentLength, 100000);
  EXPECT_EQ(head->etag, "\"v7\"");
  EXPECT_EQ(head->lastModified, "Tue, 04 May 2027 10:00:00 GMT");

  // Stopped at the headers of an error, a request has failed.
  head.reset();
  // The receiver hears of an error's headers as well. The reset above makes sure that the 404
  // checked next comes from this request.
  EXPECT_EQ(web::Fetch({.url = origin.url("/missing")}, &headOnly).error, "HTTP error 404");
  EXPECT_EQ(head->status, 404);

  const web::Reply whole = web::Fetch({.url = origin.url("/file.bin")});
  ASSERT_TRUE(whole.ok()) << whole.error;
  EXPECT_EQ(whole.body, file);

  // If-Range goes with a range: the current version's validator gets the range, another the file.
  const web::Reply tail =
      web::Fetch({.url = origin.url("/file.bin"), .rangeFrom = 99000, .ifRange = "\"v7\""});
  EXPECT_EQ(tail.status, 206);
  EXPECT_EQ(tail.body.size(), 1000u);
  const web::Reply other =
      web::Fetch({.url = origin.url("/file.bin"), .rangeFrom = 99000, .ifRange = "\"v6\""});
  EXPECT_EQ(other.status, 200);
  EXPECT_EQ(other.body, file);

  // Only what is held is bounded: asking for the headers alone, or streaming, takes any length.
  EXPECT_TRUE(web::Fetch({.url = origin.url("/file.bin"), .maxBodyBytes = 1000}, &headOnly).ok());
  EXPECT_EQ(head->contentLength, 100000);
  // One byte less than the file, so the limit is tested right at its edge.
  const web::Reply held = web::Fetch({.url = origin.url("/file.bin"), .maxBodyBytes = 99999});
  EXPECT_EQ(held.error, "the reply is longer than the 99999 bytes that a reply may hold");
  EXPECT_TRUE(held.body.empty());
  origin.Endless("/endless");
  // 1 << 20 is the 1048576 of the message. An endless body would keep the call from returning if
  // the limit were looked at only after the last byte.
  const web::Reply endless = web::Fetch({.url = origin.url("/endless"), .maxBodyBytes = 1 << 20});
  EXPECT_EQ(endless.error, "the reply is longer than the 1048576 bytes that a reply may hold");
}

}  // namespace
}  // namespace wolf::test
