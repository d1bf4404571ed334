// Runs the built trct program as a user would, in the current directory.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/file_bytes.h"

namespace trct::support {

struct TrctResult {
  int status = -1;
  std::string out;
  std::string err;
};

// `args` is quoted by the caller where needed; standard input is empty. In a
// sanitizer build the leak checker passes over fontconfig's per-process
// caches, which a PDF print builds and never frees.
inline TrctResult RunTrct(const std::string& args) {
  const std::string command = "LSAN_OPTIONS=suppressions='" + std::string(TRCT_SOURCE_DIR) +
                              "/tests/panel/lsan.supp':print_suppressions=0 '" + std::string(TRCT_BIN_DIR) + "/trct' " +
                              args + " >stdout.txt 2>stderr.txt </dev/null";
  const int raw = std::system(command.c_str());
  TrctResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFile("stdout.txt");
  r.err = ReadFile("stderr.txt");
  return r;
}

}  // namespace trct::support
