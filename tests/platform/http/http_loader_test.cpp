#include "platform/http/http_loader.h"

#include <fstream>

#include "engine/base/files.h"
#include "engine/types/convert.h"
#include "engine/web/web_request.h"
#include "support/engine_test.h"
#include "support/http_servers.h"
#include "support/origin_server.h"
#include "support/real_time.h"

namespace wolf::test {
namespace {

using Fault = RogueServer::Fault;
using testing::HasSubstr;

class HttpLoaderTest : public EngineTest {
 protected:
  HttpLoaderTest() {
    Lua(R"(
      results, errors = {}, 0
      function rst(value) results[#results + 1] = value end
      function fail() errors = errors + 1 end
    )");
  }

  int Results() { return *Lua("return #results").As<int>(); }
  int Errors() { return *Lua("return errors").As<int>(); }
  bool WaitForReport() {
    return StepInRealTime([&] { Step(); }, [&] { return Results() + Errors() > 0; }, 20);
  }

  const Bytes text = ToBytes("wolves howl at night");
};

TEST_F(HttpLoaderTest, NextHostAfterThreeFailedAttempts) {
  const RogueServer broken(text, Fault::kAnswers500);
  const RogueServer good(text, Fault::kNone);
  Lua(fmt::format("HTTPLoader.LoadString({{'{}', '{}'}}, 'file', nil, rst, fail)", broken.url(""),
                  good.url("")));
  ASSERT_TRUE(WaitForReport());
  Step(10);
  EXPECT_EQ(TakeWarnings("HTTP error 500 | " + broken.url("/file")), 3);
  EXPECT_EQ(broken.requests(), 3);
  Lua("assert(#results == 1 and results[1] == 'wolves howl at night' and errors == 0)");
  EXPECT_THAT(good.lastRequest(), HasSubstr("GET /file HTTP/1.1"));
}

TEST_F(HttpLoaderTest, AllHostsFailingReportOnce) {
  const RogueServer a(text, Fault::kAnswers500), b(text, Fault::kClosesEarly);
  Lua(fmt::format("HTTPLoader.LoadBytes({{'{}', '{}'}}, nil, rst, fail)", a.url(), b.url()));
  ASSERT_TRUE(WaitForReport());
  Step(10);
  EXPECT_EQ(TakeWarnings(" | "), 6);
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(Results(), 0);
  EXPECT_EQ(b.requests(), 3);

  // An absent or empty list fails at once.
  Lua("HTTPLoader.LoadBytes({}, 'x', rst, fail); HTTPLoader.LoadBytes(nil, 'x', rst)");
  EXPECT_EQ(Errors(), 2);
}

TEST_F(HttpLoaderTest, HangingHostIsLeftWhenTheWindowCloses) {
  const RogueServer silent(text, Fault::kSilent);
  const RogueServer good(text, Fault::kNone);
  Lua("HTTPLoader.timeout = 500");
  Lua(fmt::format("HTTPLoader.LoadBytes({{'{}', '{}'}}, nil, rst, fail)", silent.url(), good.url()));
  ASSERT_TRUE(WaitForReport());
  Step(40);
  Lua("assert(#results == 1 and tostring(results[1]) == 'wolves howl at night' and errors == 0)");
  EXPECT_EQ(silent.requests(), 1);  // The routine was stopped: no second attempt, and no warning.
}

TEST_F(HttpLoaderTest, FormsAreSentAsPost) {
  const RogueServer server(text, Fault::kNone);
  Lua(fmt::format("HTTPLoader.LoadString({{'{}'}}, '/api/login/', {{user = 'lobo'}}, rst, fail)",
                  server.url("")));
  ASSERT_TRUE(WaitForReport());
  EXPECT_THAT(server.lastRequest(), HasSubstr("POST /api/login/ HTTP/1.1"));
  EXPECT_THAT(server.lastRequest(), HasSubstr("\r\n\r\nuser=lobo"));
}

TEST_F(HttpLoaderTest, AssetBundlesMustBeBundles) {
  const RogueServer notBundle(text, Fault::kNone);
  Lua(fmt::format("HTTPLoader.LoadAssetBundle({{'{}'}}, nil, rst, fail)", notBundle.url()));
  ASSERT_TRUE(WaitForReport());
  EXPECT_EQ(TakeWarnings("is no asset bundle"), 3);
  EXPECT_EQ(Errors(), 1);

  BundleContent content;
  content.name = "den";
  content.assets["howl"] = Data();
  const RogueServer bundle(content.Encode(), Fault::kNone);
  Lua(fmt::format("HTTPLoader.LoadAssetBundle({{'{}'}}, nil, rst, fail)", bundle.url()));
  ASSERT_TRUE(StepInRealTime([&] { Step(); }, [&] { return Results() > 0; }));
  Lua("assert(Engine.TypeName(results[1]) == 'Bundle', Engine.TypeName(results[1]))");
}

TEST_F(HttpLoaderTest, DownloadToReplacesItsTarget) {
  const RogueServer server(text, Fault::kNone);
  const auto target = temp / "new/folder/file.txt";
  const auto download =
      fmt::format("HTTPLoader.DownloadTo({{'{}'}}, 'file', '{}', function() rst(1) end, fail)",
                  server.url(""), target.string());
  Lua(download);
  ASSERT_TRUE(WaitForReport());
  EXPECT_EQ(ReadTextFile(target), "wolves howl at night");

  std::ofstream(target) << "an older and longer file that is replaced";
  Lua("results = {}");
  Lua(download);
  ASSERT_TRUE(WaitForReport());
  EXPECT_EQ(ReadTextFile(target), "wolves howl at night");

  // A target that cannot be written: a warning naming the source, and the failure callback.
  Lua("results = {}");
  Lua(fmt::format("HTTPLoader.DownloadTo({{'{}'}}, 'file', '{}', function() rst(1) end, fail)",
                  server.url(""), temp.path().string()));
  ASSERT_TRUE(WaitForReport());
  EXPECT_EQ(TakeWarnings(" | " + server.url("") + "/file"), 1);
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(Results(), 0);
}

// The reply at the end of a redirect is the one delivered; a body without end fails once its size
// passes what a reply may hold, instead of growing without bound.
TEST_F(HttpLoaderTest, RedirectsAreFollowedAndEndlessBodiesFail) {
  OriginServer origin;
  origin.Serve("/cdn/list", {text});
  origin.Redirect("/list", "/cdn/list");
  origin.Endless("/endless");
  Lua(fmt::format("HTTPLoader.LoadString({{'{}'}}, 'list', nil, rst, fail)", origin.url("")));
  ASSERT_TRUE(WaitForReport());
  Lua("assert(#results == 1 and results[1] == 'wolves howl at night' and errors == 0)");

  Lua("results = {}; HTTPLoader.timeout = 60000; HTTPLoader.retryCount = 1");
  Lua(fmt::format("HTTPLoader.LoadBytes({{'{}'}}, 'endless', rst, fail)", origin.url("")));
  ASSERT_TRUE(StepInRealTime([&] { Step(); }, [&] { return Results() + Errors() > 0; }, 60));
  Step(5);
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(Results(), 0);
  EXPECT_EQ(TakeWarnings(fmt::format("the reply is longer than the {} bytes", web::Request::kMaxHeldBody)),
            1);
}

}  // namespace
}  // namespace wolf::test
