/*
 * Locates the source and build folders, and writes and reads whole file trees, in binary on
 * writing, for tests that work in a scratch folder.
 */
#include "support/folders.h"

#include <cstdlib>
#include <fstream>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/host/application.h"

namespace wolf::test {

namespace fs = std::filesystem;

fs::path SourceFolder() { return WOLFPACK_SOURCE_FOLDER; }

fs::path BuildFolder() { return Application::programFolder(); }

void WriteTree(const fs::path& folder, const FileTree& files) {
  for (const auto& [name, content] : files) {
    // For a name without a folder part this makes `folder` itself.
    fs::create_directories((folder / name).parent_path());
    std::ofstream(folder / name, std::ios::binary) << content;
  }
}

FileTree ReadTree(const fs::path& folder) {
  FileTree files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Folders get no entry, so empty ones vanish from the result.
    if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = ReadTextFile(entry);
  }
  return files;
}

TempFolder::TempFolder() {
  std::string pattern = fs::temp_directory_path() / "wolfpack-test-XXXXXX";
  // mkdtemp overwrites the X's in place, so `pattern` holds the real name only after this call.
  if (!mkdtemp(pattern.data())) throw Error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The overload with an error code does not throw for a failed deletion, which in a destructor
  // would end the program.
  fs::remove_all(path_, ignored);
}

}  // namespace wolf::test
