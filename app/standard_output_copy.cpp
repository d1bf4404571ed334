#include "app/standard_output_copy.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/usage_error.h"
#include "host/sysutils.h"

namespace trct {

namespace {

// A folder of its own (mode 0700), so that the file and the temporary file
// the writers make beside it are the user's only.
std::string PrivateFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/trct-out.XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw Exception("--out -: não foi possível criar uma pasta temporária (" + std::string(std::strerror(errno)) + ")");
  }
  return pattern;
}

}  // namespace

StandardOutputCopy::StandardOutputCopy(const std::string& extension) {
  if (::isatty(STDOUT_FILENO) != 0) {
    throw UsageError(
        "--out -: a saída padrão é um terminal; redirecione-a (trct print --out - > formularios.pdf, "
        "ou | lp)");
  }
  directory_ = PrivateFolder();
  path_ = directory_ + "/trct" + extension;
}

StandardOutputCopy::~StandardOutputCopy() {
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

void StandardOutputCopy::Send() const {
  // A reader that stops early (head) closes the pipe: that ends the copy,
  // not the program, so the temporary folder is still removed.
  std::signal(SIGPIPE, SIG_IGN);
  std::ifstream in(path_, std::ios::binary);
  if (!in) throw Exception("--out -: o documento não foi gravado");
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    const std::streamsize n = in.gcount();
    for (std::streamsize done = 0; done < n;) {
      const ssize_t written = ::write(STDOUT_FILENO, buffer + done, static_cast<size_t>(n - done));
      if (written < 0 && errno == EINTR) continue;
      if (written < 0 && errno == EPIPE) return;
      if (written <= 0)
        throw Exception("--out -: não foi possível escrever na saída padrão (" + std::string(std::strerror(errno)) +
                        ")");
      done += written;
    }
  }
}

}  // namespace trct
