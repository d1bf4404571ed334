// Atomic file replacement (see atomic_file.h): an unnamed file in the
// target's folder (or a named temporary one), written, fsync'ed, given its
// name by linkat or rename; a stream for a target that is not a regular
// file. Each step checked.
#include "runtime/rtl/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "host/sysutils.h"
#include "runtime/rtl/quoted_text.h"
#include "runtime/rtl/stop_request.h"

namespace trct {

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

namespace {

constexpr mode_t kNewFileMode = 0600;

std::string Reason(int error) {
  char buffer[256];
  // The GNU strerror_r returns the message, not always in the buffer.
  return strerror_r(error, buffer, sizeof buffer);
}

[[noreturn]] void ThrowWriteError(const std::string& path, int error) {
  throw Exception("Não foi possível gravar o arquivo " + QuoteForMessage(path) + ": " + Reason(error) + ".");
}

[[noreturn]] void ThrowWriteError(const std::string& path, const std::string& reason) {
  throw Exception("Não foi possível gravar o arquivo " + QuoteForMessage(path) + ": " + reason + ".");
}

void WriteAll(int fd, std::string_view bytes, const std::string& target) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) ThrowWriteError(target, errno);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a new name durable. The new file is already in place when this
// runs, so a failure here is not reported as a failed save.
void SyncDirectoryOf(const std::string& path) { SyncFolder(DirectoryOf(path)); }

// "<target>.tmp" and six random letters, for a name given to a complete file
// just before it is renamed over the target.
std::string TemporaryName(const std::string& target) {
  static thread_local std::mt19937 random{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = target + ".tmp";
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
  return name;
}

// What the path names: where a replacement goes and with which mode, or a
// stream. A folder is refused here, before anything is written.
struct Target {
  std::string path;  // the file replaced (a symbolic link followed) or written in place
  bool stream = false;
  bool exists = false;
  mode_t mode = kNewFileMode;
};

Target ExamineTarget(const std::string& path) {
  if (path.empty()) throw Exception("Não foi possível gravar o arquivo: nome de arquivo vazio.");
  Target target{path};
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) ThrowWriteError(path, errno);
    return target;
  }
  if (S_ISDIR(info.st_mode)) ThrowWriteError(path, "é uma pasta, não um arquivo");
  target.exists = true;
  if (!S_ISREG(info.st_mode)) {
    target.stream = true;
    return target;
  }
  target.mode = info.st_mode & 07777;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) ThrowWriteError(path, errno);
    target.path = resolved;
  }
  return target;
}

}  // namespace

// Where the bytes go.
class AtomicFile::Output {
 public:
  virtual ~Output() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Gives what was written its final mode.
  virtual void Seal() = 0;
  // Makes what was written durable.
  virtual void Sync() = 0;
  // Makes everything written to the file system durable, this file's bytes
  // with it; false where the system cannot (CommitTogether then syncs each
  // file).
  virtual bool SyncFileSystem() = 0;
  // Then puts it where the path names. With `syncFolder`, the new name is
  // made durable too (see SyncFolder).
  virtual void PutInPlace(bool syncFolder) = 0;
  virtual bool IsStream() const = 0;
};

namespace {

// A new file beside the target, closed and removed on destruction unless
// it was put in place.
class Replacement : public AtomicFile::Output {
 public:
  explicit Replacement(Target target) : target_(std::move(target)) {
    fd_ = ::open(DirectoryOf(target_.path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
    if (fd_ >= 0) return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) ThrowWriteError(target_.path, errno);
    OpenNamed();
  }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement() override {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) ::unlink(name_.c_str());
  }

  void Write(std::string_view bytes) override { WriteAll(fd_, bytes, target_.path); }

  // A new file has its mode from its creation unless the umask took bits
  // off it; changing a mode is a write to the file system's journal, and a
  // split print makes thousands of files.
  void Seal() override {
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && (info.st_mode & 07777) == target_.mode) return;
    if (::fchmod(fd_, target_.mode) != 0) ThrowWriteError(target_.path, errno);
  }

  void Sync() override {
    if (::fsync(fd_) != 0) ThrowWriteError(target_.path, errno);
  }

  bool SyncFileSystem() override {
    if (::syncfs(fd_) == 0) return true;
    if (errno == ENOSYS) return false;
    ThrowWriteError(target_.path, errno);
  }

  void PutInPlace(bool syncFolder) override {
    if (name_.empty() && !target_.exists && LinkAs(target_.path)) {
      Close();
    } else {
      if (name_.empty()) NameUnnamed();
      Close();
      if (::rename(name_.c_str(), target_.path.c_str()) != 0) ThrowWriteError(target_.path, errno);
    }
    name_.clear();
    if (syncFolder) SyncDirectoryOf(target_.path);
  }

  bool IsStream() const override { return false; }

