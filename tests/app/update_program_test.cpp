#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "core/util/tamrel_alg.h"
#include "engine/assets/bundle.h"
#include "engine/base/files.h"
#include "engine/codec/codec.h"
#include "pack/pack.h"
#include "support/http_servers.h"
#include "support/origin_server.h"
#include "support/process.h"
#include "support/static_site.h"

namespace wolf::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string Hex(std::string_view name) { return TamrelALG::EncodeHexString(name); }

// The shipped folder's name, below a data folder and below a published one.
const std::string kShipped = Hex("android");
const std::string kManifest = Hex("appconfig") + ".ab";

// In place of the title, a script that shows what the game would show: its own text, a sprite from a
// bundle, and the manifest's version. Then it ends the program.
std::string Probe(std::string_view marker) {
  return fmt::format(R"(
local M = {{}}
function M.Show(version)
  Loader.LoadAsset("logo", function(logo)
    print(string.format("probe: %s, sprite %s, version %s", "{}", tostring(logo.pixelsPerUnit), version))
    Engine.Quit(0)
  end, function()
    print("probe: no sprite")
    Engine.Quit(3)
  end, Engine.Sprite)
end
return M
)",
                     marker);
}

// Text that does not compress, so that a download takes a while at a limited rate.
std::string Noise(std::size_t size) {
  std::mt19937 random(7);
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text += "0123456789abcdef"[random() % 16];
  return text;
}

constexpr const char* kOld = "probe: first, sprite 100, version 1.0.0";
constexpr const char* kNew = "probe: second, sprite 50, version 1.0.1";

// The game's content with the probe, at 1.0.0 in the player's data folder and at 1.0.1, which changes
// the probe's script and the sprite, published by nginx.
class UpdateProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    Pack("second", 50, "1.0.1", "", temp / "published");
    fs::copy(temp / "published", temp / "pristine", fs::copy_options::recursive);
  }
  // Undoes what a test did to the published folder.
  void Republish() const {
    fs::remove_all(temp / "published");
    fs::copy(temp / "pristine", temp / "published", fs::copy_options::recursive);
  }

  // The player's install, which looks for updates on `hosts`.
  void Install(const std::string& hosts) {
    if (hosts == installedHosts_) return;
    Pack("first", 100, "1.0.0", hosts, temp / "data");
    installedHosts_ = hosts;
  }

  void Pack(std::string_view marker, int pixelsPerUnit, const std::string& version, const std::string& hosts,
            const fs::path& data) {
    const fs::path content = temp / "content";
    fs::remove_all(content);
    fs::copy(SourceFolder() / "content", content, fs::copy_options::recursive);
    WriteTree(
        content,
        {
            {"framework/scripts/title.lua", Probe(marker)},
            {"bundles/emblem/logo.lua",
             fmt::format("return Sprite {{ texture = Texture {{}}, pixelsPerUnit = {} }}", pixelsPerUnit)},
            {"bundles/emblem/noise.txt", Noise(300000)},
        });
    pack::PackOptions options{.contentFolder = content, .dataFolder = data, .contentVersion = version};
    if (!hosts.empty()) options.macroSettings = {{"UPDATE_HOSTS", hosts}};
    pack::Pack(options);
  }

  std::vector<std::string> Command() const {
    return {BuildFolder() / "wolfpack", "--no-draw", "--data", temp / "data", "--save", temp / "save"};
  }

  // Runs the game, after `prefix` when it is given, until the probe has spoken, or for at most a minute.
  ProcessResult Play(std::vector<std::string> prefix = {}) const {
    for (std::string& part : Command()) prefix.push_back(std::move(part));
    Process game(prefix);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (game.outputSoFar().find("probe: ") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (std::chrono::steady_clock::now() >= deadline) game.Signal(SIGKILL);
    return game.Wait();
  }

  static std::string LastLine(const std::string& out) {
    const std::size_t end = out.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const std::size_t start = out.rfind('\n', end);
    return out.substr(start == std::string::npos ? 0 : start + 1,
                      end - (start == std::string::npos ? 0 : start + 1) + 1);
  }

  fs::path Published(std::string_view file) const { return temp / "published" / kShipped / file; }
  fs::path UpdateFolder() const { return temp / "save" / kShipped; }

  TempFolder temp;

 private:
  std::optional<std::string> installedHosts_;
};

