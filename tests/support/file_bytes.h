// A file's bytes, for tests that compare what a program wrote (a missing
// file reads as the empty text), and a file written whole for its input.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace trct::support {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace trct::support
