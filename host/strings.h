// An ordered list of text lines (the framework's string list), also read as
// "name=value" pairs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/api.h"

namespace trct {
class WindowsTextFile;
}

class TRCT_HOST_API TStrings {
 public:
  TStrings();
  TStrings(std::initializer_list<std::string> lines);
  ~TStrings();
  // A copy holds the lines; a list saved as added (below) has none to copy
  // and raises Exception.
  TStrings(const TStrings& other);
  TStrings& operator=(const TStrings& other);
  TStrings(TStrings&&) noexcept;
  TStrings& operator=(TStrings&&) noexcept;

  void Add(std::string line);
  void Clear();
  int Count() const;
  const std::string& operator[](int index) const;
  const std::vector<std::string>& Lines() const;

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

  // For a list too long to hold, such as a calculation log of millions of
  // lines: from now on each line is written out as it is added (the lines
  // already there first) to the new file of a later SaveToFile(path), so
  // the list holds none of them, and SaveToFile(path) completes that file
  // and puts it in place; the bytes are those of a list saved whole. Until
  // then any previous file stays as it was, and a list destroyed or cleared
  // without being saved leaves nothing behind (Clear starts the file anew).
  // Count still counts every line; reading the lines back (operator[],
  // Lines, Values, SetValues), saving to another path, or adding after the
  // save raises Exception. A failure to write raises Exception naming the
  // file, from this call, Add or SaveToFile.
  void SaveToFileAsAdded(const std::string& path);

 private:
  void RequireHeld() const;
  void RequireSamePath(const std::string& path) const;
  void RequireWritable() const;

  std::vector<std::string> lines_;
  // While the list is saved as added: the file its lines go to (none once
  // saved), where it goes, and how many lines went.
  mutable std::unique_ptr<trct::WindowsTextFile> file_;
  std::string filePath_;
  int written_ = 0;
};
