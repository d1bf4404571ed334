/*
 * Queues bytes in order between an appending and a taking thread, in a memory buffer that
 * overflows into a temporary file. Bytes in the file are older than those in memory, so Take
 * drains the file first and Append keeps to the file while part of it is unread. mutex_ stays held
 * during file reads and writes.
 */
#include "app/record_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/exception.h"

namespace trct {

namespace {

std::string TemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

// A file with no name, gone with the process however it ends.
int UnnamedFile() {
  const std::string folder = TemporaryFolder();
  // Not every file system supports O_TMPFILE; the fallback makes a named file and unlinks it at
  // once.
  int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string pattern = folder + "/trct-spool-XXXXXX";
  fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) throw Exception("sem arquivo temporário em " + folder + " para as páginas: " + strerror(errno));
  unlink(pattern.c_str());
  return fd;
}

}  // namespace

RecordSpool::~RecordSpool() {
  if (file_ >= 0) close(file_);
}

void RecordSpool::Append(const char* bytes, std::size_t size) {
  {
    const std::lock_guard lock(mutex_);
    // With a limit of 100, 80 bytes held and 30 arriving, 110 is too many: the 80 and then the 30
    // go to the file, and memory is left empty.
    if (fileRead_ < fileWritten_ || memory_.size() + size > memoryLimit_) {
      // Once bytes wait in the file, later ones go after them there.
      Spill(memory_.data(), memory_.size());
      memory_.clear();
      Spill(bytes, size);
    } else {
      // Exactly the limit, so that appending never doubles the buffer.
      if (memory_.capacity() < memoryLimit_) memory_.reserve(memoryLimit_);
      memory_.append(bytes, size);
    }
  }
  ready_.notify_all();
}

void RecordSpool::Spill(const char* bytes, std::size_t size) {
  if (file_ < 0) file_ = UnnamedFile();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(file_, bytes + done, size - done, static_cast<off_t>(fileWritten_ + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw Exception(std::string("as páginas não couberam no arquivo temporário: ") + strerror(errno));
    done += static_cast<std::size_t>(n);
  }
  // Moved only after the whole block is written, so a throw above leaves the readable range as it
  // was.
  fileWritten_ += size;
  spilled_ += size;
}

void RecordSpool::End() {
  {
    const std::lock_guard lock(mutex_);
    ended_ = true;
  }
  ready_.notify_all();
}

RecordSpool::Taken RecordSpool::Take(std::string& into, std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  ready_.wait_for(lock, wait, [this] { return ended_ || fileRead_ < fileWritten_ || !memory_.empty(); });
  if (fileRead_ < fileWritten_) {
    // With 600 KiB unread, three calls return 256, 256 and 88 KiB.
    const std::size_t size = std::min(fileWritten_ - fileRead_, kTakeLimit);
    const std::size_t start = into.size();
    into.resize(start + size);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = pread(file_, into.data() + start + done, size - done, static_cast<off_t>(fileRead_ + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        throw Exception(std::string("o arquivo temporário das páginas não pôde ser lido: ") + strerror(errno));
      done += static_cast<std::size_t>(n);
    }
    fileRead_ += size;
    if (fileRead_ == fileWritten_) {
      // All taken: the file starts over and gives its space back.
      fileRead_ = fileWritten_ = 0;
      if (ftruncate(file_, 0) != 0) {
        // Then the space comes back when the print ends.
      }
    }
    return Taken::Bytes;
  }
  if (!memory_.empty()) {
    // Copied, not moved, so that memory_ keeps its reserved buffer for the next Append.
    into += memory_;
    memory_.clear();
    return Taken::Bytes;
  }
  // Reached only with nothing left to take, so bytes appended before End are handed out before
  // Ended is reported.
  return ended_ ? Taken::Ended : Taken::Nothing;
}

std::size_t RecordSpool::MemoryRoom() const {
  const std::lock_guard lock(mutex_);
  return memory_.capacity();
}

std::size_t RecordSpool::SpilledBytes() const {
  const std::lock_guard lock(mutex_);
  return spilled_;
}

}  // namespace trct
