// A Windows text file written line by line, whole or not at all.
//
// Each line is written as Windows-1252 bytes of its composed (NFC) text (see
// cp1252.h) and ended by CR LF, with no byte-order mark. A CR, an LF or a
// CR LF inside a line becomes one space, so that no text forges a line of
// its own. The bytes go to a new file beside the target as the lines come
// (see atomic_file.h), so only about a mebibyte of them is ever held;
// Commit puts the complete file in place, and a file destroyed without
// Commit leaves the previous one as it was and nothing else behind.
#pragma once

#include <string>
#include <string_view>

#include "runtime/rtl/atomic_file.h"

namespace trct {

class WindowsTextFile {
 public:
  explicit WindowsTextFile(const std::string& path);

  void WriteLine(std::string_view line);
  // False when the run had been stopped and nothing was put in place.
  bool Commit();

 private:
  AtomicFile file_;
  std::string pending_;  // converted lines not yet handed to the file
};

// The bytes WriteLine writes for a line, CR LF included, appended to `out`.
void AppendWindowsLine(std::string& out, std::string_view line);

}  // namespace trct
