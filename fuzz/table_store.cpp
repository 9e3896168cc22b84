// The local table store as the scripts use it: a table file read, saved and read again under another
// name, which must give the same table. The first byte chooses whether the rest is a file as it
// stands (bit 0 clear) or the JSON inside one, which is enciphered and encoded first (bit 0 set).
#include <fstream>

#include "core/util/custom_cryptograph.h"
#include "core/util/orvik_sql.h"
#include "engine/base/build_settings.h"
#include "engine/base/files.h"
#include "support/harness.h"

namespace {

using namespace wolf;

constexpr const char* kRead = "fuzz-read";
constexpr const char* kCopy = "fuzz-copy";

std::vector<Bytes> MakeSeeds() {
  Data& table = OrvikSQL::GetTable("seed");
  table.Set("level", 3).Set("name", "den").Set("scores", Data::List({1, 2.5, "x", true}));
  table.Set("nested", Data::Table({{"a", Data::Table({{"b", -1}})}}));
  OrvikSQL::SaveTable(table);
  const Bytes file = ReadFile(OrvikSQL::GetTablePath("seed"));
  Bytes plain{0};
  plain.insert(plain.end(), file.begin(), file.end());
  const std::string json = CustomCryptograph::Decrypt(AsText(file), build_settings::kTableStoreKey);
  Bytes text{1};
  text.insert(text.end(), json.begin(), json.end());
  return {plain, text};
}
const fuzz::SeedMaker kSeeds{&MakeSeeds};

Data WithoutPath(Data table) {
  table.Set("__path", Data());
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::OpenEngine();
  OrvikSQL::DeleteTable(kRead);
  OrvikSQL::DeleteTable(kCopy);
  std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 1) file = CustomCryptograph::Encrypt(file, build_settings::kTableStoreKey);
  fuzz::WriteBytes(OrvikSQL::GetTablePath(kRead), AsBytes(file));

  const Data read = OrvikSQL::GetTable(kRead);
  fuzz::Check(read.isTable() && read.items().empty(), "the store gave a table with list items");
  OrvikSQL::SaveTable(read);
  std::filesystem::copy_file(OrvikSQL::GetTablePath(kRead), OrvikSQL::GetTablePath(kCopy),
                             std::filesystem::copy_options::overwrite_existing);
  fuzz::Check(WithoutPath(OrvikSQL::GetTable(kCopy)) == WithoutPath(read),
              "a saved table read back otherwise");
  return 0;
}
