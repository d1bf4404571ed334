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
  for (const char c : line) {
    if (IsLineBreak(c)) return true;
  }
  return false;
}

// True when the line is ASCII without CR or LF, as nearly every line of a
// log is: its bytes are then its Windows-1252 bytes. One pass without
// branches on the bytes.
bool IsPlainAscii(std::string_view line) {
  bool plain = true;
  for (const char c : line) plain &= (static_cast<unsigned char>(c) < 0x80) & (c != '\r') & (c != '\n');
  return plain;
}

}  // namespace

void AppendWindowsLine(std::string& out, std::string_view line) {
  if (IsPlainAscii(line)) {
    out.append(line);
  } else if (HasLineBreak(line)) {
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
