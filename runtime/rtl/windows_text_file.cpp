// Windows text lines (see windows_text_file.h).
#include "runtime/rtl/windows_text_file.h"

#include "runtime/rtl/cp1252.h"

namespace trct {

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The line with each CR, LF or CR LF inside it made one space.
std::string OneLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n') ++i;
    out += IsLineBreak(line[i]) ? ' ' : line[i];
  }
  return out;
}

bool HasLineBreak(std::string_view line) {
  return line.find('\n') != std::string_view::npos || line.find('\r') != std::string_view::npos;
}

}  // namespace

void AppendWindowsLine(std::string& out, std::string_view line) {
  if (HasLineBreak(line)) {
    // A break inside a line is rare (a text from the database); the line
    // is then mended in a copy first.
    AppendCp1252(out, OneLine(line));
  } else {
    AppendCp1252(out, line);
  }
  out += "\r\n";
}

WindowsTextFile::WindowsTextFile(const std::string& path) : file_(path) {}

void WindowsTextFile::WriteLine(std::string_view line) {
  AppendWindowsLine(pending_, line);
  if (pending_.size() < AtomicFile::kChunk) return;
  file_.Write(pending_);
  pending_.clear();
}

bool WindowsTextFile::Commit() {
  file_.Write(pending_);
  pending_.clear();
  return file_.Commit();
}

}  // namespace trct
