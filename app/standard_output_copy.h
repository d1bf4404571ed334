// `--out -`: the document is written to a private temporary file like any
// other output, and copied to standard output only once it is complete, so
// that a print that fails sends nothing down the pipe.
#pragma once

#include <string>

namespace trct {

class StandardOutputCopy {
 public:
  // A new temporary file, readable by the user only, whose name ends in
  // `extension` (".pdf", ".txt"). Raises UsageError when standard output is
  // a terminal: a PDF there would only garble it.
  explicit StandardOutputCopy(const std::string& extension);
  ~StandardOutputCopy();
  StandardOutputCopy(const StandardOutputCopy&) = delete;
  StandardOutputCopy& operator=(const StandardOutputCopy&) = delete;

  const std::string& Path() const { return path_; }

  // Copies the finished file to standard output; raises Exception when the
  // copy fails (a closed pipe, a full disk).
  void Send() const;

 private:
  std::string directory_;
  std::string path_;
};

}  // namespace trct
