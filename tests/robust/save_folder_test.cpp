// A save folder that cannot take a write: read-only, or full. A full disk is stood in for by a file
// size limit of 0 bytes (RLIMIT_FSIZE), under which every write to a file fails as it would on a full
// disk, while files can still be made, renamed and removed.
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "app/wiring.h"
#include "core/util/orvik_sql.h"
#include "engine/base/files.h"
#include "engine/host/application.h"
#include "engine/host/preferences.h"
#include "support/engine_test.h"

namespace wolf::test {
namespace {

namespace fs = std::filesystem;

// Root writes into read-only folders; without these rights it is held to the folder's mode like anyone.
void GiveUpOverridingFileModes() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
  for (const int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
    data[0].effective &= ~(1u << right);
  ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
}

enum class Fault { kReadOnly, kFull };

// Makes the save folder fail every write while it lives.
class FailingFolder {
 public:
  FailingFolder(const fs::path& folder, Fault fault) : folder_(folder), fault_(fault) {
    if (fault == Fault::kReadOnly) {
      for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_directory())
          fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::remove);
      fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    } else {
      std::signal(SIGXFSZ, SIG_IGN);  // The write fails with EFBIG instead of ending the process.
      getrlimit(RLIMIT_FSIZE, &limit_);
      const rlimit full{0, limit_.rlim_max};
      setrlimit(RLIMIT_FSIZE, &full);
    }
  }
  FailingFolder(const FailingFolder&) = delete;
  ~FailingFolder() {
    if (fault_ == Fault::kFull) {
      setrlimit(RLIMIT_FSIZE, &limit_);
      return;
    }
    fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
  }

 private:
  fs::path folder_;
  Fault fault_;
  rlimit limit_{};
};

class SaveFolderTest : public EngineTest, public testing::WithParamInterface<Fault> {
 protected:
  static void SetUpTestSuite() { GiveUpOverridingFileModes(); }

  fs::path save() const { return Application::saveFolder(); }
  int SavedProcess() const {
    return nlohmann::json::parse(ReadTextFile(save() / "preferences.json")).at("process").get<int>();
  }
};

// The game keeps playing on a folder that takes no writes: one clear error, the last good save stays,
// and what was played meanwhile is saved once the folder takes writes again.
TEST_P(SaveFolderTest, TheGameGoesOnAndTheLastGoodSaveStays) {
  StartGame();
  Step(60);
  Preferences::SetInt("process", 1);
  Data& table = OrvikSQL::GetTable("record");
  table.Set("best", 1);
  OrvikSQL::SaveTable(table);
  Step(70);
  ASSERT_EQ(SavedProcess(), 1);
  const Bytes goodTable = ReadFile(OrvikSQL::GetTablePath("record"));
  TakeLog(LogLevel::kError, "GameAnalytics is not initialised");

  {
    const FailingFolder failing(save(), GetParam());
    Preferences::SetInt("process", 2);
    table.Set("best", 2);
    OrvikSQL::SaveTable(table);
    Step(300);  // Five seconds of saves that fail.
    Preferences::SetInt("process", 3);
    Step(120);
    EXPECT_EQ(SavedProcess(), 1);
    EXPECT_EQ(ReadFile(OrvikSQL::GetTablePath("record")), goodTable);
    const std::string reason = GetParam() == Fault::kFull ? "File too large" : "Permission denied";
    EXPECT_THAT(
        TakeLog(LogLevel::kError, "preferences.json"),
        testing::ElementsAre(testing::AllOf(testing::HasSubstr("cannot write"), testing::HasSubstr(reason),
                                            testing::HasSubstr("kept until they can be saved"))));
    EXPECT_EQ(TakeErrors("record.dat: " + reason), 1);
    TakeErrors("GameAnalytics is not initialised");
  }
  for (const auto& entry : fs::recursive_directory_iterator(save()))
    EXPECT_FALSE(entry.path().string().ends_with(".new")) << entry.path();

  Step(70);
  EXPECT_EQ(SavedProcess(), 3);
  EXPECT_EQ(TakeInfos("the preferences are saved again"), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFolderTest, testing::Values(Fault::kReadOnly, Fault::kFull),
                         [](const auto& info) { return info.param == Fault::kFull ? "Full" : "ReadOnly"; });

}  // namespace
}  // namespace wolf::test
