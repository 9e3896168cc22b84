#include "platform/http/http_break_point_loader.h"

#include <chrono>
#include <fstream>

#include "engine/host/input.h"
#include "support/engine_test.h"
#include "support/http_servers.h"
#include "support/real_time.h"

namespace wolf::test {
namespace {

namespace fs = std::filesystem;
using Fault = RogueServer::Fault;

Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 131 + i / 509) & 0xFF);
  return bytes;
}

void WriteFile(const fs::path& path, ByteView bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class BreakPointLoaderTest : public EngineTest {
 protected:
  BreakPointLoaderTest() { WriteFile(temp / "www/big.bin", file); }

  Ref<HTTPBreakPointLoader> MakeLoader(const std::string& url) {
    auto loader = SceneObject::Create("Loader")->AddComponent<HTTPBreakPointLoader>();
    loader->url = url;
    loader->to = (target).string();
    loader->Timeout = 1000;
    loader->ReadWriteTimeout = 300;
    loader->suc = [this] { ++successes; };
    loader->err = [this] { ++failures; };
    loader->retryEvent = [this](int retry, int of) { retries += fmt::format("{}/{} ", retry, of); };
    loader->progress = [this](float value) { progressInRange = progressInRange && value >= 0 && value <= 1; };
    return loader;
  }

  // Runs the download to its end, a retry's second passing in a few frames.
  void Download(HTTPBreakPointLoader& loader) {
    loader.Init();
    if (loader.CheckFinish()) return;
    loader.BeginLoad();
    loader.BeginLoad();  // Never a second writer.
    ASSERT_TRUE(StepInRealTime([&] { Step(1, 0.1f); }, [&] { return successes + failures > 0; }, 60));
    Step(30, 0.1f);  // Nothing more follows.
  }

  fs::path partial() const { return target.string() + ".tmp"; }

  const Bytes file = Pattern(300000);
  const fs::path target = temp / "save/sub/big.bin";
  int successes = 0, failures = 0;
  bool progressInRange = true;
  std::string retries;
};

TEST_F(BreakPointLoaderTest, ExactFileOrReportedFailure) {
  enum Outcome { kFile, kFailure };
  struct Case {
    const char* name;
    std::optional<Fault> fault;  // None: nginx.
    std::size_t partialBytes;    // Of the file, or more (junk after it).
    Outcome outcome;
    std::string retries;
    std::string range;  // That the last request asked for.
    bool https = false;
  };
  const Case cases[] = {
      {"whole", {}, 0, kFile, ""},
      {"continued", {}, 1000, kFile, ""},
      {"complete already", {}, 300000, kFile, ""},
      {"too long", {}, 300500, kFile, ""},
      {"continued from ours", Fault::kNone, 1000, kFile, "", "1000-"},
      {"ignores range", Fault::kIgnoresRange, 1000, kFile, "", "1000-"},
      {"416", Fault::kAnswers416, 1000, kFile, "1/5 ", ""},
      {"500", Fault::kAnswers500, 0, kFailure, "1/5 2/5 3/5 4/5 5/5 "},
      {"closes early", Fault::kClosesEarly, 0, kFailure, "1/5 2/5 3/5 4/5 5/5 "},
      {"hangs", Fault::kHangs, 0, kFailure, "1/5 2/5 3/5 4/5 5/5 "},
      {"no length", Fault::kNoLength, 1000, kFailure, "1/5 2/5 3/5 4/5 5/5 "},
      {"wrong range start", Fault::kWrongRangeStart, 1000, kFailure, "1/5 2/5 3/5 4/5 5/5 ", "1000-"},
      {"silent", Fault::kSilent, 0, kFailure, "1/5 2/5 3/5 4/5 5/5 "},
      {"untrusted certificate", {}, 0, kFailure, "1/5 2/5 3/5 4/5 5/5 ", "", true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    fs::remove_all(temp / "save");
    successes = failures = 0;
    retries.clear();
    progressInRange = true;
    if (test.partialBytes > 0) {
      Bytes held(file.begin(), file.begin() + std::min(test.partialBytes, file.size()));
      held.resize(test.partialBytes, 0xEE);
      WriteFile(partial(), held);
    }
    std::optional<NginxServer> nginx;
    std::optional<RogueServer> rogue;
    std::string url;
    if (test.fault) {
      url = rogue.emplace(file, *test.fault).url();
    } else {
      nginx.emplace(temp / "www");
      url = test.https ? nginx->httpsUrl("/big.bin") : nginx->httpUrl("/big.bin");
    }
    auto loader = MakeLoader(url);
    Download(*loader);
    TakeErrors("");  // Each failed pass is reported.

    if (test.outcome == kFile) {
      EXPECT_EQ(ReadFile(target), file);
      EXPECT_EQ(failures, 0);
      EXPECT_FALSE(fs::exists(partial()));
    } else {
      EXPECT_EQ(failures, 1);
      EXPECT_FALSE(fs::exists(target));
      const Bytes held = ReadFile(partial());  // What is held is always the start of the file.
      ASSERT_LE(held.size(), file.size());
      EXPECT_TRUE(std::equal(held.begin(), held.end(), file.begin()));
    }
    EXPECT_LE(successes, 1);
    EXPECT_EQ(retries, test.retries);
    EXPECT_TRUE(progressInRange);
    if (rogue && !test.range.empty()) {
      EXPECT_EQ(rogue->lastRange(), test.range);
    }
    Destroy(&loader->object());
    Step();
  }
}

TEST_F(BreakPointLoaderTest, StopsWithF12AndEndsWithItsComponent) {
  const RogueServer server(file, Fault::kHangs);
  auto loader = MakeLoader(server.url());
  loader->ReadWriteTimeout = 60000;
  loader->Init();
  loader->BeginLoad();
  // F12 stops the pass that is under way; one stopped before it has asked the server would ask nothing.
  ASSERT_TRUE(StepInRealTime([&] { Step(); }, [&] { return server.requests() >= 2; }));  // Init and a pass.
  Input::PostKey(Key::kF12, true);
  ASSERT_TRUE(StepInRealTime([&] { Step(); }, [&] { return !retries.empty(); }));
  EXPECT_EQ(retries, "1/5 ");
  Input::PostKey(Key::kF12, false);
  StepSeconds(1.1f);
  ASSERT_TRUE(StepInRealTime([&] { Step(); }, [&] { return server.requests() >= 3; }));  // And the retry.

  const auto start = std::chrono::steady_clock::now();
  Destroy(&loader->object());
  Step();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(successes + failures, 0);
}

}  // namespace
}  // namespace wolf::test
