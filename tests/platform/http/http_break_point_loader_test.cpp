/*
 * Downloads a file from several kinds of server and checks that the result is the exact file or
 * one reported failure. The loader asks for the length in Init, then a pass started by BeginLoad
 * writes to a '.tmp' file beside the target and moves it into place when it is whole. The pass
 * runs apart from the frames, and a frame reports how it ended, so the tests step frames in real
 * time while they wait. A failed pass is tried again up to five times, continuing from the bytes
 * held if they still belong to the file.
 */
#include "platform/http/http_break_point_loader.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/host/input.h"
#include "support/engine_test.h"
#include "support/http_servers.h"
#include "support/origin_server.h"
#include "support/real_time.h"

namespace wolf::test {
namespace {

namespace fs = std::filesystem;
using Fault = RogueServer::Fault;
using Version = OriginServer::Version;

// The term i / 509 keeps the bytes from repeating every 256, so a piece written at the wrong
// offset shows: bytes 0 and 256 are both 0, but byte 512 is 1. Another seed gives another file of
// the same length: with 7 it begins 7, 145 instead of 0, 131.
Bytes Pattern(std::size_t size, unsigned seed = 0) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>((i * (131 + seed) + i / 509 + seed) & 0xFF);
  return bytes;
}

// Makes the parent folders first, as a stream does not. The stream is a temporary, so the file is
// written out and closed when the statement ends.
void WriteFile(const fs::path& path, ByteView bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that is not there reads as empty, which the checks on a partial file rely on when a pass
// has kept nothing.
Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class BreakPointLoaderTest : public EngineTest {
 protected:
  // The members below have their values before this body runs, so the file's bytes are ready to be
  // put where nginx serves them.
  BreakPointLoaderTest() { WriteFile(temp / "www/big.bin", file); }

  Ref<HTTPBreakPointLoader> MakeLoader(const std::string& url) {
    auto loader = SceneObject::Create("Loader")->AddComponent<HTTPBreakPointLoader>();
    loader->url = url;
    loader->to = (target).string();
    // Short limits, because a server that hangs uses them up in the first pass and in all five
    // retries.
    loader->Timeout = 1000;
    loader->ReadWriteTimeout = 300;
    loader->suc = [this] { ++successes; };
    loader->err = [this] { ++failures; };
    // Collects the retries as text with a space after each, so '1/5 2/5 ' means two retries and
    // then an end.
    loader->retryEvent = [this](int retry, int of) { retries += fmt::format("{}/{} ", retry, of); };
    loader->progress = [this](float value) { progressInRange = progressInRange && value >= 0 && value <= 1; };
    return loader;
  }

  // Runs the download to its end, a retry's second passing in a few frames.
  void Download(HTTPBreakPointLoader& loader) {
    // Init must come first, as it learns the length that CheckFinish and the pass work with.
    loader.Init();
    if (loader.CheckFinish()) return;
    loader.BeginLoad();
    loader.BeginLoad();  // Never a second writer.
    ASSERT_TRUE(StepInRealTime([&] { Step(1, 0.1f); }, [&] { return successes + failures > 0; }, 60));
    Step(30, 0.1f);  // Nothing more follows.
  }

  fs::path partial() const { return target.string() + ".tmp"; }

  const Bytes file = Pattern(300000);
  const Bytes changed = Pattern(300000, 7);  // The file once replaced on the server.
  const fs::path target = temp / "save/sub/big.bin";
  int successes = 0, failures = 0;
  bool progressInRange = true;
  std::string retries;
};

TEST_F(BreakPointLoaderTest, ExactFileOrReportedFailure) {
  // Either the whole file or the whole file that replaced it; a start of the one joined to an end
  // of the other matches neither and fails.
  enum Outcome { kFile, kChanged, kFailure };
  const std::string v1 = "\"v1\"", v2 = "\"v2\"";
  const std::string may = "Tue, 04 May 2027 10:00:00 GMT", june = "Fri, 04 Jun 2027 10:00:00 GMT";
  struct Case {
    const char* name;
    std::optional<Fault> fault;  // None: nginx, or the origin when one is set up.
    std::size_t partialBytes;    // Of the file, or more (junk after it).
    Outcome outcome;
    std::string retries;
    std::string range;  // That the last request asked for.
    bool https = false;
    std::function<void(OriginServer&)> origin = {};
    bool junk = false;      // The partial file holds other bytes than the file's.
    std::string ifRange{};  // That the last request carried.
  };
  // The version is copied into the function it returns, which is called only when its case runs.
  const auto serve = [&](Version version) {
    return [version](OriginServer& origin) { origin.Serve("/file", version); };
  };
  const Version tagged{file, v1, may};
  // The first pass (after the length's request) is cut at byte 100,000, and then the file changes.
  const auto changes = [&](Version before, Version after) {
    return [before, after](OriginServer& origin) {
      origin.Serve("/file", before);
      origin.CutAfter("/file", 100000, 1, 1, after);
    };
  };
  // A continued pass goes back 1024 bytes to compare them with what is held: 5000 - 1024 = 3976,
  // 200000 - 1024 = 198976 and 100000 - 1024 = 98976. If the file changes after a cut, a strong
  // entity tag or a date lets the server answer with the whole new file, and one retry is enough.
  // A weak tag may not be used for that, so the first retry finds that the bytes do not match and
  // the second starts from nothing: '1/5 2/5 '.
  const Case cases[] = {
      {"whole", {}, 0, kFile, ""},
      {"continued", {}, 5000, kFile, ""},
      {"complete already", {}, 300000, kFile, ""},
      {"too long", {}, 300500, kFile, ""},
      {"continued from ours", Fault::kNone, 5000, kFile, "", "3976-"},
      {"ignores range", Fault::kIgnoresRange, 5000, kFile, "", "3976-"},
      {"416", Fault::kAnswers416, 5000, kFile, "1/5 ", ""},
      {"500", Fault::kAnswers500, 0, kFailure, "1/5 2/5 3/5 4/5 5/5 "},
      {"closes early", Fault::kClosesEarly, 0, kFailure, "1/5 2/5 3/5 4/5 5/5 "},
      {"hangs", Fault::kHangs, 0, kFailure, "1/5 2/5 3/5 4/5 5/5 "},
      {"no length", Fault::kNoLength, 1000, kFailure, "1/5 2/5 3/5 4/5 5/5 "},
      {"wrong range start", Fault::kWrongRangeStart, 5000, kFailure, "1/5 2/5 3/5 4/5 5/5 ", "3976-"},
      {"silent", Fault::kSilent, 0, kFailure, "1/5 2/5 3/5 4/5 5/5 "},
      {"untrusted certificate", {}, 0, kFailure, "1/5 2/5 3/5 4/5 5/5 ", "", true},
      // From an origin that follows the protocol's text.
      {"redirected to the file",
       {},
       0,
       kFile,
       "",
       "",
       false,
       [&](OriginServer& origin) {
         origin.Serve("/cdn/file", tagged);
         // The new place is given as a bare path, which has to be resolved against the address
         // asked; the next case gives a full address.
         origin.Redirect("/file", "/cdn/file");
       }},
      {"redirected elsewhere, continued",
       {},
       200000,
       kFile,
       "",
       "198976-",
       false,
       [&](OriginServer& origin) {
         origin.Serve("/cdn/file", tagged);
         origin.Redirect("/file", origin.url("/cdn/file"), 301);
       },
       false,
       v1},
      {"404",
       {},
       200000,
       kFailure,
       "1/5 2/5 3/5 4/5 5/5 ",
       "",
       false,
       [](OriginServer& origin) { origin.Answer("/file", 404, ""); }},
      {"204",
       {},
       0,
       kFailure,
       "1/5 2/5 3/5 4/5 5/5 ",
       "",
       false,
       [](OriginServer& origin) { origin.Answer("/file", 204, ""); }},
      {"an empty file", {}, 0, kFailure, "1/5 2/5 3/5 4/5 5/5 ", "", false, serve(Version{})},
      {"503 always",
       {},
       200000,
       kFailure,
       "1/5 2/5 3/5 4/5 5/5 ",
       "",
       false,
       [](OriginServer& origin) { origin.Answer("/file", 503, "Service Unavailable"); }},
      {"503 to the length, then the file",
       {},
       200000,
       kFile,
       "",
       "198976-",
       false,
       [&](OriginServer& origin) {
         origin.Serve("/file", tagged);
         // Only the request for the length meets the 503. That costs no retry, and the pass still
         // continues from the partial file, but without an If-Range, since no entity tag has been
         // learnt.
         origin.Answer("/file", 503, "Service Unavailable", 1);
       }},
      {"cut once",
       {},
       0,
       kFile,
       "1/5 ",
       "98976-",
       false,
       [&](OriginServer& origin) {
         origin.Serve("/file", tagged);
         // The first pass keeps 100,000 bytes, and its retry asks for the rest under the tag 'v1'.
         // The file is the same, so the server sends only that part.
         origin.CutAfter("/file", 100000, 1);
       },
       false,
       v1},
      {"changed, with an entity tag",
       {},
       0,
       kChanged,
       "1/5 ",
       "98976-",
       false,
       changes(tagged, {changed, v2, june}),
       false,
       v1},
      {"changed, with a date",
       {},
       0,
       kChanged,
       "1/5 ",
       "98976-",
       false,
       changes({file, "", may}, {changed, "", june}),
       false,
       may},
      {"changed, weak entity tag and no date",
       {},
       0,
       kChanged,
       "1/5 2/5 ",
       "",
       false,
       changes({file, "W/\"v1\"", ""}, {changed, "W/\"v2\"", ""})},
      {"changed, without validators", {}, 0, kChanged, "1/5 2/5 ", "", false, changes({file}, {changed})},
      {"changed length, without validators",
       {},
       0,
       kChanged,
       "1/5 2/5 ",
       "",
       false,
       [&](OriginServer& origin) {
         // The old file is the first 250,000 bytes of the usual one and the new file has 300,000.
         // With nothing to tell them apart beforehand, it takes a second retry to get the new one
         // from its start.
         origin.Serve("/file", {Bytes(file.begin(), file.begin() + 250000)});
         origin.CutAfter("/file", 100000, 1, 1, Version{changed});
       }},
      {"junk partial file", {}, 5000, kFile, "1/5 ", "", false, serve(tagged), true},
      {"junk partial file, no validators", {}, 200000, kFile, "1/5 ", "", false, serve({file}), true},
      {"junk partial file of the file's length", {}, 300000, kFile, "1/5 ", "", false, serve({file}), true},
      {"endless body",
       {},
       0,
       kFailure,
       "1/5 2/5 3/5 4/5 5/5 ",
       "",
       false,
       [](OriginServer& origin) { origin.Endless("/file"); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A target or partial file from the case before would otherwise decide how this one begins.
    fs::remove_all(temp / "save");
    successes = failures = 0;
    retries.clear();
    progressInRange = true;
    Bytes held;
    if (test.partialBytes > 0) {
      // Takes at most the whole file and fills up with 0xEE: for 300,500 that is all 300,000 bytes
      // and 500 of junk. A junk case then overwrites everything, so that only the length looks
      // right.
      held.assign(file.begin(), file.begin() + std::min(test.partialBytes, file.size()));
      held.resize(test.partialBytes, 0xEE);
      if (test.junk) std::ranges::fill(held, 0xEE);
      WriteFile(partial(), held);
    }
    std::optional<NginxServer> nginx;
    std::optional<RogueServer> rogue;
    std::optional<OriginServer> origin;
    std::string url;
    if (test.fault) {
      url = rogue.emplace(file, *test.fault).url();
    } else if (test.origin) {
      test.origin(origin.emplace());
      url = origin->url("/file");
    } else {
      nginx.emplace(temp / "www");
      url = test.https ? nginx->httpsUrl("/big.bin") : nginx->httpUrl("/big.bin");
    }
    auto loader = MakeLoader(url);
    Download(*loader);
    TakeErrors("");  // Each failed pass is reported.

    if (test.outcome != kFailure) {
      EXPECT_EQ(ReadFile(target), test.outcome == kFile ? file : changed);
      EXPECT_EQ(failures, 0);
      EXPECT_FALSE(fs::exists(partial()));
    } else {
      EXPECT_EQ(failures, 1);
      EXPECT_FALSE(fs::exists(target));
      const Bytes kept = ReadFile(partial());  // What is held is always the start of the file.
      ASSERT_LE(kept.size(), file.size());
      EXPECT_TRUE(std::equal(kept.begin(), kept.end(), file.begin()));
      // Junk, or bytes past the file's end, may be dropped; a true start of the file must survive
      // each failed pass, so that a later download can go on from it.
      if (!test.junk && held.size() <= file.size()) {
        EXPECT_GE(kept.size(), held.size()) << "no error reply takes away what was held";
      }
    }
    EXPECT_LE(successes, 1);
    EXPECT_EQ(retries, test.retries);
    EXPECT_TRUE(progressInRange);
    if (rogue && !test.range.empty()) {
      EXPECT_EQ(rogue->lastRange(), test.range);
    }
    if (origin) {
      if (!test.range.empty()) {
        EXPECT_EQ(origin->lastHeader("", "range"), "bytes=" + test.range);
      }
      // Compared even when the case leaves it empty, unlike the range: without a strong tag or a
      // date no If-Range may be sent.
      EXPECT_EQ(origin->lastHeader("", "if-range"), test.ifRange);
    }
    // Ends the loader while its server is still up, as the servers last until the end of the
    // round.
    Destroy(&loader->object());
    Step();
  }
}

// A pass that has ended is still the one under way until a frame reports it: a second BeginLoad in
// between starts nothing, so the finished file stays and its success is told once.
TEST_F(BreakPointLoaderTest, ABeginLoadBeforeAFinishedPassIsReportedStartsNothing) {
  const RogueServer server(file, Fault::kNone);
  auto loader = MakeLoader(server.url());
  WriteFile(partial(), file);  // All of it: the pass only compares its end and moves it into place.
  loader->Init();
  // A partial file of the full length does not count as finished; a pass still has to check it and
  // move it.
  ASSERT_FALSE(loader->CheckFinish());
  loader->BeginLoad();
  // The step here does nothing, so the file arrives without a single frame: the pass needs none to
  // finish, only to be reported.
  ASSERT_TRUE(StepInRealTime([] {}, [&] { return fs::exists(target); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // The pass has ended; no frame has run.
  loader->BeginLoad();
  ASSERT_TRUE(StepInRealTime([&] { Step(1, 0.1f); }, [&] { return successes + failures > 0; }, 60));
  Step(30, 0.1f);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(retries, "");
  EXPECT_EQ(ReadFile(target), file);
  EXPECT_EQ(server.requests(), 2);  // The length's request and the one pass.
}

TEST_F(BreakPointLoaderTest, StopsWithF12AndEndsWithItsComponent) {
  const RogueServer server(file, Fault::kHangs);
  auto loader = MakeLoader(server.url());
  // Far longer than the test waits, so a pass that ends early was stopped by the key or by the
  // loader's end and not by its own time limit.
  loader->ReadWriteTimeout = 60000;
  loader->Init();
  loader->BeginLoad();
  // F12 stops the pass that is under way; one stopped before it has asked the server would ask nothing.
  ASSERT_TRUE(StepInRealTime([&] { Step(); }, [&] { return server.requests() >= 2; }));  // Init and a pass.
  Input::PostKey(Key::kF12, true);
  ASSERT_TRUE(StepInRealTime([&] { Step(); }, [&] { return !retries.empty(); }));
  EXPECT_EQ(retries, "1/5 ");
  Input::PostKey(Key::kF12, false);
  // A retry waits a second before it starts, so this goes just past it.
  StepSeconds(1.1f);
  ASSERT_TRUE(StepInRealTime([&] { Step(); }, [&] { return server.requests() >= 3; }));  // And the retry.

  // The retry now hangs in its read with a minute to go. Removing the component has to break that
  // off rather than wait for it, or the frame would stall.
  const auto start = std::chrono::steady_clock::now();
  Destroy(&loader->object());
  Step();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // A loader that is removed in the middle of a pass tells neither success nor failure.
  EXPECT_EQ(successes + failures, 0);
}

}  // namespace
}  // namespace wolf::test