 private:
  // The fallback where the file system has no unnamed files.
  void OpenNamed() {
    std::vector<char> pattern(target_.path.begin(), target_.path.end());
    const std::string suffix = ".tmpXXXXXX";
    pattern.insert(pattern.end(), suffix.begin(), suffix.end());
    pattern.push_back('\0');
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) ThrowWriteError(target_.path, errno);
    name_ = pattern.data();
  }

  // Gives the unnamed file a name; false when the name is taken. Linux
  // 6.10 links a file by its descriptor for the process that opened it,
  // without a walk through /proc; an older kernel refuses that to a user
  // without privilege (ENOENT), and the file is linked by its /proc name.
  bool LinkAs(const std::string& name) {
    static std::atomic<bool> byDescriptor{true};
    if (byDescriptor.load(std::memory_order_relaxed)) {
      if (::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
      if (errno == EEXIST) return false;
      if (errno != ENOENT && errno != EPERM && errno != EINVAL) ThrowWriteError(target_.path, errno);
      byDescriptor.store(false, std::memory_order_relaxed);
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) ThrowWriteError(target_.path, errno);
    return false;
  }

  void NameUnnamed() {
    for (;;) {
      const std::string name = TemporaryName(target_.path);
      if (LinkAs(name)) {
        name_ = name;
        return;
      }
    }
  }

  void Close() {
    const int fd = fd_;
    fd_ = -1;  // close() releases the descriptor even when it reports an error
    if (::close(fd) != 0) ThrowWriteError(target_.path, errno);
  }

  Target target_;
  int fd_ = -1;
  std::string name_;  // the file's name while it has one and is not in place
};

// A device, FIFO or pipe written in place.
class Stream : public AtomicFile::Output {
 public:
  explicit Stream(Target target) : target_(std::move(target)) {
    fd_ = ::open(target_.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) ThrowWriteError(target_.path, errno);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  ~Stream() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void Write(std::string_view bytes) override { WriteAll(fd_, bytes, target_.path); }
  void Seal() override {}
  void Sync() override {}
  bool SyncFileSystem() override { return true; }
  void PutInPlace(bool /*syncFolder*/) override {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ThrowWriteError(target_.path, errno);
  }
  bool IsStream() const override { return true; }

 private:
  Target target_;
  int fd_ = -1;
};

std::unique_ptr<AtomicFile::Output> OpenOutput(const std::string& path) {
  Target target = ExamineTarget(path);
  if (target.stream) return std::make_unique<Stream>(std::move(target));
  return std::make_unique<Replacement>(std::move(target));
}

}  // namespace

void RequireNewFilesIn(const std::string& folder) {
  const auto refuse = [&](int error) {
    throw Exception("Não é possível gravar arquivos na pasta " + QuoteForMessage(folder) + ": " + Reason(error) + ".");
  };
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  if (errno != EOPNOTSUPP && errno != EINVAL) refuse(errno);
  std::string pattern = folder + "/.trct-XXXXXX";
  const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (named < 0) refuse(errno);
  ::close(named);
  ::unlink(pattern.c_str());
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  file.Write(bytes);
  file.Commit();
}

AtomicFile::AtomicFile(const std::string& path, Publication publication)
    : publication_(publication), output_(OpenOutput(path)) {}

AtomicFile::~AtomicFile() = default;

void AtomicFile::Flush() {
  output_->Write(pending_);
  pending_.clear();
}

void AtomicFile::WriteOwned(std::string&& bytes) {
  if (pending_.empty() && bytes.size() < kChunk) {
    pending_ = std::move(bytes);
    return;
  }
  Write(std::string_view(bytes));
}

void AtomicFile::Write(std::string_view bytes) {
  if (pending_.empty() && bytes.size() >= kChunk) {
    output_->Write(bytes);
    return;
  }
  pending_.append(bytes);
  if (pending_.size() < kChunk) return;
  output_->Write(pending_);
  pending_.clear();
}

// The file is on disk before the stop request is looked at, so that a
// request during the slow part still finds the previous file in place.
bool AtomicFile::Commit() {
  Flush();
  output_->Seal();
  output_->Sync();
  const bool stopped = publication_ == Publication::WithTheRun ? !BeginPublishing() : StopSignal() != 0;
  if (stopped) return false;
  // A file of many is named durably by its caller, once for them all.
  output_->PutInPlace(publication_ == Publication::WithTheRun);
  return true;
}

std::size_t AtomicFile::CommitTogether(std::span<const std::unique_ptr<AtomicFile>> files) {
  const AtomicFile* first = nullptr;  // of the files to sync: one folder, one file system
  for (const auto& file : files) {
    if (file->publication_ != Publication::OnItsOwn) throw std::invalid_argument("CommitTogether: a file of the run");
    file->Flush();
    file->output_->Seal();
    if (first == nullptr && !file->IsStream()) first = file.get();
  }
  if (first != nullptr && !first->output_->SyncFileSystem()) {
    for (const auto& file : files) file->output_->Sync();
  }
  std::size_t placed = 0;
  for (const auto& file : files) {
    if (StopSignal() != 0) break;
    file->output_->PutInPlace(false);
    ++placed;
  }
  return placed;
}

bool AtomicFile::IsStream() const { return output_->IsStream(); }

}  // namespace trct
