// An ordered list of text lines (the framework's string list), also read as
// "name=value" pairs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/api.h"

class TRCT_HOST_API TStrings {
 public:
  TStrings() = default;
  TStrings(std::initializer_list<std::string> lines) : lines_(lines) {}

  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Clear() { lines_.clear(); }
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const { return lines_.at(static_cast<size_t>(index)); }
  const std::vector<std::string>& Lines() const { return lines_; }

  // The value of the first "name=value" line whose name matches (ASCII case
  // ignored), or the empty text.
  std::string Values(std::string_view name) const;
  // Replaces the value of that line, or appends "name=value".
  void SetValues(std::string_view name, std::string_view value);

  // Saves the lines as a Windows text file: Windows-1252 bytes of the
  // composed (NFC) text (a character it cannot hold, or a byte that is not
  // UTF-8, becomes "?"), every line ended by CR LF, no byte-order mark. A
  // CR, LF or CR LF inside a line becomes one space, so no text forges a
  // line of its own. The file is written beside the target and renamed over it when
  // complete, so a failed save leaves any previous file whole; a failure
  // raises Exception naming the file.
  void SaveToFile(const std::string& path) const;

 private:
  std::vector<std::string> lines_;
};