TEST_F(UpdateProgramTest, DownloadsOnlyWhatChangedPastAHostThatIsDownRestartsAndShowsTheChange) {
  const StaticSite site(temp / "published");
  Install(fmt::format("http://127.0.0.1:{}, {}", FreePort(), site.url()));

  const ProcessResult updated = Play();
  ASSERT_EQ(updated.exitCode, 0) << updated.out << updated.err;
  EXPECT_THAT(updated.out, HasSubstr("launcher: updating to 1.0.1: 2 files"));
  EXPECT_THAT(updated.out, HasSubstr("launcher: downloaded 100%"));
  EXPECT_THAT(updated.out, HasSubstr("launcher: installed 1.0.1; restarting"));
  EXPECT_EQ(LastLine(updated.out), kNew);
  const std::string folder = "/" + kShipped + "/";
  EXPECT_THAT(site.fetched(),
              testing::UnorderedElementsAre(folder + kManifest, folder + Hex("emblem") + ".ab",
                                            folder + Hex("title") + ".bytes"));

  // Up to date: only the manifest is asked for, and nothing is downloaded again.
  const std::size_t before = site.requests().size();
  const ProcessResult again = Play();
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_THAT(again.out, testing::Not(HasSubstr("updating")));
  EXPECT_EQ(LastLine(again.out), kNew);
  const std::vector<std::string> requests = site.requests();
  EXPECT_THAT(std::vector(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end()),
              testing::ElementsAre("GET " + folder + kManifest));
}

// A host that moves every file elsewhere, as content delivery networks do: the files are fetched where
// the redirects point, and the update installs.
TEST_F(UpdateProgramTest, UpdatesFromAHostThatRedirectsEveryFile) {
  OriginServer host(temp / "published");
  host.RedirectAllBelow("/cdn");
  Install(host.url(""));

  const ProcessResult updated = Play();
  ASSERT_EQ(updated.exitCode, 0) << updated.out << updated.err;
  EXPECT_THAT(updated.out, testing::Not(HasSubstr("damaged")));
  EXPECT_THAT(updated.out, HasSubstr("launcher: installed 1.0.1; restarting"));
  EXPECT_EQ(LastLine(updated.out), kNew);
  const std::string folder = "/" + kShipped + "/";
  for (const std::string& file : {kManifest, Hex("emblem") + ".ab", Hex("title") + ".bytes"})
    EXPECT_THAT(host.lines(), testing::Contains("GET /cdn" + folder + file)) << file;
  EXPECT_EQ(ReadFile(UpdateFolder() / (Hex("emblem") + ".ab")), ReadFile(Published(Hex("emblem") + ".ab")));
}

// What a download for another manifest left in the staging folder is not resumed, and a staged file
// that went bad is fetched again: either would otherwise fail its md5 or the update.
TEST_F(UpdateProgramTest, StagedFilesThatDoNotBelongAreDiscarded) {
  const StaticSite site(temp / "published");
  Install(site.url());
  const std::string junk(4000, 'j');
  const std::string manifestMd5 = codec::Md5Hex(ReadFile(Published(kManifest)));
  const FileTree cases[] = {
      {{"manifest.md5", "0123456789abcdef0123456789abcdef"},
       {Hex("emblem") + ".ab.tmp", junk},
       {Hex("title") + ".bytes", junk}},
      {{"manifest.md5", manifestMd5},
       {kManifest, std::string(AsText(ReadFile(Published(kManifest))))},
       {Hex("emblem") + ".ab", junk}},
  };
  for (const FileTree& staged : cases) {
    fs::remove_all(temp / "save");
    WriteTree(temp / "save" / "download_tmp", staged);
    const ProcessResult result = Play();
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_THAT(result.out, testing::Not(HasSubstr("damaged")));
    EXPECT_EQ(LastLine(result.out), kNew);
  }
}

