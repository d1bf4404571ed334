// Atomic file replacement (see atomic_file.h): mkostemp, write, fsync,
// close, rename; each step checked.
#include "runtime/rtl/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "host/sysutils.h"
#include "runtime/rtl/quoted_text.h"

namespace trct {

namespace {

[[noreturn]] void ThrowWriteError(const std::string& path, int error) {
  char buffer[256];
  // The GNU strerror_r returns the message, not always in the buffer.
  const char* reason = strerror_r(error, buffer, sizeof buffer);
  throw Exception("Não foi possível gravar o arquivo " + QuoteForMessage(path) + ": " + reason + ".");
}

// The process's file-creation mask, read without changing it (calling
// umask() to read it would briefly change it for every thread).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 022;
}

mode_t ModeForTarget(const std::string& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) return existing.st_mode & 07777;
  return 0666 & ~CurrentUmask();
}

}  // namespace

// The temporary file: closed and removed on destruction unless committed.
class AtomicFile::Temporary {
 public:
  explicit Temporary(const std::string& target) : target_(target) {
    const std::string pattern = target + ".tmpXXXXXX";
    name_.assign(pattern.begin(), pattern.end());
    name_.push_back('\0');
    fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
    if (fd_ < 0) ThrowWriteError(target_, errno);
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(name_.data());
  }

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) ThrowWriteError(target_, errno);
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  void SetMode(mode_t mode) {
    if (::fchmod(fd_, mode) != 0) ThrowWriteError(target_, errno);
  }

  void SyncAndClose() {
    if (::fsync(fd_) != 0) ThrowWriteError(target_, errno);
    const int fd = fd_;
    fd_ = -1;  // close() releases the descriptor even when it reports an error
    if (::close(fd) != 0) ThrowWriteError(target_, errno);
  }

  void RenameOverTarget() {
    if (::rename(name_.data(), target_.c_str()) != 0) ThrowWriteError(target_, errno);
    committed_ = true;
  }

 private:
  std::string target_;
  std::vector<char> name_;
  int fd_ = -1;
  bool committed_ = false;
};

namespace {

// Makes the rename itself durable. The new file is already in place when
// this runs, so a failure here is not reported as a failed save.
void SyncDirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  file.Write(bytes);
  file.Commit();
}

AtomicFile::AtomicFile(const std::string& path) : path_(path) {
  if (path.empty()) throw Exception("Não foi possível gravar o arquivo: nome de arquivo vazio.");
  mode_ = ModeForTarget(path);
  file_ = std::make_unique<Temporary>(path);
}

AtomicFile::~AtomicFile() = default;

void AtomicFile::Write(std::string_view bytes) {
  if (pending_.empty() && bytes.size() >= kChunk) {
    file_->Write(bytes);
    return;
  }
  pending_.append(bytes);
  if (pending_.size() < kChunk) return;
  file_->Write(pending_);
  pending_.clear();
}

void AtomicFile::Commit() {
  file_->Write(pending_);
  pending_.clear();
  file_->SetMode(static_cast<mode_t>(mode_));
  file_->SyncAndClose();
  file_->RenameOverTarget();
  SyncDirectoryOf(path_);
}

}  // namespace trct
