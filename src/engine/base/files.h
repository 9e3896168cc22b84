#pragma once

#include <filesystem>
#include <string>

#include "engine/base/bytes.h"

namespace wolf {

// These throw an Error that names the path and the reason. Any thread may call them.
Bytes ReadFile(const std::filesystem::path& path);
std::string ReadTextFile(const std::filesystem::path& path);
// Makes missing folders. A kill or a full disk leaves the old content or the new, never a mix.
void WriteFileAtomically(const std::filesystem::path& path, ByteView content);

}  // namespace wolf