TEST_F(UpdateProgramTest, AHostThatLacksTheFilesHandsOverToTheNext) {
  WriteTree(temp / "manifest-only", {});
  fs::create_directories(temp / "manifest-only" / kShipped);
  fs::copy_file(Published(kManifest), temp / "manifest-only" / kShipped / kManifest);
  const StaticSite partial(temp / "manifest-only");
  const StaticSite site(temp / "published");
  Install(partial.url() + " " + site.url());

  const ProcessResult result = Play();
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_THAT(result.out, HasSubstr("launcher: downloading from " + site.url() + " instead"));
  EXPECT_EQ(LastLine(result.out), kNew);
}

// Whatever goes wrong, the player goes on with the installed version, and nothing is installed.
TEST_F(UpdateProgramTest, AFailedUpdatePlaysTheInstalledVersion) {
  const StaticSite site(temp / "published");
  const auto corrupt = [&] {
    Bytes damaged = ReadFile(Published(Hex("emblem") + ".ab"));
    damaged[damaged.size() / 2] ^= 0x5a;
    WriteFileAtomically(Published(Hex("emblem") + ".ab"), damaged);
  };
  // A manifest naming a file outside the staging folder, which the server would even hand over.
  const auto escaping = [&] {
    const std::string md5 = codec::Md5Hex(AsBytes("evil"));
    BundleContent manifest{.name = "appconfig"};
    manifest.assets["appconfig"] = Data::Table(
        {{"$type", "AppConfig"},
         {"version", "1.0.1"},
         {"depends", Data::Table({{"abs", Data::List({"../x"})},
                                  {"md5", Data::List({md5})},
                                  {"md5ForCheck", Data::List({md5})},
                                  {"sizes", Data::List({4})},
                                  {"info", Data::List({Data::Table({{"depend", Data::List({0})}})})}})}});
    WriteFileAtomically(Published(kManifest), manifest.Encode());
    WriteTree(temp / "published", {{"x", "evil"}});
  };
  const auto otherLine = [&] { Pack("second", 50, "1.1.0", "", temp / "published"); };
  const struct {
    std::function<void()> serve;
    std::string hosts;  // The site's when empty.
    const char* says;
  } cases[] = {
      // Fetched three times, and no more.
      {corrupt, "", "damaged (attempt 3 of 3)\nlauncher: The update arrived damaged. Playing the installed"},
      {[] {}, fmt::format("http://127.0.0.1:{}", FreePort()), "launcher: No update server answered."},
      // Plain http is trusted on this machine alone; the host is never asked.
      {[] {}, "http://updates.invalid http://127.0.0.1:80@updates.invalid",
       "launcher: the update host http://updates.invalid is skipped: updates come over https only\n"
       "launcher: the update host http://127.0.0.1:80@updates.invalid is skipped"},
      {escaping, "", "launcher: The update manifest names \"../x\", which is no content file."},
      {otherLine, "", "launcher: The update 1.1.0 does not fit this application 1.0.0."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    fs::remove_all(temp / "save");
    Republish();
    c.serve();
    Install(c.hosts.empty() ? site.url() : c.hosts);

    const ProcessResult result = Play();
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_THAT(result.out, HasSubstr(c.says));
    EXPECT_EQ(LastLine(result.out), kOld);
    EXPECT_TRUE(!fs::exists(UpdateFolder()) || ReadTree(UpdateFolder()).empty());
    EXPECT_FALSE(fs::exists(temp / "save" / "x"));
  }
}

// A save folder that takes no writes: the download cannot be staged, the game says so and plays the
// installed version, and what was saved before stays. A full disk is a file size limit of 0 bytes.
TEST_F(UpdateProgramTest, AFullOrReadOnlySaveFolderPlaysTheInstalledVersion) {
  const StaticSite site(temp / "published");
  Install(site.url());
  const std::string saved = "{\n  \"process\": 2.0\n}\n";
  const struct {
    std::vector<std::string> prefix;
    bool readOnly;
    const char* reason;
  } cases[] = {
      // The limit must spare the files that take the output, so that goes through pipes.
      {{"sh", "-c",
        "{ (trap '' XFSZ; ulimit -f 0; exec \"$0\" \"$@\") 2>&1 1>&3 3>&- | cat >&2; } 3>&1 | cat"},
       false,
       "File too large"},
      // Root would write into a read-only folder anyway, unless it gives up that right.
      {geteuid() == 0 ? std::vector<std::string>{"setpriv", "--bounding-set", "-dac_override,-fowner"}
                      : std::vector<std::string>{},
       true, "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    fs::remove_all(temp / "save");
    WriteTree(temp / "save", {{"preferences.json", saved}});
    if (c.readOnly) fs::permissions(temp / "save", fs::perms::owner_write, fs::perm_options::remove);
    const ProcessResult result = Play(c.prefix);
    fs::permissions(temp / "save", fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.reason));
    EXPECT_THAT(result.out,
                HasSubstr("launcher: The update cannot be saved on this device. Playing the installed"));
    EXPECT_EQ(LastLine(result.out), kOld);
    EXPECT_EQ(ReadTree(temp / "save").at("preferences.json"), saved);
  }
  const ProcessResult writable = Play();
  ASSERT_EQ(writable.exitCode, 0) << writable.err;
  EXPECT_EQ(LastLine(writable.out), kNew);
}

// A kill at any moment leaves an install that plays one version whole: the old one, or the new one
// once a later start has completed it.
TEST_F(UpdateProgramTest, AKillAtAnyMomentNeverLeavesAMix) {
  const StaticSite site(temp / "published", 150000);
  Install(site.url());
  std::mt19937 random(11);
  std::uniform_int_distribution<int> moment(0, 2500);
  for (int round = 0; round < 16; ++round) {
    Process game(Command());
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
    game.Signal(SIGKILL);
    const ProcessResult killed = game.Wait();
    for (std::size_t at = killed.out.find("probe: "); at != std::string::npos;
         at = killed.out.find("probe: ", at + 1)) {
      const std::string line = killed.out.substr(at, killed.out.find('\n', at) - at);
      EXPECT_THAT(line, testing::AnyOf(kOld, kNew)) << "round " << round;
    }
    // Once the new version plays, start over, so that every round is killed on the way to it.
    if (killed.out.find(kNew) != std::string::npos) fs::remove_all(temp / "save");
  }
  const ProcessResult finished = Play();
  ASSERT_EQ(finished.exitCode, 0) << finished.err;
  EXPECT_EQ(LastLine(finished.out), kNew);
}

// The install itself, interrupted after each of its moves: the next start completes it.
TEST_F(UpdateProgramTest, AnInterruptedInstallIsCompletedAtTheNextStart) {
  const StaticSite site(temp / "published");
  Install(site.url());
  const std::vector<std::string> files{Hex("emblem") + ".ab", Hex("title") + ".bytes", kManifest};
  for (std::size_t moved = 0; moved <= files.size(); ++moved) {
    SCOPED_TRACE(moved);
    fs::remove_all(temp / "save");
    const fs::path staging = temp / "save" / "download_tmp";
    fs::create_directories(staging);
    fs::create_directories(UpdateFolder());
    std::string journal = "1.0.1\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
      journal += files[i] + "\n";
      fs::copy_file(Published(files[i]), (i < moved ? UpdateFolder() : staging) / files[i]);
    }
    WriteTree(staging, {{"install.list", journal}});

    const ProcessResult result = Play();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("launcher: installed 1.0.1; restarting"));
    EXPECT_EQ(LastLine(result.out), kNew);
    EXPECT_TRUE(ReadTree(staging).empty());
  }
}

}  // namespace
}  // namespace wolf::test
