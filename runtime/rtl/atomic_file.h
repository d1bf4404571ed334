// Writing a file whole or not at all.
//
// A regular file (or a path not there yet) gets the bytes in a new file
// beside it, flushed to disk and then put in its place: a reader sees either
// the previous file or the complete new one, never a part. Where the file
// system allows it the new file has no name until it is complete (O_TMPFILE),
// so even a killed process leaves nothing behind; elsewhere it is
// "<path>.tmpXXXXXX", removed on every failure. A failure at any step leaves
// the previous file as it was and raises Exception naming the file and the
// system's reason. A file that already exists keeps its permissions; a new
// one is private to the user (0600): the outputs hold personal data. A
// symbolic link to a regular file is followed, and the file it names is
// replaced.
//
// A path that is not a regular file (a terminal or other device, a FIFO,
// /dev/stdout on a pipe) cannot be replaced and must never be: it is written
// in place, as a stream, and what was written before a failure stays
// written. A folder is refused at once.
//
// A commit after the user asked the run to stop (see stop_request.h) puts
// nothing in place.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace trct {

void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Raises Exception naming the folder and the system's reason when no new
// file can be made in it (read-only, no permission, not a folder): a print
// that writes there later checks before it runs. Leaves nothing behind.
void RequireNewFilesIn(const std::string& folder);

// Makes durable the names of the files put in place in `folder` by OnItsOwn
// commits (below), which leave that to their caller: the folder is synced
// once for all of them, where each file's bytes were synced before its name
// was given. A failure is not reported: the files are in place already.
void SyncFolder(const std::string& folder);

// The same for a file written piece by piece: the new file is created at
// once, and Commit puts the complete file in place. Small writes are gathered
// into writes of about a mebibyte (kChunk), each checked; a write that fails
// raises from the Write or the Commit that makes it. An AtomicFile destroyed
// without Commit removes its new file and leaves the previous file as it was.
class AtomicFile {
 public:
  // WithTheRun: one of the outputs the whole run makes, put in place at its
  // end; its commit makes a later stop request late (see stop_request.h).
  // OnItsOwn: one of many files put in place while the run goes on (one per
  // contract); it is put in place unless the run was stopped, and its name
  // is made durable by the caller's SyncFolder.
  enum class Publication { WithTheRun, OnItsOwn };

  explicit AtomicFile(const std::string& path, Publication publication = Publication::WithTheRun);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  static constexpr std::size_t kChunk = 1 << 20;

  void Write(std::string_view bytes);
  // The same for bytes the caller is done with: taken as they are, not
  // copied, when nothing is pending (a file made whole in memory).
  void WriteOwned(std::string&& bytes);
  // True when the file was put in place (or the stream written to its end);
  // false when the run had been stopped, and the new bytes were dropped.
  bool Commit();

  // Commits OnItsOwn files of one folder together, in their order: one sync
  // of their file system makes all their bytes durable (a sync per file
  // costs the disk a flush each), then each is put in place unless the run
  // was stopped. Returns how many were put in place. A failure raises naming
  // the file; the files not yet in place are removed with their AtomicFile.
  static std::size_t CommitTogether(std::span<const std::unique_ptr<AtomicFile>> files);

  // True when the target is written in place rather than replaced.
  bool IsStream() const;

  class Output;

 private:
  void Flush();  // writes the bytes gathered so far
  Publication publication_;
  std::unique_ptr<Output> output_;
  std::string pending_;  // bytes not yet written
};

}  // namespace trct
