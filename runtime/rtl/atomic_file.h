// Writing a file whole or not at all.
//
// The bytes go to a new temporary file beside the target ("<path>.tmpXXXXXX"),
// which is flushed to disk and then renamed over the target. A reader sees
// either the previous file or the complete new one, never a part; a failure
// at any step removes the temporary file, leaves the previous file as it
// was and raises Exception naming the file and the system's reason. A file
// that already exists keeps its permissions; a new one gets the usual
// permissions of the process (0666 less the umask).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace trct {

void WriteFileAtomically(const std::string& path, std::string_view bytes);

// The same for a file written piece by piece: the temporary file is created
// at once, and Commit puts the complete file in place. Small writes are
// gathered into writes of about a mebibyte (kChunk), each checked; a write
// that fails raises from the Write or the Commit that makes it. An
// AtomicFile destroyed without Commit removes its temporary file and leaves
// the previous file as it was.
class AtomicFile {
 public:
  explicit AtomicFile(const std::string& path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  static constexpr std::size_t kChunk = 1 << 20;

  void Write(std::string_view bytes);
  void Commit();

 private:
  class Temporary;
  std::string path_;
  unsigned mode_;
  std::unique_ptr<Temporary> file_;
  std::string pending_;  // bytes not yet written
};

}  // namespace trct
